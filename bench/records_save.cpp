// What a record save costs: JSON text of the largest record, and a Save that commits to the SQLite
// store and waits for the disk (the player waits for it after every action that saves).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataCardStatistic.h"
#include "records/GameSaveData.h"

namespace {

std::string MakeDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klondike-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

platform::DeviceSettings Settings(const std::string& dir, bool memory) {
    platform::DeviceSettings settings;
    settings.dataDir = dir;
    settings.memoryStore = memory;
    settings.lang = "en";
    return settings;
}

void BM_CalendarToJson(benchmark::State& state) {
    platform::Device device(Settings("unused", true));
    device.GetClock().Set(2026, 3, 15);
    records::DataCalendar calendar(0);
    for (auto _ : state) benchmark::DoNotOptimize(platform::ToJsonText(calendar));
}
BENCHMARK(BM_CalendarToJson);

void BM_CalendarFromJson(benchmark::State& state) {
    platform::Device device(Settings("unused", true));
    device.GetClock().Set(2026, 3, 15);
    const std::string text = platform::ToJsonText(records::DataCalendar(0));
    for (auto _ : state) benchmark::DoNotOptimize(platform::FromJsonText<records::DataCalendar>(text));
}
BENCHMARK(BM_CalendarFromJson);

void BM_SaveToSqlite(benchmark::State& state) {
    const std::string dir = MakeDataDir();
    {
        platform::Device device(Settings(dir, false));
        engine::RunContext run;
        records::CardStatistic stats;
        for (auto _ : state) {
            ++stats.gamePlayTime;
            records::GameSaveData::Instance().Save("DrawModeOne", stats);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveToSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
