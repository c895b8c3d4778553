// Templates: building a tree from JSON, behaviours wiring their widgets in Awake, and every way a
// template can be wrong failing with a clear error and no instance.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Terms.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "scene_fixture.h"

namespace fs = std::filesystem;

namespace scenetest {
using namespace engine;

namespace {

// What a screen class looks like: widgets by path in Awake, handlers bound there.
class UIWinTest : public Behaviour {
  public:
    // Filled in by Awake, so a test may read these three once Instantiate has returned the
    // behaviour.
    Button* mBtnPlay = nullptr;
    Text* mScore = nullptr;
    Image* mStar = nullptr;
    int clicks = 0;
    // Static because the instance is already gone when a test wants to know that it was told. The
    // count is shared between instances and carries on until a test sets it back to zero.
    static inline int destroyed = 0;

  protected:
    void Awake() override {
        mBtnPlay = GetWidget<Button>("Panel/Buttons/Play");
        mScore = GetWidget<Text>("Panel/Score");
        mStar = GetWidget<Image>("Panel/Star");
        // The lambda holds a plain this. That fits here because the button sits in the tree below
        // this behaviour's own node.
        mBtnPlay->OnClick().AddListener([this] { ++clicks; });
    }
    void OnDestroy() override { ++destroyed; }
};

// Asks for two widgets that UIBroken does not have, one as a component and one as a bare node.
// Both calls go straight on to use the result, so a lookup that returned null would crash here
// instead of being reported.
class NeedsMissingWidget : public Behaviour {
  public:
    // Static for the same reason as the destroyed counter: Instantiate hands back null, so there
    // is no instance left to ask. Tests clear it before they use it.
    static inline bool awakeFinished = false;

  protected:
    void Awake() override {
        GetWidget<Button>("Panel/Nope")->OnClick().AddListener([] {});  // a stand-in: no crash
        GetWidget<Node>("Panel/Missing")->SetActive(true);
        awakeFinished = true;
    }
};

// The numbers here are what the first test computes with. Panel's 600x800 at scale 0.5 covers
// 300x400 on the canvas, Buttons is a band 120 high along its bottom edge, and Play is 200 wide in
// the middle of that band. Star asks for its sprite's natural size, so it needs no size of its
// own.
const char* WIN = R"({
  "name": "UIWin", "stretch": true,
  "components": [{"type": "UIWinTest"}],
  "children": [
    {"name": "Panel", "size": [600, 800], "scale": 0.5, "children": [
      {"name": "Score", "pos": [0, 300], "size": [400, 60],
       "components": [{"type": "Text", "term": "WIN_SCORE", "size": 40, "align": "middleCenter"}]},
      {"name": "Star", "pos": [0, 100],
       "components": [{"type": "Image", "sprite": {"folder": "Stars", "index": 1}, "nativeSize": true}]},
      {"name": "Buttons", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 120],
       "children": [
        {"name": "Play", "size": [200, 100], "components": [{"type": "Image", "color": "#33aa33"}, {"type": "Button"}]}
      ]}
    ]}
  ]
})";

}  // namespace

