// Closing the app and starting it again, with the records on disk: a new Device over the same data
// folder (a new process) and a new run context over the same Device (the app restarted).
#include "records/DataCalendarChallenge.h"
#include "records/DataCardStatistic.h"
#include "records/DataLogin.h"
#include "records/DataSetting.h"
#include "records/DataStatistics.h"
#include "records_fixture.h"

namespace {

using namespace records;

// Changes each kind of record once, with values that differ from the defaults. Mode 0 lands in the
// draw three record.
void PlayASession() {
    DataSetting::Instance().SetGameCardNum(false);
    DataSetting::Instance().SetLanguage(DataSetting::Language::Japanese);
    DataStatistics::Instance().WinBattle();
    DataStatistics::Instance().OpenApp();
    DataCardStatistic::Instance().SetGameStats(0, true, 640, 98, 245);
    DataCardStatistic::Instance().SetAllRecord(640);
    DataLogin::Instance().isNewDay();
    DataCalendarChallenge::Instance().CompleteDate(11, 15);
}

// Can be run again and again on the same date: isNewDay() answers false there and leaves the count
// at 1.
void ExpectSessionKept() {
    EXPECT_FALSE(DataSetting::Instance().GetGameCardNum());
    EXPECT_EQ(DataSetting::Instance().GetTextByKey("DAILY"), "デイリー");
    EXPECT_EQ(DataStatistics::Instance().WinTimes(), 1);
    EXPECT_EQ(DataStatistics::Instance().AppTimes(), 1);
    EXPECT_EQ(DataCardStatistic::Instance().GetDraw3Statictis().mBestMoves, 98);
    // 245 seconds are 4 * 60 + 5, shown as 04:05.
    EXPECT_EQ(DataCardStatistic::Instance().GetDraw3Statictis().BestTime(), "04:05");
    EXPECT_EQ(DataCardStatistic::Instance().GetWinStatistic().mBestAllScore, 640);
    EXPECT_FALSE(DataLogin::Instance().isNewDay());
    EXPECT_EQ(DataLogin::Instance().GetContinuousLoginDays(), 1);
    EXPECT_FALSE(DataCalendarChallenge::Instance().GetTodayChallenge());
    EXPECT_EQ(DataCalendarChallenge::Instance().GetAllCompleteDateCount(), 1);
}

TEST(Restart, RecordsComeBackFromTheStoreFile) {
    // Declared first, so the folder is removed only after each Device using it is gone.
    records_test::TempDir dir;
    {
        // This scope closes the run and then the Device before the next Device opens the same
        // folder.
        platform::Device device(records_test::TestSettings(dir.Path()));
        device.GetClock().Set(2026, 3, 15);
        engine::RunContext run;
        PlayASession();
    }
    // The second start shows that the first one, which only read, left the files intact.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // A Korean device, to show that the stored Japanese is kept.
        platform::Device device(records_test::TestSettings(dir.Path(), "ko"));
        device.GetClock().Set(2026, 3, 15);
        {
            // The inner scope ends this run before the next context is made over the same Device.
            engine::RunContext run;
            ExpectSessionKept();
        }
        engine::RunContext again;
        ExpectSessionKept();
    }
}

}  // namespace
