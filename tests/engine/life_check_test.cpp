// The life check: game code reached from a node already destroyed (its deletion waits for the end
// of the frame) is reported; the same work on a live node, or a destroyed node's bare movement, is
// not.
#include "engine/core/LifeCheck.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAnimation.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

using namespace engine;

class LifeCheckTest : public SceneTest {
  protected:
    LifeCheckTest() {
        LifeCheck::SetHandler([this](const std::string& what) { trips.push_back(what); });
    }
    // Back to the suite's handler, which fails the test on a trip.
    ~LifeCheckTest() override {
        LifeCheck::SetHandler([](const std::string& what) { ADD_FAILURE() << what; });
    }
    std::vector<std::string> trips;
};

TEST_F(LifeCheckTest, ATweensCallbackOrAPressOnADestroyedNodeTrips) {
    struct Case {
        const char* what;
        bool destroy;
        bool withCallback;
        const char* trip;  // "" for none
    } cases[] = {
        {"a move completing on a live node", false, true, ""},
        {"a move completing in the frame its node is destroyed", true, true, "a tween's completion callback"},
        {"a destroyed node's move without a callback", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trips.clear();
        Node* n = root()->AddChild("Mover");
        bool called = false;
        auto tween = n->DoLocalMove({100, 0, 0}, 0.1);
        if (c.withCallback) tween->OnComplete([&] { called = true; });
        for (int i = 0; i < 4; ++i) Frame();
        // Destroyed between frames: the next frame's tweens still step it before it is deleted.
        if (c.destroy) n->Destroy();
        Frame();
        Frame();
        EXPECT_EQ(called, c.withCallback);
        EXPECT_EQ(trips.size(), *c.trip ? 1u : 0u);
        if (*c.trip && !trips.empty()) {
            EXPECT_NE(trips[0].find(c.trip), std::string::npos) << trips[0];
        }
        if (!c.destroy) n->Destroy();
        Frame();
    }

    trips.clear();
    Node* panel = root()->AddChild("Panel");
    auto* button = panel->AddChild("Button")->AddComponent<Button>();
    auto* toggle = panel->AddChild("Toggle")->AddComponent<Toggle>();
    int presses = 0;
    button->OnClick().AddListener([&] { ++presses; });
    PointerEventData data;
    button->OnPointerClick(data);
    toggle->OnPointerClick(data);
    EXPECT_TRUE(trips.empty());
    panel->Destroy();
    button->OnPointerClick(data);
    toggle->OnPointerClick(data);
    EXPECT_EQ(presses, 2);
    ASSERT_EQ(trips.size(), 2u);
    EXPECT_NE(trips[0].find("a button press on Panel/Button"), std::string::npos) << trips[0];
    EXPECT_NE(trips[1].find("a toggle press on Panel/Toggle"), std::string::npos) << trips[1];
}

// A prepared animation calls back only through its listeners: destroyed with none, nothing trips.
TEST_F(LifeCheckTest, AnAnimationTripsOnlyWhenItHasListeners) {
    for (bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "with a listener" : "without listeners");
        trips.clear();
        Node* n = root()->AddChild("Pop");
        auto* anim = n->AddComponent<TweenAnimation>();
        anim->Setup(TweenAnimation::Property::Scale, {1, 1, 1}, {2, 2, 2}, 0.1);
        if (listening) anim->OnCompleted().AddListener([] {});
        Frame();
        anim->PlayForward();
        for (int i = 0; i < 4; ++i) Frame();
        n->Destroy();
        Frame();
        Frame();
        EXPECT_EQ(trips.size(), listening ? 1u : 0u);
    }
}

}  // namespace
}  // namespace scenetest