// Gives each test a fresh asset root on disk with two star sprites and the UIWin template, then
// points Assets at it. Tests add or replace templates with Write and look at what was logged with
// ErrorMentions.
class TemplateTest : public SceneTest {
  protected:
    TemplateTest() {
        // The running test's name is part of the path, so two tests of this fixture do not share a
        // folder. It is emptied first, which keeps files of an earlier run from being found.
        dir = fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" /
              (std::string("templates_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Prefabs");
        fs::create_directories(dir / "Images" / "Stars");
        // Only the sizes matter, the pixels are left as created. The widths differ (30 for 0.png,
        // 40 for 1.png) so that a test can tell from the size which sprite was picked.
        for (int i = 0; i < 2; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30 + 10 * i, 20, 32, SDL_PIXELFORMAT_RGBA32);
            IMG_SavePNG(s, (dir / "Images" / "Stars" / (std::to_string(i) + ".png")).c_str());
            SDL_FreeSurface(s);
        }
        Assets::Instance().SetRoot(dir.string());
        // The names must match the "type" strings in the JSON. A type that is not registered makes
        // the template fail, as the Sparkles case shows.
        Templates::Instance().Register<UIWinTest>("UIWinTest");
        Templates::Instance().Register<NeedsMissingWidget>("NeedsMissingWidget");
        Write("UIWin", WIN);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of that statement,
    // before anything can load it. Clearing the cache afterwards lets a test write the same name
    // again and get the new text.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "Prefabs" / (name + ".json")) << text;
        Templates::Instance().ClearCache();
    }
    // Both parts must occur in the same message; two errors with one part each do not count. The
    // default b is empty and is found in any string, so a call with one argument tests for a
    // alone.
    bool ErrorMentions(const std::string& a, const std::string& b = "") {
        for (auto& e : errors) {
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
        }
        return false;
    }
    fs::path dir;
};

TEST_F(TemplateTest, BuildsTheTreeAndTheBehaviourWiresItsWidgets) {
    // The translated text carries a size tag. ShownText below has to come out without it, while
    // Term still gives the key.
    Terms::Instance().SetLookup(
        [](const std::string& term) { return term == "WIN_SCORE" ? "Score <size=50>0</size>" : term; });
    auto* win = Templates::Instance().Instantiate<UIWinTest>("Prefabs/UIWin", root());
    ASSERT_NE(win, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    Node* node = win->GetNode();
    EXPECT_EQ(node->Parent(), root());
    EXPECT_EQ(node->TemplateName(), "Prefabs/UIWin");
    EXPECT_EQ(win->mScore->ShownText(), "Score 0");
    EXPECT_EQ(win->mScore->Term(), "WIN_SCORE");
    EXPECT_EQ(win->mStar->GetSprite().name, "Stars/1");
    // Index 1 was saved as 30 + 10 * 1 = 40 wide and 20 high.
    EXPECT_EQ(win->mStar->GetNode()->RectSize(), (Vec2{40, 20}));  // its natural size

    // The Play button: bottom band of the half-scaled panel, centred.
    Rect play = node->Find("Panel/Buttons/Play")->WorldRect();
    // The panel is centred on (360, 640) and half of its 400 is 200, so its bottom edge is at 440.
    // The band is 120 * 0.5 = 60 high, which puts its middle 30 above that edge, at 470. Play's
    // width is 200 * 0.5 = 100.
    EXPECT_NEAR(play.Center().x, 360, 1e-3f);
    EXPECT_NEAR(play.Center().y, 640 - 200 + 30, 1e-3f);
    EXPECT_NEAR(play.width, 100, 1e-3f);
    // A press and a release at the same point make one click, sent through the input system so
    // that the listener bound in Awake is reached the way a player would reach it.
    input().InjectPointerDown(play.Center(), PointerSpace::Canvas);
    input().InjectPointerUp(play.Center(), PointerSpace::Canvas);
    EXPECT_EQ(win->clicks, 1);

    // Two instances are independent.
    auto* second = Templates::Instance().Instantiate<UIWinTest>("Prefabs/UIWin", root());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->mBtnPlay, win->mBtnPlay);
}

TEST_F(TemplateTest, MissingTemplateIsAnErrorNamingIt) {
    EXPECT_EQ(Templates::Instance().Instantiate("Prefabs/UINope", root()), nullptr);
    EXPECT_TRUE(ErrorMentions("Prefabs/UINope", "not found"));
    EXPECT_EQ(root()->ChildCount(), 0);
}

