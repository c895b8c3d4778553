// The game screen's cost per frame while the table animates: a whole deal (28 flights, 7 flips,
// the stock laid out) stepped to rest at 60 fps, headless (no drawing). Target: well under 1 ms a
// frame, so the table leaves the frame budget to drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Templates.h"
#include "game/GameTemplates.h"
#include "game/ManagerSprite.h"
#include "game/UIGame.h"
#include "game_screen_world.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"

namespace {

void BM_TableDealFrames(benchmark::State& state) {
    GameScreenWorld world("klondike-bench-table");
    auto* ui = engine::Templates::Instance().Instantiate<game::UIGame>(game::UIGame::TEMPLATE,
                                                                       engine::Scene::Instance().Root());
    if (!ui) {
        state.SkipWithError("the game screen template did not build");
        return;
    }
    ui->InitWidgets();
    std::vector<int> ids(52);
    for (int i = 0; i < 52; ++i) ids[i] = (i * 7) % 52;
    ui->mLevelSource = [&ids](bool, int) -> std::optional<std::vector<int>> { return ids; };
    ui->GetNode()->SetActive(true);
    constexpr int FRAMES = 90;  // the deal and its flips end after 1.35 s
    auto& loop = engine::Loop::Instance();
    for (auto _ : state) {
        ui->StartNewGame();
        for (int f = 0; f < FRAMES; ++f) loop.Step(1.0 / 60);
    }
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAMES,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TableDealFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
