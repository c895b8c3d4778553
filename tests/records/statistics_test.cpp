/*
 * Covers the two sets of play records: the plain counters of DataStatistics, and the per-mode and
 * best-score records of DataCardStatistic. Most tests feed in games or stored text, restart, and
 * compare the JSON text, which checks every member at once. The two sets live under separate keys,
 * so resetting the card records leaves the counters alone. The last part checks the texts for win
 * ratio and best time that CardStatistic builds from its numbers.
 */
#include "records/DataCardStatistic.h"
#include "records/DataStatistics.h"
#include "records_fixture.h"

namespace {

using records::CardStatistic;
using records::DataCardStatistic;
using records::DataStatistics;

constexpr const char* kEmptyCardStatistic =
    R"({"gamePlayTime":0,"gameWinTime":0,"gameWinStreak":0,"lastGameResult":false,"mBestMoves":0,)"
    R"("mBestScore":0,"mBestTime":0,"mAllScore":0})";

class StatisticsTest : public records_test::RecordsTest {};

TEST_F(StatisticsTest, FirstStartStoresZeroRecords) {
    DataStatistics::Instance();
    DataCardStatistic::Instance();
    EXPECT_EQ(Store().FlushedString("DataStatistics"), R"({"playtimes":0,"wintimes":0,"apptimes":0})");
    EXPECT_EQ(Store().FlushedString("DrawModeOne"), kEmptyCardStatistic);
    EXPECT_EQ(Store().FlushedString("DrawModeThree"), kEmptyCardStatistic);
    EXPECT_EQ(Store().FlushedString("WinStatistic"), R"({"mBestAllScore":0,"mBestTodayScore":0})");
}

TEST_F(StatisticsTest, CountersGrowAndSurviveARestart) {
    auto& stats = DataStatistics::Instance();
    stats.WinBattle();
    stats.LoseBattle();
    stats.PlayDailyBattle();
    stats.OpenApp();
    // The five calls leave playtimes at 3, wintimes at 1 and apptimes at 1. The reference is not
    // used after Restart(), which replaces the run context; Instance() is asked again.
    stats.StartBattle(1);
    Restart();
    EXPECT_EQ(DataStatistics::Instance().PlayTimes(), 3);
    EXPECT_EQ(DataStatistics::Instance().WinTimes(), 1);
    EXPECT_EQ(DataStatistics::Instance().AppTimes(), 1);
    EXPECT_EQ(Store().FlushedString("DataStatistics"), R"({"playtimes":3,"wintimes":1,"apptimes":1})");
}

TEST_F(StatisticsTest, UnreadableCountersRestartAtZero) {
    // Three ways to be unreadable: text cut off, an array in place of an object, and a string in
    // place of a number.
    for (const char* text : {"{\"playtimes\":", "[]", R"({"playtimes":"7"})"}) {
        SCOPED_TRACE(text);
        Store().SetString("DataStatistics", text);
        Restart();
        EXPECT_EQ(DataStatistics::Instance().PlayTimes(), 0);
        EXPECT_EQ(Store().GetString("DataStatistics"), R"({"playtimes":0,"wintimes":0,"apptimes":0})");
    }
}

TEST_F(StatisticsTest, MissingMembersKeepZero) {
    Store().SetString("DataStatistics", R"({"wintimes":4,"other":true})");
    Store().SetString("DrawModeThree", R"({"mBestTime":75})");
    Restart();
    EXPECT_EQ(DataStatistics::Instance().WinTimes(), 4);
    EXPECT_EQ(DataStatistics::Instance().PlayTimes(), 0);
    EXPECT_EQ(DataCardStatistic::Instance().GetDraw3Statictis().mBestTime, 75);
    EXPECT_EQ(DataCardStatistic::Instance().GetDraw3Statictis().gamePlayTime, 0);
}

struct Game {
    bool win;
    // Same order as the arguments of SetGameStats. The expected records list best moves before
    // best score, so take care when adding rows.
    int score, moves, time;
};

TEST_F(StatisticsTest, CountingGamesKeepsStreaksAndBests) {
    struct Case {
        const char* name;
        std::vector<Game> games;
        CardStatistic expected;
    };
    // The expected values are games, wins, streak, last result, best moves, best score, best time
    // and summed score. In these rows the streak equals the number of wins that directly follow a
    // win, and a loss does not clear it: win win loss win win gives 2, loss win gives 0. Bests
    // come from wins only, and the first win sets them even when its score is negative, so -20 and
    // -30 give a best of -20 and a sum of -50.
    const Case cases[] = {
        {"win win loss win win",
         {{true, 100, 80, 300},
          {true, 120, 70, 280},
          {false, 0, 0, 0},
          {true, 90, 95, 310},
          {true, 110, 75, 200}},
         {5, 4, 2, true, 70, 120, 200, 420}},
        {"bests ignore a loss's zeros",
         {{true, 50, 120, 400}, {true, 40, 90, 500}, {false, 0, 0, 0}},
         {3, 2, 1, false, 90, 50, 400, 90}},
        {"a first loss sets nothing",
         {{false, 0, 0, 0}, {true, 30, 100, 60}},
         {2, 1, 0, true, 100, 30, 60, 30}},
        {"negative score is still summed",
         {{true, -20, 10, 10}, {true, -30, 20, 5}},
         {2, 2, 1, true, 10, -20, 5, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the games of the previous case, which would otherwise be added to this one.
        DataCardStatistic::Instance().ResetData();
        for (const Game& g : c.games)
            DataCardStatistic::Instance().SetGameStats(0, g.win, g.score, g.moves, g.time);
        Restart();
        EXPECT_EQ(platform::ToJsonText(DataCardStatistic::Instance().GetDraw3Statictis()),
                  platform::ToJsonText(c.expected));
        // The games were all played in mode 0, so the draw one record must stay empty.
        EXPECT_EQ(platform::ToJsonText(DataCardStatistic::Instance().GetDraw1Statictis()),
                  kEmptyCardStatistic);
    }
}

TEST_F(StatisticsTest, ModeOneIsDrawOneAndAnyOtherDrawThree) {
    auto& cards = DataCardStatistic::Instance();
    cards.SetGameStats(1, true, 10, 10, 10);
    cards.SetGameStats(3, true, 10, 10, 10);
    cards.SetGameStats(0, false, 0, 0, 0);
    EXPECT_EQ(cards.GetDraw1Statictis().gamePlayTime, 1);
    EXPECT_EQ(cards.GetDraw3Statictis().gamePlayTime, 2);
}

TEST_F(StatisticsTest, CombinedRecordOfBothModes) {
    struct Case {
        CardStatistic one, three, total;
    };
    // Games, wins and summed scores are added: 500 and 600 give 1100. The streak is not: 1 and 2
    // give 2. For moves and time the lower value wins, but 0 means none yet, so 0 and 80 give 80
    // while 90 and 85 give 85. The last result of a total is false even when both modes ended in a
    // win.
    const Case cases[] = {
        {{4, 2, 1, true, 0, 300, 0, 500},
         {6, 3, 2, false, 80, 250, 75, 600},
         {10, 5, 2, false, 80, 300, 75, 1100}},
        {{1, 1, 0, true, 90, 10, 120, 10},
         {1, 1, 0, true, 85, 20, 130, 20},
         {2, 2, 0, false, 85, 20, 120, 30}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        // The getters return references, so the records are filled directly, without playing
        // games.
        DataCardStatistic::Instance().GetDraw1Statictis() = c.one;
        DataCardStatistic::Instance().GetDraw3Statictis() = c.three;
        CardStatistic total = DataCardStatistic::Instance().GetTotalStats();
        EXPECT_EQ(platform::ToJsonText(total), platform::ToJsonText(c.total));
    }
    // Relies on the last row above being empty, which leaves both modes without a best time.
    EXPECT_EQ(DataCardStatistic::Instance().GetTotalStats().BestTime(), "--:--");
    DataCardStatistic::Instance().GetDraw3Statictis().mBestTime = 75;
    // The total is worked out anew on each call, so the 75 set directly in the record shows at
    // once.
    EXPECT_EQ(DataCardStatistic::Instance().GetTotalStats().BestTime(), "01:15");
}

TEST(CardStatisticText, WinRatioAndBestTime) {
    struct Case {
        int games, wins;
        const char* ratio;
    };
    // At most two decimals, with trailing zeros dropped: 1 of 8 is 12.5%. No games gives 0% even
    // with 5 wins, which avoids a division by zero. Halves do not all round the same way: 3.125
    // reads 3.12 but 0.625 reads 0.63, so reordering the arithmetic can change these texts.
    const Case ratios[] = {{0, 0, "0%"},       {3, 0, "0%"},      {3, 1, "33.33%"}, {2, 1, "50%"},
                           {8, 1, "12.5%"},    {32, 1, "3.12%"},  {1, 1, "100%"},   {3, 2, "66.67%"},
                           {7, 2, "28.57%"},   {160, 1, "0.63%"}, {0, 5, "0%"},     {20000, 1, "0%"},
                           {10000, 1, "0.01%"}};
    for (const Case& c : ratios) {
        CardStatistic stats;
        stats.gamePlayTime = c.games;
        stats.gameWinTime = c.wins;
        EXPECT_EQ(stats.WinPercentage(), c.ratio) << c.wins << " of " << c.games;
    }
    // Zero stands for no time yet. Minutes are not split into hours: 6000 seconds read 100:00.
    const std::pair<int, const char*> times[] = {
        {0, "--:--"}, {59, "00:59"}, {75, "01:15"}, {6000, "100:00"}};
    for (auto [time, text] : times) {
        CardStatistic stats;
        stats.mBestTime = time;
        EXPECT_EQ(stats.BestTime(), text);
    }
}

TEST_F(StatisticsTest, BestScoresOnlyRise) {
    auto& cards = DataCardStatistic::Instance();
    EXPECT_TRUE(cards.SetAllRecord(500));
    // An equal score is not a new record.
    EXPECT_FALSE(cards.SetAllRecord(500));
    EXPECT_FALSE(cards.SetAllRecord(400));
    EXPECT_TRUE(cards.SetTodayRecord(400));
    EXPECT_FALSE(cards.SetTodayRecord(0));
    EXPECT_EQ(Store().FlushedString("WinStatistic"), R"({"mBestAllScore":500,"mBestTodayScore":400})");

    cards.CheckResetTodayBestScore(false);
    EXPECT_EQ(cards.GetWinStatistic().mBestTodayScore, 400);
    // Only true clears the score of today; the all-time best stays at 500, and the change is
    // saved.
    cards.CheckResetTodayBestScore(true);
    EXPECT_EQ(Store().FlushedString("WinStatistic"), R"({"mBestAllScore":500,"mBestTodayScore":0})");
}

TEST_F(StatisticsTest, ResetDataClearsCardRecordsButNotCounters) {
    DataStatistics::Instance().WinBattle();
    DataStatistics::Instance().OpenApp();
    auto& cards = DataCardStatistic::Instance();
    cards.SetGameStats(1, true, 100, 50, 60);
    cards.SetGameStats(0, true, 100, 50, 60);
    cards.SetAllRecord(100);
    cards.SetTodayRecord(100);
    cards.ResetData();
    Restart();
    EXPECT_EQ(Store().FlushedString("DrawModeOne"), kEmptyCardStatistic);
    EXPECT_EQ(Store().FlushedString("DrawModeThree"), kEmptyCardStatistic);
    EXPECT_EQ(Store().FlushedString("WinStatistic"), R"({"mBestAllScore":0,"mBestTodayScore":0})");
    EXPECT_EQ(DataStatistics::Instance().PlayTimes(), 1);
    EXPECT_EQ(DataStatistics::Instance().AppTimes(), 1);
}

}  // namespace
