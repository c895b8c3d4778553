// The table model's cost per action: a deal, then seeded random taps, draws, drags and undos, as a
// replay or a soak bot drives it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "game/model/TableModel.h"

namespace {

// The generator has a fixed seed and lives outside the timed loop, so each run replays one
// sequence of deals and actions while successive iterations get different ones. An iteration times
// the shuffle, the deal, 500 steps and one hint together.
void BM_DealAndPlay(benchmark::State& state) {
    std::mt19937 rng(42);
    std::vector<int> ids(game::CARD_COUNT);
    std::iota(ids.begin(), ids.end(), 0);
    game::TableModel table;
    int64_t actions = 0;
    for (auto _ : state) {
        std::shuffle(ids.begin(), ids.end(), rng);
        table.StartNewGame(ids, actions % 2 == 0);
        for (int step = 0; step < 500; ++step, ++actions) {
            // Of ten equally likely values, 0 undoes, 1 goes to the stock and 2 to 9 tap a random
            // card.
            const int pick = rng() % 10;
            if (pick == 0) {
                table.Undo();
            } else if (pick == 1) {
                if (!table.TapStock().Applied()) table.ResetDeckCard();
            } else {
                const int slot = rng() % game::SLOT_COUNT;
                const int count = table.GetSlotByUC(slot).Count();
                // An empty slot has no index to draw, and rng() % 0 would be undefined; the step
                // still counts as an action.
                if (count > 0) benchmark::DoNotOptimize(table.TapCard(slot, rng() % count));
            }
        }
        benchmark::DoNotOptimize(table.Hint());
    }
    state.SetItemsProcessed(actions);
}
BENCHMARK(BM_DealAndPlay);

void BM_Hint(benchmark::State& state) {
    std::vector<int> ids(game::CARD_COUNT);
    std::iota(ids.begin(), ids.end(), 0);
    game::TableModel table;
    table.StartNewGame(ids, false);
    for (auto _ : state) benchmark::DoNotOptimize(table.Hint());
}
BENCHMARK(BM_Hint);

}  // namespace

BENCHMARK_MAIN();
