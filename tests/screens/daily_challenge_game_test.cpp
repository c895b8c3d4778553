// A whole daily challenge as a player meets it: a date picked on the calendar, its deal played to
// the win through the pointer path, and the calendar showing the date won and the month's
// progress grown.
#include <sstream>

#include "engine/ui/Image.h"
#include "game/DataUser.h"
#include "game/level_lines.h"
#include "game/line_player.h"
#include "records/DataCalendarChallenge.h"
#include "screens/UIDailyChallenge.h"
#include "screens/UIDailyChallengeCalendarDateItem.h"
#include "screens/UIDailyChallengeCalendarMonthItem.h"
#include "screens/UIMenu.h"
#include "screens/UIWin.h"
#include "screens_fixture.h"

namespace screenstest {

TEST_F(ScreensTest, ADateFromTheCalendarIsPlayedToTheWinAndMarkedWon) {
    constexpr int kDate = 9;  // 9 March 2026: daily id 71, the level row after the 2667 classic ones
    constexpr int kDailyId = kDate + 3 * 31 - 31;
    const game_test::DeliveredLevels levels;
    const size_t row = 2667 + kDailyId;
    ASSERT_LT(row, levels.solutions.size());
    std::istringstream both(levels.solutions[row]);
    std::string one;
    both >> one;
    const std::optional<std::vector<game::LineMove>> line = game_test::DecodeLevelLine(one);
    ASSERT_TRUE(line);

    ASSERT_NE(Boot(), nullptr);
    ASSERT_FALSE(ui()->isDraw3Card);
    Tap(ui()->mBtnMenu);
    ASSERT_TRUE(Opened(control->uiMenu));
    TapIn(control->uiMenu.Get(), "Panel/BtnDaily");
    ASSERT_TRUE(Opened(control->uiDailyChallenge));
    screens::UIDailyChallenge* daily = control->uiDailyChallenge.Get();
    auto* month = daily->mCalendarMonthItem;
    Tap(month->mCurrentMonthDateItems[kDate - 1]->mContent);
    Tap(month->mPlayButtonOn);
    ASSERT_TRUE(Gone(control->uiDailyChallenge));

    game_test::LinePlayer player(*ui(), [this] { Frame(); });
    ASSERT_TRUE(FramesUntil([&] { return player.Quiet(); }));
    // The date's own deal, in daily mode.
    const std::vector<int> deal = levels::SplitLineToListInt(levels.rows[row]);
    EXPECT_EQ(game::DataUser::Instance().GetDataGamePlayingSave().mCurrentCardList, deal);
    EXPECT_EQ(control->GetDailyChallengeId(), kDailyId);
    for (size_t i = 0; i < line->size() && !ui()->mFinishedGame; ++i) {
        ASSERT_EQ(player.Play((*line)[i]), "") << "move " << i;
        if (ui()->mFinishedGame) break;
        ASSERT_TRUE(FramesUntil([&] { return player.Quiet(); })) << "move " << i;
    }
    ASSERT_TRUE(ui()->mFinishedGame);
    ASSERT_TRUE(Opened(control->uiWin));
    EXPECT_EQ(TextOf(control->uiWin->mTextBtn), "Done");
    TapIn(control->uiWin.Get(), "Panel/BtnPlay");

    // Back on the calendar's page of the date: the celebration, then the grown month.
    ASSERT_TRUE(FramesUntil([&] { return daily->IsShow(); }));
    EXPECT_EQ(daily->CurrentPage(), 11);
    ASSERT_TRUE(
        FramesUntil([&] { return control->canvas->Find("AnimationDailyFinish") == nullptr; }, 60 * 5));
    Frames(12);
    EXPECT_TRUE(records::DataCalendarChallenge::Instance().GetDateComplete(11, kDate));
    EXPECT_TRUE(month->mCurrentMonthDateItems[kDate - 1]->mFinishDay->ActiveSelf());
    EXPECT_EQ(TextOf(daily->mMonthCompleteText), "1");
    EXPECT_FLOAT_EQ(daily->mMonthCompleteProgress->FillAmount(), 1.0f / 31);
    EXPECT_EQ(month->SelectedPlayDate(), month->mCurrentMonthDateItems[15 - 1]);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace screenstest
