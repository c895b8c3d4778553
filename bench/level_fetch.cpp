// A new game's deal from the level database as the game fetches it: the whole classic (or daily)
// table read in level_id order, one row picked and its card list parsed. Over the delivered
// database, copied to a fresh data folder the way the game opens it. Target: under 3 ms median.
// Run: build/bench/bench_level_fetch --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "levels/LevelDatabase.h"
#include "levels/ManagerLevel.h"
#include "platform/Device.h"

namespace {

struct OpenLevels {
    OpenLevels() {
        engine::Log::SetEnabled(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "klondike-bench-levels-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        settings.dataDir = dir;
        settings.memoryStore = true;
        device = std::make_unique<platform::Device>(settings);
        run = std::make_unique<engine::RunContext>();
        sqlite3* db = levels::OpenLevelDatabase(
            KLONDIKE_ASSETS_DIR "/" + std::string(levels::LEVEL_DATABASE_FILE), dir);
        if (db) levels::ManagerLevel::Instance().Init(db);
        ok = db != nullptr;
    }
    ~OpenLevels() {
        run.reset();
        std::filesystem::remove_all(dir);
        engine::Log::SetEnabled(true);
    }
    std::string dir;
    platform::DeviceSettings settings;
    std::unique_ptr<platform::Device> device;
    std::unique_ptr<engine::RunContext> run;
    bool ok = false;
};

void BM_NewClassicDeal(benchmark::State& state) {
    OpenLevels levels;
    if (!levels.ok) return state.SkipWithError("the level database did not open");
    auto& manager = levels::ManagerLevel::Instance();
    state.counters["rows"] = manager.NormalCount();
    for (auto _ : state) {
        std::optional<std::vector<int>> ids = manager.GetRandomNormalCardList();
        if (!ids) return state.SkipWithError("no deal");
        benchmark::DoNotOptimize(ids);
    }
}
BENCHMARK(BM_NewClassicDeal)->Unit(benchmark::kMillisecond);

void BM_NewDailyDeal(benchmark::State& state) {
    OpenLevels levels;
    if (!levels.ok) return state.SkipWithError("the level database did not open");
    auto& manager = levels::ManagerLevel::Instance();
    state.counters["rows"] = static_cast<double>(manager.GetAllLevelDailyData().size());
    int day = 0;
    for (auto _ : state) {
        std::optional<std::vector<int>> ids = manager.GetIndexDailyCardList(day);
        if (!ids) return state.SkipWithError("no deal");
        benchmark::DoNotOptimize(ids);
        day = (day + 1) % 365;
    }
}
BENCHMARK(BM_NewDailyDeal)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