TEST_F(TemplateTest, MissingWidgetFailsTheInstanceNamingTemplateAndPath) {
    Write("UIBroken", R"({"name": "UIBroken", "components": [{"type": "NeedsMissingWidget"}],
                         "children": [{"name": "Panel"}]})");
    UIWinTest::destroyed = 0;
    NeedsMissingWidget::awakeFinished = false;
    // Awake runs to its end in spite of the first miss, so both paths are reported in one go. The
    // instance is given up after that.
    EXPECT_EQ(Templates::Instance().Instantiate("Prefabs/UIBroken", root()), nullptr);
    EXPECT_TRUE(NeedsMissingWidget::awakeFinished);
    EXPECT_TRUE(ErrorMentions("Prefabs/UIBroken", "\"Panel/Nope\""));
    EXPECT_TRUE(ErrorMentions("Prefabs/UIBroken", "\"Panel/Missing\""));
    EXPECT_TRUE(ErrorMentions("NeedsMissingWidget", "Button"));
    EXPECT_EQ(root()->ChildCount(), 0);  // nothing half-built is left behind
}

TEST_F(TemplateTest, RootWithoutTheAskedComponentFails) {
    // The template does contain a Button, on Panel/Buttons/Play, but the asked component has to be
    // on the root. The tree was already built and awake by then, so it must be destroyed again.
    EXPECT_EQ(Templates::Instance().Instantiate<Button>("Prefabs/UIWin", root()), nullptr);
    EXPECT_TRUE(ErrorMentions("Prefabs/UIWin", "no Button component"));
    EXPECT_EQ(root()->ChildCount(), 0);
    EXPECT_EQ(UIWinTest::destroyed, 1);  // the discarded instance's behaviour was told
}

TEST_F(TemplateTest, BrokenTemplatesFailWithTheirReason) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Each text is saved as Prefabs/Loop. That is why the child naming Prefabs/Loop is a template
    // inside itself, while Prefabs/Gone has no file at all.
    const Case cases[] = {
        {R"({"name": "X", "components": [{"type": "Sparkles"}]})", "unknown component type \"Sparkles\""},
        {R"({"name": "X", "children": [{"name": "Y", "components": [{}]}]})",
         "X/Y: a component needs a \"type\""},
        {R"({"name": "X", "children": [{"template": "Prefabs/Gone"}]})", "could not be read"},
        {R"({"name": "X", "children": [{"template": "Prefabs/Loop"}]})", "contains itself"},
        {R"({"name": "X", "children": [7]})", "a node must be a JSON object"},
        {R"({"name": "X", )", "not valid JSON"},
        {R"({"name": "X", "z": 540E9788})", "not valid JSON"},  // a number past a double
        {R"([1, 2])", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a message from an earlier case could satisfy the check of a later one.
        errors.clear();
        Write("Loop", c.text);
        EXPECT_EQ(Templates::Instance().Instantiate("Prefabs/Loop", root()), nullptr);
        EXPECT_TRUE(ErrorMentions(c.mentions)) << (errors.empty() ? "" : errors.front());
        EXPECT_EQ(root()->ChildCount(), 0);
    }
}

TEST_F(TemplateTest, BadValuesAreLoggedAndKeepTheirDefaults) {
    // Unlike the broken templates above, these mistakes leave the structure readable, so the node
    // is still built. The node's "colour" is an unknown key; the image's "color" is a known key
    // with a value that cannot be used.
    Write("Odd", R"({"name": "Odd", "size": "big", "colour": 1,
                     "components": [{"type": "Image", "fill": "full", "color": "#12"}]})");
    Node* odd = Templates::Instance().Instantiate("Prefabs/Odd", root());
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->SizeDelta(), (Vec2{0, 0}));
    EXPECT_EQ(odd->GetComponent<Image>()->FillAmount(), 1);
    EXPECT_EQ(odd->GetComponent<Image>()->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(ErrorMentions("Prefabs/Odd", "\"size\""));
    EXPECT_TRUE(ErrorMentions("Prefabs/Odd", "unknown node key \"colour\""));
    EXPECT_TRUE(ErrorMentions("Prefabs/Odd", "\"fill\""));
    EXPECT_TRUE(ErrorMentions("Prefabs/Odd", "\"color\""));
}

TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndBreakTheirContainer) {
    Write("Item",
          R"({"name": "Item", "size": [180, 240], "components": [{"type": "Image"}, {"type": "Button"}]})");
    // Name and position come from the entry in List, size and components from Item itself. The
    // nested root also keeps Item as its template name.
    Write("List", R"({"name": "List", "children": [
        {"template": "Prefabs/Item", "name": "First", "pos": [0, 100]},
        {"template": "Prefabs/Item", "name": "Second", "pos": [0, -100]}]})");
    Node* list = Templates::Instance().Instantiate("Prefabs/List", root());
    ASSERT_NE(list, nullptr);
    Node* first = list->Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TemplateName(), "Prefabs/Item");
    EXPECT_EQ(first->SizeDelta(), (Vec2{180, 240}));
    EXPECT_EQ(first->AnchoredPosition(), (Vec2{0, 100}));
    EXPECT_NE(list->Find("Second")->GetComponent<Button>(), nullptr);

    Write("Self", R"({"name": "Self", "children": [{"template": "Prefabs/Self"}]})");
    EXPECT_EQ(Templates::Instance().Instantiate("Prefabs/Self", root()), nullptr);
    EXPECT_TRUE(ErrorMentions("Prefabs/Self", "contains itself"));

    // A nested instance missing a widget fails the whole.
    Write("Outer", R"({"name": "Outer", "children": [{"template": "Prefabs/UIBroken"}]})");
    Write("UIBroken", R"({"name": "UIBroken", "components": [{"type": "NeedsMissingWidget"}]})");
    // The List instance from above is still under the root, so the count is compared with what it
    // was and not with zero.
    int before = root()->ChildCount();
    EXPECT_EQ(Templates::Instance().Instantiate("Prefabs/Outer", root()), nullptr);
    EXPECT_EQ(root()->ChildCount(), before);
}

TEST_F(TemplateTest, PreparedAnimationsComeWithCustomCurves) {
    // Two animations share one node and are told apart by id. The curve for "open" passes 1.5
    // halfway, so the scale has to go beyond its end value before it settles.
    Write("Pop", R"({"name": "Pop", "components": [
        {"type": "Image"},
        {"type": "TweenAnimation", "id": "open", "property": "scale", "from": 0, "to": 1, "duration": 0.2,
         "delay": 0.1, "ease": {"points": [[0, 0], [0.5, 1.5], [1, 1]]}},
        {"type": "TweenAnimation", "id": "fade", "property": "alpha", "from": 0, "to": 1, "duration": 0.5,
         "ease": "InQuad", "loops": 2, "loopType": "yoyo"}]})");
    Node* pop = Templates::Instance().Instantiate("Prefabs/Pop", root());
    ASSERT_NE(pop, nullptr);
    TweenAnimation* open = TweenAnimation::Find(*pop, "open");
    ASSERT_NE(open, nullptr);
    EXPECT_DOUBLE_EQ(open->Duration(), 0.2);
    EXPECT_DOUBLE_EQ(open->Delay(), 0.1);
    EXPECT_EQ(TweenAnimation::Find(*pop, "fade")->Loops(), 2);
    open->Rewind();
    EXPECT_EQ(pop->LocalScale(), (Vec3{0, 0, 0}));
    open->PlayForward();
    float peak = 0;
    // 30 frames are 0.5 s, enough for the 0.1 s delay and the 0.2 s of play. The peak is gathered
    // frame by frame because the overshoot is over long before the loop ends.
    for (int i = 0; i < 30; ++i) {
        Frame(1.0 / 60);
        peak = std::max(peak, pop->LocalScale().x);
    }
    EXPECT_NEAR(peak, 1.5f, 0.05f);  // the curve's overshoot
    EXPECT_EQ(pop->LocalScale(), (Vec3{1, 1, 1}));
}

}  // namespace scenetest
