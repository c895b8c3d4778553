// The progress screens in the running app: the menu's choices and what they count, the win
// dialog's records and badges, the statistics with their reset, the calendar's pages, selection
// and start of a challenge, and the celebration of a first-time daily win.
#include "app/UIConfirm.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/DataUser.h"
#include "game/UICard.h"
#include "game/model_fixture.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataCardStatistic.h"
#include "records/DataSetting.h"
#include "records/DataStatistics.h"
#include "screens/AnimationDailyFinish.h"
#include "screens/UIDailyChallenge.h"
#include "screens/UIDailyChallengeCalendarDateItem.h"
#include "screens/UIDailyChallengeCalendarMonthItem.h"
#include "screens/UIMenu.h"
#include "screens/UITipDailyChallenge.h"
#include "screens/UITipStatistics.h"
#include "screens/UIWin.h"
#include "screens_fixture.h"
#include "services/GameAnalytics.h"

namespace screenstest {

using GameMode = app::ManagerConfig::GameMode;
using records::CardStatistic;
using records::DataCalendarChallenge;
using records::DataCardStatistic;
using records::DataStatistics;

namespace {

// Both records' counts that a game result moves.
struct Counts {
    // The first three come from DataStatistics, the last two from the draw-one and draw-three
    // parts of DataCardStatistic. The brace lists in the tests rely on this order.
    int playtimes, wintimes, apptimes, onePlayed, threePlayed;
    bool operator==(const Counts&) const = default;
};
// Returns the numbers by value, so a test can take one snapshot before an action and one after it
// and compare the two.
Counts Now() {
    auto& cards = DataCardStatistic::Instance();
    auto& stats = DataStatistics::Instance();
    return {stats.PlayTimes(), stats.WinTimes(), stats.AppTimes(), cards.GetDraw1Statictis().gamePlayTime,
            cards.GetDraw3Statictis().gamePlayTime};
}

}  // namespace

// The helpers look their objects up through control on each call instead of keeping pointers, so
// they stay usable after a Restart() within a test.
class ProgressScreens : public ScreensTest {
  protected:
    // Set from the start of the app, even while the calendar is hidden; other dialogs exist only
    // once opened. It still needs a Boot() first.
    screens::UIDailyChallenge* daily() { return control->uiDailyChallenge.Get(); }
    screens::UIDailyChallengeCalendarMonthItem* month() { return daily()->mCalendarMonthItem; }
    // Dates count from 1, the list from 0. The list holds the month of the page on display, so
    // after paging the same date gives another month's cell.
    screens::UIDailyChallengeCalendarDateItem* Cell(int date) {
        return month()->mCurrentMonthDateItems[date - 1];
    }
    // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
    // function returning void, which is why the menu is not returned.
    void OpenMenu() {
        Tap(ui()->mBtnMenu);
        ASSERT_TRUE(Opened(control->uiMenu));
    }
    void OpenCalendarFromMenu() {
        OpenMenu();
        TapIn(control->uiMenu.Get(), "Panel/BtnDaily");
        ASSERT_TRUE(Opened(control->uiDailyChallenge));
    }
    // Taps the last card of the nearly won table and waits for the win dialog.
    void WinAndOpenWinDialog() {
        Tap(ui()->mBoard->CardById(game_test::CardId("KD"))->GetNode());
        // The game is marked finished before the dialog opens. The two waits are separate because
        // a test may have to act between these moments, as the one on the records does.
        ASSERT_TRUE(FramesUntil([&] { return ui()->mFinishedGame; }, 60));
        ASSERT_TRUE(Opened(control->uiWin));
    }
    // Null when no celebration is running, which the tests use both to wait for its end and to
    // prove that none started.
    engine::Node* Overlay() { return control->canvas->Find("AnimationDailyFinish"); }
};

// The replaced game counts as played in the totals and in its own draw mode: a draw-three game
// adds 1 to playtimes and 1 to threePlayed. With no game to replace, nothing is added.
TEST_F(ProgressScreens, TheMenusNewGameCountsTheGameItReplaces) {
    struct Case {
        const char* name;
        bool drawOne, inProgress;
        // Expected growth in the order of Counts, so {1, 0, 0, 0, 1} means one more play, and that
        // in draw three.
        Counts added;
    };
    const Case cases[] = {
        {"draw one in progress", true, true, {1, 0, 0, 1, 0}},
        {"draw three in progress", false, true, {1, 0, 0, 0, 1}},
        {"no game in progress", true, false, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Set between Restart() and Boot(), since the game takes its draw mode from the record
        // when it starts; true stands for draw one.
        records::DataSetting::Instance().SetGameCardNum(c.drawOne);
        ASSERT_NE(Boot(), nullptr);
        ASSERT_EQ(ui()->isDraw3Card, !c.drawOne);
        if (!c.inProgress) ui()->GameGiveUp();
        // Taken after the give-up, so anything that step counts stays out of the difference.
        const Counts before = Now();
        // Has to be a copy: a reference to the live record would later be compared with itself.
        const CardStatistic threeBefore = DataCardStatistic::Instance().GetDraw3Statictis();
        OpenMenu();
        screens::UIMenu* menu = control->uiMenu.Get();
        // The usable replay button and its grey twin take turns, so exactly one of them is active
        // in either state.
        EXPECT_EQ(menu->btnReplay->ActiveSelf(), c.inProgress);
        EXPECT_EQ(menu->btnReplayGray->ActiveSelf(), !c.inProgress);
        TapIn(menu, "Panel/BtnPlay");
        ASSERT_TRUE(Gone(control->uiMenu));
        ASSERT_TRUE(FramesUntil([&] { return ui()->isPlayingGame && !ui()->mMask->ActiveSelf(); }));
        const Counts after = Now();
        EXPECT_EQ(after.playtimes - before.playtimes, c.added.playtimes);
        EXPECT_EQ(after.wintimes, before.wintimes);
        EXPECT_EQ(after.onePlayed - before.onePlayed, c.added.onePlayed);
        EXPECT_EQ(after.threePlayed - before.threePlayed, c.added.threePlayed);
        // A replaced game changes only the played count and the last result.
        const CardStatistic& three = DataCardStatistic::Instance().GetDraw3Statictis();
        EXPECT_EQ(three.mBestScore, threeBefore.mBestScore);
        EXPECT_EQ(three.gameWinStreak, threeBefore.gameWinStreak);
        EXPECT_EQ(control->GetCurrentGameMode(), GameMode::normal);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// In these tests today is 15 March 2026, and March is calendar page 11. The daily mark shows while
// that date is open and goes once it is won.
TEST_F(ProgressScreens, TheMenuMarksTodaysOpenChallengeAndItsReplayDealsTheSameCards) {
    ASSERT_NE(Boot(), nullptr);
    // Copied before the replay, which writes the playing save again.
    const std::vector<int> deal = game::DataUser::Instance().GetDataGamePlayingSave().mCurrentCardList;
    OpenMenu();
    EXPECT_TRUE(control->uiMenu->mDailyTip->ActiveSelf());
    TapIn(control->uiMenu.Get(), "Panel/BtnReplay");
    ASSERT_TRUE(Gone(control->uiMenu));
    // The mask and the board are both waited for, so the save is compared after dealing has ended.
    ASSERT_TRUE(FramesUntil([&] { return !ui()->mMask->ActiveSelf() && !ui()->mBoard->IsBusy(); }));
    EXPECT_EQ(game::DataUser::Instance().GetDataGamePlayingSave().mCurrentCardList, deal);

    DataCalendarChallenge::Instance().CompleteDate(11, 15);
    // The menu is opened again because it works out the mark when it opens; the date was completed
    // while it was closed.
    OpenMenu();
    EXPECT_FALSE(control->uiMenu->mDailyTip->ActiveSelf());
}

// A score has to beat a record, not equal it, to earn a badge, and the all-time badge wins over
// today's. A first 300 against 0 and 0 beats both but shows only the all-time one; 300 against 500
// and 100 shows today's.
TEST_F(ProgressScreens, TheWinDialogOffersTheScoreToBothRecordsAndShowsOneBadge) {
    struct Case {
        const char* name;
        // The first two are put into the record before the win; the third is the final score the
        // dialog is to see.
        int allBest, todayBest, score;
        bool allBadge, todayBadge;
        const char* record;
        const char* dailyBest;
    };
    const Case cases[] = {
        {"first win of the install", 0, 0, 300, true, false, "300", "300"},
        {"equal to today's best", 500, 300, 300, false, false, "500", "300"},
        {"beats today's best only", 500, 100, 300, false, true, "500", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ASSERT_NE(BootWith(NearlyWon()), nullptr);
        auto& stats = DataCardStatistic::Instance();
        stats.ResetData();  // the store outlives the restart
        // Written after the reset, which would otherwise wipe them. From here on the case no
        // longer depends on what earlier cases left in the store.
        stats.SetAllRecord(c.allBest);
        stats.SetTodayRecord(c.todayBest);
        // The steps of WinAndOpenWinDialog are spelled out here, because the score has to be
        // adjusted after the game is finished and before the dialog reads it.
        Tap(ui()->mBoard->CardById(game_test::CardId("KD"))->GetNode());
        ASSERT_TRUE(FramesUntil([&] { return ui()->mFinishedGame; }, 60));
        // The win bonus is added by now; the record is offered the final score.
        ui()->AddScore(c.score - ui()->mScoreNum(), false);
        // Adding the difference between wanted and current score lands on exactly 300, whatever
        // the last move and the bonus gave.
        ASSERT_TRUE(Opened(control->uiWin));
        screens::UIWin* win = control->uiWin.Get();
        EXPECT_EQ(win->mAllBestRecord->ActiveSelf(), c.allBadge);
        EXPECT_EQ(win->mTodayBestRecord->ActiveSelf(), c.todayBadge);
        EXPECT_EQ(TextOf(win->mTextScore), std::to_string(c.score));
        EXPECT_EQ(TextOf(win->mTextRecord), c.record);
        EXPECT_EQ(TextOf(win->mTextDailyBest), c.dailyBest);
        EXPECT_EQ(TextOf(win->mTextBtn), "New Game");
        // The last analytics event must carry the very time text on the dialog, so both have to
        // come from the same value.
        EXPECT_EQ(services::GameAnalytics::Instance().Events().back(), "UseTime:" + TextOf(win->mTextTime));
        // The back key is ignored here.
        PressBack();
        // Gives the dialog time to close, should the key have been accepted after all.
        Frames(30);
        EXPECT_TRUE(control->uiWin && control->uiWin->IsShow());
    }
}

TEST_F(ProgressScreens, TheWinDialogsButtonsInClassicMode) {
    // The main button deals the next classic game; the close button gives the won game up and opens
    // the menu.
    ASSERT_NE(BootWith(NearlyWon()), nullptr);
    WinAndOpenWinDialog();
    TapIn(control->uiWin.Get(), "Panel/BtnPlay");
    ASSERT_TRUE(Gone(control->uiWin));
    // The won game leaves mFinishedGame set, so waiting for it to clear makes sure that the game
    // found playing is the next one.
    ASSERT_TRUE(FramesUntil(
        [&] { return ui()->isPlayingGame && !ui()->mFinishedGame && !ui()->mMask->ActiveSelf(); }));
    EXPECT_FALSE(control->uiMenu);

    // The first half used up the nearly won table, so the close button needs a fresh one.
    Restart();
    ASSERT_NE(BootWith(NearlyWon()), nullptr);
    WinAndOpenWinDialog();
    TapIn(control->uiWin.Get(), "Panel/BtnClose");
    ASSERT_TRUE(Opened(control->uiMenu));
    EXPECT_FALSE(ui()->isPlayingGame);
    // The won game was given up, so there is nothing left to replay and the button is not offered.
    EXPECT_FALSE(control->uiMenu->btnReplay->ActiveSelf());
}

TEST_F(ProgressScreens, StatisticsShowOneModeAndEmptyValuesAfterAConfirmedReset) {
    ASSERT_NE(Boot(), nullptr);
    auto& stats = DataCardStatistic::Instance();
    // One win and one loss in the same mode: 2 played, 1 won, 50%. The 150 seconds of the win read
    // 02:30, and the loss with its zeros must not spoil the best values.
    stats.SetGameStats(0, true, 300, 100, 150);  // draw three only
    stats.SetGameStats(0, false, 0, 0, 0);
    // Kept to show at the end that the reset leaves these app-wide counters alone.
    const Counts counters = Now();
    OpenMenu();
    TapIn(control->uiMenu.Get(), "Panel/BtnStatistics");
    ASSERT_TRUE(Opened(control->uiTipStatistics));
    screens::UITipStatistics* dialog = control->uiTipStatistics.Get();
    EXPECT_TRUE(dialog->mScrollRect->Vertical());  // on once the dialog has shown
    // Reads the texts on screen at the moment of the call, so the same lambda serves before and
    // after each reset.
    auto block = [&](int b) {
        std::vector<std::string> values;
        for (int v = 0; v < screens::UITipStatistics::VALUES; ++v)
            values.push_back(TextOf(dialog->Field(b, v)));
        return values;
    };
    // A rate without games reads 0%, not a division by zero, and a best time not yet set reads
    // dashes instead of 00:00.
    const std::vector<std::string> empty = {"0", "0", "0", "0%", "0", "--:--", "0", "0"};
    const std::vector<std::string> drawThree = {"2", "1", "0", "50%", "100", "02:30", "300", "300"};
    EXPECT_EQ(block(0), drawThree);
    // Block 1 is draw one, the mode that got no games. The other two agree because every game
    // recorded was draw three.
    EXPECT_EQ(block(1), empty);
    EXPECT_EQ(block(2), drawThree);

    // Cancelling runs nothing; confirming empties all 24 fields at once.
    TapIn(dialog, "Panel/BtnReset");
    ASSERT_TRUE(Opened(control->uiConfirm));
    TapIn(control->uiConfirm.Get(), "Panel/BtnCancel");
    ASSERT_TRUE(Gone(control->uiConfirm));
    // The dialog being gone does not prove that no action follows, so a few frames pass before the
    // values are read.
    Frames(10);
    EXPECT_EQ(block(2), drawThree);
    TapIn(dialog, "Panel/BtnReset");
    ASSERT_TRUE(Opened(control->uiConfirm));
    TapIn(control->uiConfirm.Get(), "Panel/BtnConfirm");
    ASSERT_TRUE(Gone(control->uiConfirm));
    Frames(10);
    for (int b = 0; b < screens::UITipStatistics::BLOCKS; ++b) EXPECT_EQ(block(b), empty) << b;
    // The record itself has to be empty, not just the texts on the dialog.
    EXPECT_EQ(stats.GetDraw3Statictis().gamePlayTime, 0);
    EXPECT_EQ(DataStatistics::Instance().PlayTimes(), counters.playtimes);
    EXPECT_EQ(DataStatistics::Instance().AppTimes(), counters.apptimes);
}

TEST_F(ProgressScreens, TheCalendarIsPreparedAtStartAndOpensOnTheCurrentMonth) {
    ASSERT_NE(Boot(), nullptr);
    ASSERT_TRUE(daily());
    EXPECT_FALSE(daily()->IsShow());
    // Six weeks of seven cells, enough for a month of 31 dates whatever weekday it starts on.
    EXPECT_EQ(month()->mDateOfMonthItems.size(), 42u);
    OpenCalendarFromMenu();
    // Pages run from 0, April 2025, to 11, March 2026. The calendar opens on the last one, so
    // there is a button for earlier months and none for later.
    EXPECT_EQ(daily()->CurrentPage(), 11);
    EXPECT_EQ(TextOf(daily()->mCalendarMonth), "March");
    // March 2026 starts on a Sunday: the 1st in cell 0, cells 31 to 41 empty.
    EXPECT_EQ(month()->mDateOfMonthItems[0]->mDate, 1);
    EXPECT_TRUE(month()->mDateOfMonthItems[30]->mContent->ActiveSelf());
    // With the 1st in cell 0 a date sits in the cell one below its number, so the 31st is in cell
    // 30 and eleven cells stay empty.
    for (int i = 31; i < 42; ++i) EXPECT_FALSE(month()->mDateOfMonthItems[i]->mContent->ActiveSelf()) << i;
    // Earlier dates arrived, today marked and selected, later ones not arrived.
    EXPECT_TRUE(Cell(14)->isArrivedDay && !Cell(14)->isToday && Cell(14)->mPastDay->ActiveSelf());
    EXPECT_TRUE(Cell(15)->isToday && Cell(15)->mToday->ActiveSelf() && Cell(15)->mSelect);
    EXPECT_TRUE(!Cell(16)->isArrivedDay && Cell(16)->mNotArrived->ActiveSelf());
    // Today is still open, so it is the date selected on opening and the play button is usable.
    EXPECT_EQ(month()->SelectedPlayDate(), Cell(15));
    EXPECT_TRUE(month()->mPlayButtonOn->ActiveSelf());
    EXPECT_TRUE(daily()->mLastPage->ActiveSelf());
    EXPECT_FALSE(daily()->mNextPage->ActiveSelf());

    // Page back to the first month: every date arrived, the earlier-month button gone.
    for (int i = 0; i < 11; ++i) Tap(daily()->mLastPage);
    EXPECT_EQ(daily()->CurrentPage(), 0);
    EXPECT_FALSE(daily()->mLastPage->ActiveSelf());
    EXPECT_TRUE(daily()->mNextPage->ActiveSelf());
    // Called directly, since the button is hidden on the first page. The call itself must stop at
    // page 0 instead of going to -1.
    daily()->LastPage();
    EXPECT_EQ(daily()->CurrentPage(), 0);
    EXPECT_EQ(TextOf(daily()->mCalendarMonth), "April");
    for (auto* cell : month()->mCurrentMonthDateItems) EXPECT_TRUE(cell->isArrivedDay);
    // Cell(30) is now 30 April. In a month that lies wholly in the past and has no wins, the
    // selection falls on its last date.
    EXPECT_EQ(month()->SelectedPlayDate(), Cell(30));
    daily()->NextPage();
    EXPECT_EQ(daily()->CurrentPage(), 1);
}

// The selection goes backwards from today past the dates already won: with the 15th and 14th won
// it lands on the 13th.
TEST_F(ProgressScreens, AfterTodayIsWonTheLatestEarlierOpenDateIsSelected) {
    ASSERT_NE(Boot(), nullptr);
    auto& calendar = DataCalendarChallenge::Instance();
    calendar.CompleteDate(11, 15);
    calendar.CompleteDate(11, 14);
    OpenCalendarFromMenu();
    EXPECT_EQ(month()->SelectedPlayDate(), Cell(13));
    EXPECT_TRUE(Cell(15)->mFinishDay->ActiveSelf() && !Cell(15)->mUnfinishDay->ActiveSelf());
    EXPECT_EQ(TextOf(daily()->mMonthCompleteText), "2");
    EXPECT_EQ(TextOf(daily()->mMonthDateMax), "31");
    // The bar shows won dates against the length of the month, not against the dates arrived so
    // far: 2 of 31, not 2 of 15.
    EXPECT_FLOAT_EQ(daily()->mMonthCompleteProgress->FillAmount(), 2.0f / 31);

    TapIn(daily(), "Panel/BtnClose");
    ASSERT_TRUE(Gone(control->uiDailyChallenge));
    // Together with the 14th and 15th this wins every date that has arrived. The later ones cannot
    // be chosen, so no selection is left and the play button changes to its off state. The
    // calendar is closed meanwhile and shows the wins on its next opening.
    for (int date = 1; date <= 13; ++date) calendar.CompleteDate(11, date);
    control->ShowDaily();
    ASSERT_TRUE(Opened(control->uiDailyChallenge));
    EXPECT_EQ(month()->SelectedPlayDate(), nullptr);
    EXPECT_FALSE(month()->mPlayButtonOn->ActiveSelf());
    EXPECT_TRUE(month()->mPlayButtonOff->ActiveSelf());
    EXPECT_EQ(TextOf(daily()->mAllCompleteText), "15");
}

// Unlike the menu's new game, a challenge that replaces a classic game adds nothing to the
// draw-one or draw-three count; only the overall play count grows, by one.
TEST_F(ProgressScreens, AChallengeStartedOverAClassicGameCountsOnePlayAndNoCardStatistics) {
    ASSERT_NE(Boot(), nullptr);
    ASSERT_TRUE(ui()->isPlayingGame);
    const Counts before = Now();
    OpenCalendarFromMenu();
    Tap(Cell(10)->mContent);
    // The tap moves the selection: the 10th takes it over and today's cell gives it up, so at most
    // one date is selected.
    EXPECT_EQ(month()->SelectedPlayDate(), Cell(10));
    EXPECT_FALSE(Cell(15)->mSelect);
    Tap(month()->mPlayButtonOn);
    ASSERT_TRUE(Gone(control->uiDailyChallenge));
    ASSERT_TRUE(FramesUntil([&] { return !ui()->mMask->ActiveSelf() && !ui()->mBoard->IsBusy(); }));
    const Counts after = Now();
    EXPECT_EQ(after.playtimes, before.playtimes + 1);
    EXPECT_EQ(after.onePlayed, before.onePlayed);
    EXPECT_EQ(after.threePlayed, before.threePlayed);
    EXPECT_EQ(control->GetCurrentGameMode(), GameMode::daily);
    EXPECT_EQ(control->GetDailyChallengeCalendarPageIndex(), 11);
    EXPECT_EQ(control->GetDailyChallengeYear(), 2026);
    EXPECT_EQ(control->GetDailyChallengeMonth(), 3);
    EXPECT_EQ(control->GetDailyChallengeDate(), 10);
    // The id counts 31 for each earlier month, whatever its real length: 2 * 31 + 10 = 72 for 10
    // March.
    EXPECT_EQ(control->GetDailyChallengeId(), 72);
    EXPECT_EQ(TextOf(ui()->mTextModeName), "Daily");
    EXPECT_TRUE(daily()->mLastMonthPage);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The order of the passes matters. The store outlives Restart(), so in the second pass the 10th is
// already won and the same win brings no celebration.
TEST_F(ProgressScreens, AFirstDailyWinIsCelebratedOnceAndARepeatedWinIsNot) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first win of the date" : "the date won again");
        Restart();
        ASSERT_NE(BootWith(NearlyWonDaily(10)), nullptr);
        ASSERT_EQ(control->GetDailyChallengeCalendarPageIndex(), 11);
        WinAndOpenWinDialog();
        EXPECT_EQ(TextOf(control->uiWin->mTextBtn), "Done");
        // Set by the win, before the calendar appears, and cleared again once the calendar has
        // shown. It decides whether there is a celebration.
        EXPECT_EQ(daily()->mShowNewDateComplete, first);
        TapIn(control->uiWin.Get(), "Panel/BtnPlay");
        ASSERT_TRUE(FramesUntil([&] { return daily()->IsShow(); }));
        EXPECT_FALSE(ui()->isPlayingGame);
        EXPECT_EQ(daily()->CurrentPage(), 11);
        EXPECT_FALSE(daily()->mShowNewDateComplete);
        if (!first) {
            // Time for an overlay to appear if one had been started by mistake.
            Frames(60);
            EXPECT_EQ(Overlay(), nullptr);
            // A second win of the same date does not count twice.
            EXPECT_EQ(TextOf(daily()->mMonthCompleteText), "1");
            continue;
        }
        // The month shows its state before the win until the celebration ends.
        ASSERT_NE(Overlay(), nullptr);
        EXPECT_EQ(TextOf(daily()->mMonthCompleteText), "0");
        EXPECT_EQ(TextOf(daily()->mAllCompleteText), "0");
        EXPECT_FLOAT_EQ(daily()->mMonthCompleteProgress->FillAmount(), 0);
        auto* overlay = Overlay()->GetComponent<screens::AnimationDailyFinish>();
        // The overlay's date mark is moved under the cell of the won date, so that it sits on the
        // calendar itself and not in the overlay's own tree.
        EXPECT_EQ(overlay->mFinishDate->Parent(), Cell(10)->GetNode());
        EXPECT_EQ(TextOf(overlay->mDateText), "10");
        ASSERT_TRUE(FramesUntil([&] { return Overlay() == nullptr; }, 60 * 5));
        Frames(12);  // ten steps of the bar and the final values
        EXPECT_EQ(TextOf(daily()->mMonthCompleteText), "1");
        EXPECT_EQ(TextOf(daily()->mAllCompleteText), "1");
        EXPECT_FLOAT_EQ(daily()->mMonthCompleteProgress->FillAmount(), 1.0f / 31);
        EXPECT_TRUE(Cell(10)->mFinishDay->ActiveSelf());
    }
}

// The calendar closed at any moment of its celebration: opened again, it shows the month's won
// dates, and the bar never shows more than they fill. Each case wins one more date of the month.
TEST_F(ProgressScreens, TheCalendarClosedDuringItsCelebrationShowsTheRightProgressWhenOpenedAgain) {
    // The store carries over from case to case, so the wins add up: the 10th in the first case,
    // the 13th in the last. Each case therefore expects one date more than the one before.
    struct Case {
        const char* name;
        int closeAfter;   // frames after the calendar shows; -1: once the bar has begun to grow
        // 360 frames let anything left over from the first celebration run out while the calendar
        // is closed; 10 frames would let it run into the reopened calendar.
        int reopenAfter;  // frames after it has closed
    };
    const Case cases[] = {
        {"during the opening", 2, 360},
        {"during the overlay", 60, 360},
        {"during the overlay, opened again before it ends", 60, 10},
        {"while the bar grows", -1, 30},
    };
    int won = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++won;
        // The fill that belongs to the dates won so far, 4/31 in the last case; no frame after
        // reopening may show more.
        const float full = static_cast<float>(won) / 31;
        Restart();
        ASSERT_NE(BootWith(NearlyWonDaily(9 + won)), nullptr);
        WinAndOpenWinDialog();
        TapIn(control->uiWin.Get(), "Panel/BtnPlay");
        ASSERT_TRUE(FramesUntil([&] { return daily()->IsShow(); }));
        // Without a running celebration the close below would prove nothing.
        ASSERT_NE(Overlay(), nullptr);
        if (c.closeAfter >= 0) {
            Frames(c.closeAfter);
        } else {
            const float before = static_cast<float>(won - 1) / 31;
            ASSERT_TRUE(
                FramesUntil([&] { return daily()->mMonthCompleteProgress->FillAmount() > before; }, 60 * 5));
            Frames(2);
            // The bar must have left its old value, 3/31 in the last case, and not yet reached
            // 4/31. Only then does the close fall in the middle of the growth.
            ASSERT_LT(daily()->mMonthCompleteProgress->FillAmount(), full);
        }
        daily()->DoClose();
        ASSERT_TRUE(Gone(control->uiDailyChallenge));
        // Nothing of the celebration stays over the game screen or on the date's cell.
        EXPECT_EQ(Overlay(), nullptr);
        // The mark was hung under the date's cell, outside the overlay, so removing the overlay
        // alone would leave it behind.
        EXPECT_EQ(Cell(9 + won)->GetNode()->Find("FinishDate"), nullptr);
        Frames(c.reopenAfter);
        control->ShowDaily();
        ASSERT_TRUE(FramesUntil([&] { return daily()->IsShow(); }));
        float most = 0;
        for (int i = 0; i < 60 * 6; ++i) {
            // The highest fill of all frames is kept, because a late step of the old celebration
            // could push the bar too far for a moment and the final value would not show it.
            most = std::max(most, daily()->mMonthCompleteProgress->FillAmount());
            Frame();
        }
        EXPECT_FLOAT_EQ(daily()->mMonthCompleteProgress->FillAmount(), full);
        // Equal to full, the maximum rules out both a bar that overshot and one that stopped
        // short.
        EXPECT_FLOAT_EQ(most, full);
        EXPECT_EQ(TextOf(daily()->mMonthCompleteText), std::to_string(won));
        EXPECT_EQ(TextOf(daily()->mAllCompleteText), std::to_string(won));
        EXPECT_EQ(Overlay(), nullptr);
    }
}

// The invitation closes itself and then the calendar opens, with no step by the player in between.
TEST_F(ProgressScreens, TheInvitationsPlayButtonOpensTheCalendar) {
    ASSERT_NE(Boot(), nullptr);
    control->ShowTipDailyChallenge();
    ASSERT_TRUE(Opened(control->uiTipDailyChallenge));
    TapIn(control->uiTipDailyChallenge.Get(), "Panel/BtnPlay");
    ASSERT_TRUE(Gone(control->uiTipDailyChallenge));
    ASSERT_TRUE(Opened(control->uiDailyChallenge));
    // A second request while it is open changes nothing.
    control->ShowDaily();
    Frames(5);
    // The calendar still hangs on the game screen as its parent dialog, so the repeated request
    // did not attach it anywhere else.
    EXPECT_EQ(daily()->GetFloatParentDialog(), ui());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace screenstest
