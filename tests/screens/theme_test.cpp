// The theme picker over a dealt game: prepared during loading and hidden, opening on the saved
// ids, the selection marks and the apply button's looks, apply against a close without it, and the
// table after the close.
#include "engine/ui/Image.h"
#include "engine/ui/ScrollGrid.h"
#include "engine/ui/TweenAnimation.h"
#include "game/DataTheme.h"
#include "game/ManagerSprite.h"
#include "game/UICard.h"
#include "screens/UITheme.h"
#include "screens/UIThemeItems.h"
#include "services/GameAnalytics.h"
#include "settings_fixture.h"

namespace screenstest {
namespace {

using game::DataTheme;
using game::ManagerSprite;
using screens::UITheme;

// The helpers number the tabs 0 for backgrounds, 1 for card faces and 2 for card backs, the same
// order in which UpdateThemeData takes its three ids.
class ThemeTest : public SettingsTest {
  protected:
    // Settle runs 45 frames, so the picker comes back with its opening animation ended and its
    // widgets where a tap expects them.
    UITheme* Open() {
        control->ShowTheme();
        Settle();
        return control->uiTheme.Get();
    }
    engine::ScrollGrid* Grid(UITheme* theme, int tab) {
        return tab == 0 ? theme->mBgScroll : tab == 1 ? theme->mCardFaceScroll : theme->mCardBackScroll;
    }
    // Null when the grid shows no node for the id; Tap then fails the test through its own null
    // check.
    screens::UIThemeItem* Item(UITheme* theme, int tab, int id) {
        engine::Node* node = Grid(theme, tab)->ShownItem(id);
        return node ? node->GetComponent<screens::UIThemeItem>() : nullptr;
    }
    // False both for an item without the mark and for one the grid does not show, so a true result
    // also proves that the item is on show.
    bool Marked(UITheme* theme, int tab, int id) {
        screens::UIThemeItem* item = Item(theme, tab, id);
        return item && item->mSelectTag->ActiveSelf();
    }
    // Each call also checks that exactly one of the two button looks is active, so the tests never
    // see both or neither.
    bool ApplyOn(UITheme* theme) {
        EXPECT_NE(theme->mBtnApplyOn->ActiveSelf(), theme->mBtnApplyOff->ActiveSelf());
        return theme->mBtnApplyOn->ActiveSelf();
    }
    // Tab 0 gets no tab tap because the picker opens on it, so background items must be tapped
    // before a face or back item. The item is looked up after the tab tap, once its grid is the
    // open one.
    void TapItem(UITheme* theme, int tab, int id) {
        if (tab == 1) Tap(theme->GetNode()->Find("Box/Tabs/Face"));
        if (tab == 2) Tap(theme->GetNode()->Find("Box/Tabs/Back"));
        Tap(Item(theme, tab, id));
    }
    void CloseAndFinish(UITheme* theme, bool apply) {
        if (apply) {
            Tap(theme->GetNode()->Find("Box/BtnApply"));
        } else {
            PressBack();
        }
        Settle();
        EXPECT_FALSE(theme->IsShow());
    }
    // Keeps the logged order. rfind with position 0 matches only at the start, so "ThemeBg:4" is
    // kept while a name with "Theme" further in is not.
    std::vector<std::string> ThemeEvents() {
        std::vector<std::string> out;
        for (const std::string& e : services::GameAnalytics::Instance().Events())
            if (e.rfind("Theme", 0) == 0) out.push_back(e);
        return out;
    }
    std::string BackOf(int cardId) { return board().CardById(cardId)->mCardBackFace->GetSprite().name; }
    std::string FaceOf(int cardId) { return board().CardById(cardId)->mCardFrontFace->GetSprite().name; }
};

TEST_F(ThemeTest, PreparedDuringLoadingThenHiddenAndReusedAfterEachClose) {
    Boot();
    UITheme* theme = control->uiTheme.Get();
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(theme->IsShow());
    EXPECT_EQ(theme->mBox->LocalScale().x, 0);
    EXPECT_GT(theme->mBgScroll->CreatedCount(), 0);                 // built while it was visible
    EXPECT_LT(theme->mBgScroll->CreatedCount(), UITheme::BgCount);  // only what is in view
    Open();
    CloseAndFinish(theme, false);
    // The same object survives the close, so pointers taken before it stay usable for the second
    // opening.
    EXPECT_EQ(control->uiTheme.Get(), theme);
    Open();
    EXPECT_TRUE(theme->IsShow());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ThemeTest, OpensOnTheSavedItemsAndTabZeroWhateverTabWasOpen) {
    // Saved before Boot, so the picker is prepared from a record that differs from the default in
    // all three ids.
    DataTheme::Instance().UpdateThemeData(30, 4, 20);
    Boot();
    UITheme* theme = Open();
    Tap(theme->GetNode()->Find("Box/Tabs/Back"));
    EXPECT_TRUE(theme->mTapViews[2]->ActiveSelf());
    CloseAndFinish(theme, false);
    Open();
    EXPECT_TRUE(theme->mTapViews[0]->ActiveSelf());
    EXPECT_FALSE(theme->mTapViews[2]->ActiveSelf());
    EXPECT_TRUE(theme->mTapButtons[0]->ActiveSelf());
    EXPECT_TRUE(Marked(theme, 0, 30));
    // The working choice equals the saved one right after opening, so there is nothing to apply.
    EXPECT_FALSE(ApplyOn(theme));
    Tap(theme->GetNode()->Find("Box/Tabs/Back"));
    EXPECT_TRUE(Marked(theme, 2, 20));
}

TEST_F(ThemeTest, SelectionMarksAndTheApplyButtonFollowTheWorkingChoice) {
    Boot();
    UITheme* theme = Open();
    EXPECT_TRUE(Marked(theme, 0, 0));
    EXPECT_FALSE(ApplyOn(theme));
    TapItem(theme, 0, 5);
    EXPECT_TRUE(Marked(theme, 0, 5));
    EXPECT_FALSE(Marked(theme, 0, 0));
    EXPECT_TRUE(ApplyOn(theme));
    TapItem(theme, 0, 0);  // back to the saved one
    EXPECT_FALSE(ApplyOn(theme));
    TapItem(theme, 0, 0);  // the selected one again keeps its mark
    EXPECT_TRUE(Marked(theme, 0, 0));
    EXPECT_FALSE(Marked(theme, 0, 5));
    // The background is back on its saved 0 here, so the face alone, 2 against the saved 0, must
    // turn the button on.
    TapItem(theme, 1, 2);
    EXPECT_TRUE(ApplyOn(theme));
    EXPECT_EQ(DataTheme::Instance().GetCardFaceId(), 0);  // selecting saves nothing
}

TEST_F(ThemeTest, CloseWithoutApplySavesNothingAndOnlyFadesTheTopLayer) {
    Boot();
    const std::string bottom = control->mBottomBG->GetSprite().name;
    // Counted before the opening, so a save made by opening, choosing or closing would show.
    const int flushes = Flushes();
    UITheme* theme = Open();
    TapItem(theme, 0, 2);
    TapItem(theme, 0, 4);
    CloseAndFinish(theme, false);
    EXPECT_EQ(DataTheme::Instance().GetBgId(), 0);
    EXPECT_EQ(Flushes(), flushes);
    EXPECT_TRUE(ThemeEvents().empty());
    EXPECT_EQ(control->mBottomBG->GetSprite().name, bottom);
    // The top layer carries the same sprite as the bottom one again, so its fade changes nothing
    // on screen.
    EXPECT_EQ(control->mTopBG->GetSprite().name, bottom);
    Frames(40);
    EXPECT_FLOAT_EQ(control->mTopBG->GetColor().a, 0);  // faded out over the same background
}

TEST_F(ThemeTest, ApplySavesOnceSendsThreeEventsAndReskinsOnlyWhatChanged) {
    // The first case changes only the back, 0 to 3; the second changes background and face and
    // keeps back 3.
    struct Case {
        int from[3];  // saved before the start: background, face, back
        int to[3];
    } cases[] = {{{0, 0, 0}, {0, 0, 3}}, {{1, 2, 3}, {4, 5, 3}}};
    for (const Case& c : cases) {
        Restart();
        // Must come after Restart and before Boot, which dresses the table from this record.
        DataTheme::Instance().UpdateThemeData(c.from[0], c.from[1], c.from[2]);
        Boot();
        // A start dresses the table from the saved record.
        const std::string bottom = control->mBottomBG->GetSprite().name;
        EXPECT_EQ(bottom, ManagerSprite::Instance().Bg(c.from[0]).name);
        EXPECT_EQ(BackOf(7), ManagerSprite::Instance().CardBack(c.from[2]).name);
        EXPECT_EQ(FaceOf(7), ManagerSprite::Instance().CardFace(c.from[1], 7).name);
        UITheme* theme = Open();
        for (int tab = 0; tab < 3; ++tab) {
            // An unchanged tab is never opened: going from {1, 2, 3} to {4, 5, 3} taps on tabs 0
            // and 1 only.
            if (c.to[tab] != c.from[tab]) TapItem(theme, tab, c.to[tab]);
        }
        const size_t eventsBefore = ThemeEvents().size();
        const int flushes = Flushes();
        CloseAndFinish(theme, true);
        // Three ids are stored with a single flush.
        EXPECT_EQ(Flushes(), flushes + 1);
        const DataTheme& saved = DataTheme::Instance();
        EXPECT_EQ(saved.GetBgId(), c.to[0]);
        EXPECT_EQ(saved.GetCardFaceId(), c.to[1]);
        EXPECT_EQ(saved.GetCardBackId(), c.to[2]);
        std::vector<std::string> events = ThemeEvents();
        events.erase(events.begin(), events.begin() + static_cast<long>(eventsBefore));
        // Unchanged ids are sent too: the first case expects ThemeBg:0, ThemeCardFace:0 and
        // ThemeCardBack:3.
        EXPECT_EQ(events, (std::vector<std::string>{"ThemeBg:" + std::to_string(c.to[0]),
                                                    "ThemeCardFace:" + std::to_string(c.to[1]),
                                                    "ThemeCardBack:" + std::to_string(c.to[2])}));
        EXPECT_EQ(control->mBottomBG->GetSprite().name,
                  c.to[0] != c.from[0] ? ManagerSprite::Instance().Bg(c.to[0]).name : bottom);
        // All cards share one back sprite, while the face depends on the card id as well, so every
        // card is checked.
        for (int id = 0; id < game::CARD_COUNT; ++id) {
            EXPECT_EQ(BackOf(id), ManagerSprite::Instance().CardBack(c.to[2]).name) << id;
            EXPECT_EQ(FaceOf(id), ManagerSprite::Instance().CardFace(c.to[1], id).name) << id;
        }
    }
}

}  // namespace
}  // namespace screenstest
