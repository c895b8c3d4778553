// What an ended game leaves in the records: a win in its draw mode's statistics with the snapshot
// cleared and a daily date marked, and a replaced game counted lost.
#include "game/GameResults.h"

#include "game/DataUser.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataCardStatistic.h"
#include "records/DataStatistics.h"
#include "records/records_fixture.h"

namespace {

using game::DailyDate;
using game::GameResults;
using records::DataCalendarChallenge;
using records::DataCardStatistic;
using records::DataStatistics;

class GameResultsTest : public records_test::RecordsTest {};

TEST_F(GameResultsTest, AWinCountsInItsDrawModeClearsTheSnapshotAndMarksADailyDateOnce) {
    auto& calendar = DataCalendarChallenge::Instance();
    // The app runs on 2026-03-15: March 2026 is the calendar's last page.
    const int page = calendar.GetNewCalendarPageIndex(2026, 3);
    // The second and third rows need a real page; kNoPage would turn them into the last row.
    ASSERT_NE(page, DataCalendarChallenge::kNoPage);
    struct Case {
        const char* what;
        bool draw3;
        std::optional<DailyDate> daily;
        bool newlyComplete;
        int completeDates;
    };
    // Row order matters, since the records carry over. The second row completes day 9, so the
    // third, a win on the same date, must return false and leave the count at 1. The last row
    // shows that a win without a calendar page still counts as a win.
    const Case cases[] = {
        {"classic draw one", false, std::nullopt, false, 0},
        {"daily draw three, an open date", true, DailyDate{page, 9}, true, 1},
        {"the same date again", false, DailyDate{page, 9}, false, 1},
        {"a month gone from the calendar", false, DailyDate{DataCalendarChallenge::kNoPage, 9}, false, 1},
    };
    int wins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Saves a game in progress first, so that the HasTable check further down has a snapshot
        // to see cleared.
        game::DataUser::Instance().SetSavedCardList({{1}}, {{}}, {0, 0, 0}, c.draw3, c.daily ? 1 : 0, page,
                                                    2026, 3, 9, 9 + 62);
        auto& stats = DataCardStatistic::Instance();
        // Read before RecordWin, so the checks compare differences: one more win in the mode
        // played and none in the other, whatever earlier rows left behind.
        const int drawOneWins = stats.GetDraw1Statictis().gameWinTime;
        const int drawThreeWins = stats.GetDraw3Statictis().gameWinTime;
        EXPECT_EQ(GameResults::RecordWin(c.draw3, 900, 120, 200, c.daily), c.newlyComplete);
        ++wins;
        EXPECT_EQ(DataStatistics::Instance().WinTimes(), wins);
        // A win counts as a played game too, so both totals equal the number of rows done.
        EXPECT_EQ(DataStatistics::Instance().PlayTimes(), wins);
        EXPECT_EQ(stats.GetDraw1Statictis().gameWinTime, drawOneWins + (c.draw3 ? 0 : 1));
        EXPECT_EQ(stats.GetDraw3Statictis().gameWinTime, drawThreeWins + (c.draw3 ? 1 : 0));
        EXPECT_FALSE(game::DataUser::Instance().GetDataGamePlayingSave().HasTable());
        EXPECT_EQ(calendar.GetAllCompleteDateCount(), c.completeDates);
    }
    EXPECT_TRUE(calendar.GetDateComplete(page, 9));
    // Nothing is saved explicitly before this, so the numbers read afterwards show that RecordWin
    // stored them itself. The instances are fetched anew, because the references above date from
    // before the restart.
    Restart();
    EXPECT_EQ(DataStatistics::Instance().WinTimes(), wins) << "saved at once";
    EXPECT_EQ(DataCalendarChallenge::Instance().GetAllCompleteDateCount(), 1);
}

TEST_F(GameResultsTest, AReplacedGameCountsAsPlayedAndLostInItsDrawMode) {
    for (bool draw3 : {false, true}) {
        SCOPED_TRACE(draw3);
        auto& stats = DataCardStatistic::Instance();
        // Both passes share the same records, so the second starts with the first one's loss; the
        // expectations are therefore increases over these values.
        const int playedBefore = DataStatistics::Instance().PlayTimes();
        const int drawOne = stats.GetDraw1Statictis().gamePlayTime;
        const int drawThree = stats.GetDraw3Statictis().gamePlayTime;
        GameResults::RecordLoss(draw3);
        EXPECT_EQ(DataStatistics::Instance().PlayTimes(), playedBefore + 1);
        EXPECT_EQ(DataStatistics::Instance().WinTimes(), 0);
        EXPECT_EQ(stats.GetDraw1Statictis().gamePlayTime, drawOne + (draw3 ? 0 : 1));
        EXPECT_EQ(stats.GetDraw3Statictis().gamePlayTime, drawThree + (draw3 ? 1 : 0));
        // A loss must leave the win counters of both modes at 0, while the games played go up in
        // one mode.
        EXPECT_EQ(stats.GetDraw1Statictis().gameWinTime + stats.GetDraw3Statictis().gameWinTime, 0);
    }
}

}  // namespace
