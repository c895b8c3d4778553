// One choice per opening: a button tapped while a dialog plays its closing animation (the same
// button again, another one, or its close) runs nothing more than the choice that closed i
#include <functional>

#include "ads/UIAdView.h"
#include "ads/UITipPayConfirm.h"
#include "app/CurrentTopDialog.h"
#include "engine/ui/ScrollGrid.h"
#include "game/UICard.h"
#include "records/DataStatistics.h"
#include "screens/UIDailyChallenge.h"
#include "screens/UIDailyChallengeCalendarDateItem.h"
#include "screens/UIDailyChallengeCalendarMonthItem.h"
#include "screens/UIOption.h"
#include "screens/UIQuitGame.h"
#include "screens/UITheme.h"
#include "screens/UITipStatistics.h"
#include "screens/UIWin.h"
#include "screens_fixture.h"
#include "services/GameAnalytics.h"

namespace screenstest {
namespace {

// Adds the counters that tell one run of a choice from two: deals, analytics events and the dialog
// left on top.
class ClosingTaps : public ScreensTest {
  protected:
    // Counts new games: the game screen asks its level source once per deal.
    void CountDeals() {
        // The old source is copied into the lambda before it is replaced, so the wrapper calls
        // that one and not itself.
        auto source = ui()->mLevelSource;
        ui()->mLevelSource = [this, source](bool daily, int id) {
            ++deals;
            return source(daily, id);
        };
    }
    int EventsNamed(const std::string& name) const {
        int n = 0;
        // Searching from position 0 makes this a prefix test. The colon keeps a longer event name
        // that begins the same way from being counted; each match adds 1.
        for (const std::string& event : services::GameAnalytics::Instance().Events())
            n += event.rfind(name + ":", 0) == 0 || event == name;
        return n;
    }
    std::string Top() const {
        app::UIDialog* top = app::CurrentTopDialog::Instance().mCurrentTopDialog.Get();
        // With no dialog on top the name is empty, so the comparison fails with a message instead
        // of reading through null.
        return top ? top->GetNode()->Name() : "";
    }

