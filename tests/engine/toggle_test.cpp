// Toggles and exclusive toggle groups, driven through taps.
#include "engine/ui/Toggle.h"
#include "engine/ui/Image.h"
#include "scene_fixture.h"

namespace scenetest {
using namespace engine;

// Three tabs in one exclusive group, each with a mark child, and a log of value changes such as
// "2+" for tab 2 going on or "0-" for tab 0 going off.
class ToggleTest : public SceneTest {
  protected:
    ToggleTest() {
        Node* tabs = root()->AddChild("Tabs");
        group = tabs->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // The tabs are 150 wide and 200 apart, so they do not overlap and a tap at a tab's
            // position hits that tab alone. TapTab repeats this formula; change both together.
            Node* n = Box(tabs, "Tab" + std::to_string(i), {100.0f + 200 * i, 640}, {150, 80});
            n->AddComponent<Image>();
            Node* mark = n->AddChild("Mark");
            auto* t = n->AddComponent<Toggle>();
            t->SetMark(mark);
            t->SetGroup(group);
            t->OnValueChanged().AddListener(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
        Frame();  // the group's Start makes one toggle on
        // Start's own switching on has been logged by now. It is dropped so that tests see just
        // what they cause.
        changes.clear();
    }
    void TapTab(int i) {
        Vec2 at{100.0f + 200 * i, 640};
        input().InjectPointerDown(at, PointerSpace::Canvas);
        input().InjectPointerUp(at, PointerSpace::Canvas);
    }
    std::vector<bool> States() {
        std::vector<bool> s;
        for (auto* t : toggles) s.push_back(t->IsOn());
        return s;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, GroupStartsWithExactlyOneOnAndStaysExclusive) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(toggles[0]->Mark()->ActiveSelf());
    TapTab(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle that gives way reports first, then the new one.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(toggles[0]->Mark()->ActiveSelf());
    EXPECT_TRUE(toggles[2]->Mark()->ActiveSelf());
}

TEST_F(ToggleTest, TappingTheToggleThatIsOnKeepsItOnUnlessSwitchOffIsAllowed) {
    TapTab(0);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(changes.empty());
    group->SetAllowSwitchOff(true);
    TapTab(0);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"0-"}));
}

TEST_F(ToggleTest, SettingFromCodeNotifiesUnlessAskedNotTo) {
    // Exclusivity still applies without notification: tab 0 goes off as well, and neither change
    // is reported.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"1-", "2+"}));
}

TEST_F(ToggleTest, NonInteractableToggleIgnoresTaps) {
    toggles[1]->SetInteractable(false);
    TapTab(1);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleTest, DestroyedToggleLeavesTheGroup) {
    Ref<Toggle> doomed(toggles[2]);
    toggles[2]->GetNode()->Destroy();
    // States walks this list, so the destroyed toggle has to leave it too.
    toggles.pop_back();
    Frame();
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(group->Toggles().size(), 2u);
    TapTab(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, true}));
}

}  // namespace scenetest
