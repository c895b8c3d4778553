// A child process saves records as fast as it can and is killed with SIGKILL at random moments;
// after every kill the store must open and every record must parse.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/SqlitePreferenceStore.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataCardStatistic.h"
#include "records/DataLogin.h"
#include "records/DataSetting.h"
#include "records/DataStatistics.h"
#include "records_fixture.h"

namespace {

using namespace records;

constexpr int kKills = 150;

[[noreturn]] void SaveForever(const std::string& dataDir) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    platform::Device device(records_test::TestSettings(dataDir));
    device.GetClock().Set(2026, 3, 15);
    for (int run = 0;; ++run) {
        // A restart every few saves also exercises the loads at start-up under the knife.
        engine::RunContext context;
        DataSetting::Instance();
        DataLogin::Instance().isNewDay();
        for (int i = 0; i < 5; ++i) {
            DataStatistics::Instance().OpenApp();
            DataCardStatistic::Instance().SetGameStats(i % 2, i % 3 != 0, 100 + i, 50 + i, 60 + i);
            DataCalendarChallenge::Instance().CompleteDate(i % 12, 1 + run % 28);
            DataSetting::Instance().SetGameSound(i % 2 == 0);
            // Two keys in one flush: they must always be seen together.
            const std::string value = std::to_string(run * 5 + i);
            device.Store().SetString("PairA", value);
            device.Store().SetString("PairB", value);
            device.Store().Flush();
        }
        device.GetClock().AddDays(1);
    }
}

template <class T>
void ExpectParses(platform::PreferenceStore& store, const char* key) {
    const std::string text = store.GetString(key);
    if (text.empty()) return;  // killed before its first save
    EXPECT_NO_THROW(platform::FromJsonText<T>(text)) << key << ": " << text;
}

TEST(CrashSafety, KilledWhileSavingLeavesEveryRecordReadable) {
    records_test::TempDir dir;
    const std::string path = dir.Path() + "/" + platform::Device::kStoreFileName;
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicros(500, 25000);
    int lastAppTimes = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(dir.Path());
        usleep(delayMicros(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

        auto store = platform::SqlitePreferenceStore::Open(path);
        ASSERT_NE(store, nullptr) << "after kill " << kill;
        ExpectParses<DataSetting::SettingSave>(*store, "DataSettingSave");
        ExpectParses<DataStatistics::DataStatisticsSave>(*store, "DataStatistics");
        ExpectParses<CardStatistic>(*store, "DrawModeOne");
        ExpectParses<CardStatistic>(*store, "DrawModeThree");
        ExpectParses<WinStatistic>(*store, "WinStatistic");
        ExpectParses<SevenDaysLogin>(*store, "SevenDaysLogin");
        ExpectParses<DataCalendar>(*store, "DataCalendar");
        if (store->HasKey("DataCalendar")) {
            EXPECT_TRUE(
                platform::FromJsonText<DataCalendar>(store->GetString("DataCalendar")).IsWellFormed());
        }
        EXPECT_EQ(store->GetString("PairA"), store->GetString("PairB"));
        // Each run goes on from what the last one left: the counter never goes back.
        if (store->HasKey("DataStatistics")) {
            int appTimes =
                platform::FromJsonText<DataStatistics::DataStatisticsSave>(store->GetString("DataStatistics"))
                    .apptimes;
            EXPECT_GE(appTimes, lastAppTimes);
            lastAppTimes = appTimes;
        }
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
    // Each save waits for the disk, so a child gets through only a few before the knife.
    EXPECT_GT(lastAppTimes, kKills / 10) << "the children hardly saved anything";
}

}  // namespace