    int deals = 0;
};

TEST_F(ClosingTaps, ASecondTapDuringTheClosingAnimationRunsNothing) {
    using Open = std::function<app::UIDialog*()>;
    // Each opener returns null when its dialog did not open, and the loop below stops on that.
    // Here the dialog is reached by playing the last step of a nearly won game.
    auto win = [this]() -> app::UIDialog* {
        Tap(ui()->mBoard->CardById(game_test::CardId("KD"))->GetNode());
        return Opened(control->uiWin) ? control->uiWin.Get() : nullptr;
    };
    auto calendar = [this]() -> app::UIDialog* {
        control->ShowDaily();
        if (!Opened(control->uiDailyChallenge)) return nullptr;
        auto* month = control->uiDailyChallenge->mCalendarMonthItem;
        // A date is tapped first, so that the play button has a selection to start.
        Tap(month->mCurrentMonthDateItems[9]->mContent);
        return control->uiDailyChallenge.Get();
    };
    auto option = [this]() -> app::UIDialog* {
        control->ShowOption();
        return Opened(control->uiOption) ? control->uiOption.Get() : nullptr;
    };
    auto statistics = [this]() -> app::UIDialog* {
        control->ShowTipStatistics(true);
        return Opened(control->uiTipStatistics) ? control->uiTipStatistics.Get() : nullptr;
    };
    auto quit = [this]() -> app::UIDialog* {
        control->ShowQuitGame();
        return Opened(control->uiQuitGame) ? control->uiQuitGame.Get() : nullptr;
    };
    auto theme = [this]() -> app::UIDialog* {
        control->ShowTheme();
        if (!Opened(control->uiTheme)) return nullptr;
        // Another background, so the apply button is on.
        Tap(control->uiTheme->mBgScroll->ShownItem(5));
        return control->uiTheme.Get();
    };
    auto payConfirm = [this]() -> app::UIDialog* {
        control->ShowPayConfirm([] {});
        return Opened(control->uiPayConfirm) ? control->uiPayConfirm.Get() : nullptr;
    };
    auto adView = [this]() -> app::UIDialog* {
        control->ShowAdView(0);
        return Opened(control->uIAdView) ? control->uIAdView.Get() : nullptr;
    };
    struct Case {
        const char* name;
        Open open;
        const char* first;
        const char* second;
        // Must stay shorter than the closing animation, or the second tap would find no dialog;
        // the loop asserts this.
        int framesBetween;
        int newGames;       // deals started
        int played;         // games counted as played
        const char* top;    // the dialog on top once all has settled
        const char* event;  // an analytics event the first choice sends once (or nullptr)
        int movedToBack;
    };
    // Each row expects what the first tap alone would do. Play then close on the win dialog gives
    // one deal and stays in the game, while close then play gives no deal and ends in the menu.
    // Play on the calendar also raises the play count by 1, which play on the win dialog does not.
    const Case cases[] = {
        {"win: play twice", win, "Panel/BtnPlay", "Panel/BtnPlay", 3, 1, 0, "UIGame", nullptr, 0},
        {"win: play, then close", win, "Panel/BtnPlay", "Panel/BtnClose", 5, 1, 0, "UIGame", nullptr, 0},
        {"win: close, then play", win, "Panel/BtnClose", "Panel/BtnPlay", 5, 0, 0, "UIMenu", nullptr, 0},
        {"calendar: play twice", calendar, "Panel/Month/PlayOn", "Panel/Month/PlayOn", 3, 1, 1, "UIGame",
         nullptr, 0},
        {"options: close, then theme", option, "Panel/BtnClose", "Panel/BtnTheme", 3, 0, 0, "UIGame", nullptr,
         0},
        {"options: close, then quit", option, "Panel/BtnClose", "Panel/BtnQuit", 3, 0, 0, "UIGame", nullptr,
         0},
        {"statistics: close, then reset", statistics, "Panel/BtnClose", "Panel/BtnReset", 3, 0, 0, "UIGame",
         nullptr, 0},
        {"quit: exit twice", quit, "Panel/BtnExit", "Panel/BtnExit", 3, 0, 0, "UIGame", nullptr, 1},
        {"theme: apply twice", theme, "Box/BtnApply", "Box/BtnApply", 3, 0, 0, "UIGame", "ThemeBg", 0},
        {"video offer: confirm twice", payConfirm, "Panel/BtnConfirm", "Panel/BtnConfirm", 3, 0, 0,
         "UIADUnavailable", "WatchAd", 0},
        {"promotion: picture twice", adView, "Panel/Picture", "Panel/Picture", 3, 0, 0, "UIGame", "AdView",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ASSERT_NE(BootWith(NearlyWon()), nullptr);
        int movedToBack = 0;
        // The hook refers to the local counter of this round, so each round installs its own.
        device().Android().SetMoveTaskToBackHook([&] { ++movedToBack; });
        CountDeals();
        app::UIDialog* dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        // The baselines are taken after the dialog has opened, so that deals, games and events
        // caused by opening it are not blamed on the taps.
        deals = 0;
        const int played = records::DataStatistics::Instance().PlayTimes();
        const int events = c.event ? EventsNamed(c.event) : 0;
        // The reference can tell whether the dialog still exists after some frames. The raw
        // pointer cannot, so it is used for the second tap only once this check has passed.
        engine::Ref<app::UIDialog> shown(dialog);
        TapIn(dialog, c.first);
        Frames(c.framesBetween);
        ASSERT_TRUE(shown && shown->IsShow()) << "closed before the second tap";
        TapIn(dialog, c.second);
        // Gives the closing animation and whatever the choice opens time to finish before the top
        // dialog is read.
        Frames(180);
        EXPECT_EQ(deals, c.newGames);
        EXPECT_EQ(records::DataStatistics::Instance().PlayTimes() - played, c.played);
        EXPECT_EQ(Top(), c.top);
        if (c.event) {
            // Exactly one: 0 would mean that the first tap was lost, 2 that the second one ran as
            // well.
            EXPECT_EQ(EventsNamed(c.event) - events, 1);
        }
        EXPECT_EQ(movedToBack, c.movedToBack);
    }
}

}  // namespace
}  // namespace screenstest
