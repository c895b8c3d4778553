// Prepared animations played forwards, backwards, rewound and restarted, as dialogs use them.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenAnimation.h"
#include "scene_fixture.h"

namespace scenetest {
using namespace engine;

class TweenAnimationTest : public SceneTest {
  protected:
    TweenAnimationTest() {
        box = root()->AddChild("Box");
        image = box->AddComponent<Image>();
        anim = box->AddComponent<TweenAnimation>();
        // From nothing to full size in 0.2 s. With the linear ease set below, one frame of 0.01 s
        // moves the scale by 0.05, which is where the tolerance of 0.051 comes from.
        anim->Setup(TweenAnimation::Property::Scale, {0, 0, 0}, {1, 1, 1}, 0.2);
        anim->SetEase(Ease::Linear);
        anim->OnCompleted().AddListener([this] { ++completed; });
        anim->OnRewound().AddListener([this] { ++rewound; });
    }
    // Runs whole frames of 0.01 s. The 0.5 rounds to the nearest count: 0.29 * 100 comes out just
    // under 29 and would otherwise lose a frame.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) Frame(0.01);
    }
    Node* box = nullptr;
    Image* image = nullptr;
    TweenAnimation* anim = nullptr;
    int completed = 0, rewound = 0;
};

TEST_F(TweenAnimationTest, ForwardsThenBackwardsAndAgain) {
    anim->Rewind();
    EXPECT_EQ(box->LocalScale(), (Vec3{0, 0, 0}));
    anim->PlayForward();
    // 11 frames, of which 10 count: 0.1 of 0.2 s, so half the scale.
    Seconds(0.11);  // the first frame after PlayForward does not count
    EXPECT_NEAR(box->LocalScale().x, 0.5f, 0.051f);
    Seconds(0.2);
    EXPECT_EQ(box->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(anim->IsPlaying());

    anim->PlayBackwards();
    Seconds(0.1);
    EXPECT_NEAR(box->LocalScale().x, 0.5f, 0.051f);
    Seconds(0.2);
    EXPECT_EQ(box->LocalScale(), (Vec3{0, 0, 0}));
    // Reaching the start by playing backwards is reported; the Rewind before the first play was
    // not counted.
    EXPECT_EQ(rewound, 1);

    anim->PlayForward();  // prepared animations play any number of times
    Seconds(0.3);
    EXPECT_EQ(box->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenAnimationTest, TurningBackHalfwayAndForwardAgainStillCompletes) {
    anim->PlayForward();
    Seconds(0.3);
    anim->PlayBackwards();
    // A quarter of the way back, so the start is not reached. Going forward from there counts as a
    // second completion.
    Seconds(0.05);
    anim->PlayForward();
    Seconds(0.2);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenAnimationTest, DelayHoldsTheStartAndRestartReplaysIt) {
    anim->SetDelay(0.1);
    anim->Restart();
    EXPECT_EQ(box->LocalScale(), (Vec3{0, 0, 0}));
    // 0.08 s is still inside the delay. The next 0.3 s cover the rest of it and the whole
    // animation.
    Seconds(0.08);
    EXPECT_EQ(box->LocalScale(), (Vec3{0, 0, 0}));
    Seconds(0.3);
    EXPECT_EQ(box->LocalScale(), (Vec3{1, 1, 1}));
    anim->Restart();
    EXPECT_EQ(box->LocalScale(), (Vec3{0, 0, 0}));
    Seconds(0.05);
    EXPECT_EQ(box->LocalScale(), (Vec3{0, 0, 0}));
}

TEST_F(TweenAnimationTest, AlphaTargetsTheGraphicOrElseTheCanvasGroup) {
    // For alpha just the first of the three numbers counts.
    anim->Setup(TweenAnimation::Property::Alpha, {1, 0, 0}, {0, 0, 0}, 0.1);
    anim->PlayForward();
    Seconds(0.2);
    EXPECT_EQ(image->Alpha(), 0);

    Node* panel = root()->AddChild("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* fade = panel->AddComponent<TweenAnimation>();
    fade->Setup(TweenAnimation::Property::Alpha, {1, 0, 0}, {0.25f, 0, 0}, 0.1);
    // Complete sets the end value at once, with no frame in between.
    fade->Complete();
    EXPECT_EQ(group->Alpha(), 0.25f);
}

TEST_F(TweenAnimationTest, DiesWithItsNode) {
    anim->PlayForward();
    Seconds(0.05);
    Ref<Node> ref(box);
    box->Destroy();
    Seconds(0.5);
    EXPECT_EQ(ref, nullptr);
    // Ending with the node is not a completion, though its time would long have run out.
    EXPECT_EQ(completed, 0);
}

}  // namespace scenetest

namespace scenetest {

TEST_F(TweenAnimationTest, GraphicFadesAndAFadeOfARemovedGraphicDoesNothing) {
    image->DoFade(0, 0.1);
    Seconds(0.2);
    EXPECT_EQ(image->Alpha(), 0);

    Node* other = root()->AddChild("Other");
    auto* doomed = other->AddComponent<Image>();
    // Hides the fixture's counter of the same name.
    bool completed = false;
    doomed->DoColor({1, 0, 0, 1}, 0.5)->OnComplete([&] { completed = true; });
    Seconds(0.1);
    doomed->Destroy();  // the node lives on; the tween must not touch the freed image
    Seconds(0.6);
    EXPECT_EQ(other->GetComponent<Image>(), nullptr);
    EXPECT_TRUE(completed);  // bound to the node, it runs out harmlessly
}

}  // namespace scenetest
