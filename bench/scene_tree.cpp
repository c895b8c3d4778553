// The scene's own cost per frame, without pixels: behaviours' phases, tweens and the draw pass over
// a table-sized tree (60 cards of two images, 20 rich texts, 4 particle emitters) into the null
// renderer, and hit-testing a tap. Run: build/bench_scene_tree
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;

// Each benchmark builds its own table before its timing loop, so set-up stays out of the figures.
// The run context and the renderer are members, so both exist before the constructor body touches
// the scene.
struct Table {
    RunContext run;
    NullRenderer renderer{1080, 1920};

    Table() {
        Log::SetEnabled(false);
        Screen::Instance().SetSize(1080, 1920);
        // The scene renderer is handed the address of a member, so a table has to stay where it
        // was built while frames are stepped.
        SceneRenderer::Instance().SetRenderer(&renderer);
        Node* table = Scene::Instance().Root()->AddChild("Table");
        table->Stretch();
        for (int i = 0; i < 60; ++i) {
            Node* card = table->AddChild("Card" + std::to_string(i));
            // Seven columns from x -300 to 300, with rows 52 apart going down. Card 59 has column
            // 3 and row 8, which gives x 0 and y -16. Cards are 130 high, so the rows overlap.
            card->SetAnchoredPosition({-300.0f + (i % 7) * 100, 400.0f - (i / 7) * 52});
            card->SetSizeDelta({90, 130});
            Node* front = card->AddChild("Front");
            front->Stretch();
            front->AddComponent<Image>();
            Node* back = card->AddChild("Back");
            back->Stretch();
            back->AddComponent<Image>();
            // Indices 0, 3, up to 57 keep their back active, 20 of the 60; the other backs stay in
            // the tree as inactive nodes.
            back->SetActive(i % 3 == 0);
        }
        for (int i = 0; i < 20; ++i) {
            Node* label = table->AddChild("Label" + std::to_string(i));
            label->SetAnchoredPosition({0, -500.0f + i * 20});
            label->SetSizeDelta({400, 40});
            label->AddComponent<Text>()->SetText("Score <size=40><color=#ffcc00>" + std::to_string(i * 10) +
                                                 "</color></size>");
        }
        for (int i = 0; i < 4; ++i) {
            Node* fx = table->AddChild("Fx" + std::to_string(i));
            auto* e = fx->AddComponent<ParticleEmitter>();
            e->SetRate(60);
            e->SetDuration(0);
            // Fixed seeds 1 to 4 give each emitter its own seed and the same one on every run.
            e->SetSeed(i + 1);
            e->Play();
        }
        // 120 steps of 1/60 s are two seconds of scene time.
        for (int i = 0; i < 120; ++i) Loop::Instance().Step(1.0 / 60);  // emitters reach their steady state
    }
    ~Table() { Log::SetEnabled(true); }
};

void BM_SceneFrame(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        Loop::Instance().Step(1.0 / 60);
        benchmark::DoNotOptimize(table.renderer.Calls().size());
    }
    state.counters["draws"] = static_cast<double>(table.renderer.Calls().size());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Table table;
    float x = 0;
    for (auto _ : state) {
        // Sweeps the tap across the row at y 900: 37, 74, up to 703, then back to 10 and on to
        // 713, so successive casts land on different points.
        x = x > 700 ? 10 : x + 37;
        benchmark::DoNotOptimize(Input::Raycast({x, 900}));
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_TapThroughInput(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        // Press and release share one point, and no loop step runs between them, so the timing
        // holds just the two inject calls.
        Input::Instance().InjectPointerDown({360, 1000}, PointerSpace::Canvas);
        Input::Instance().InjectPointerUp({360, 1000}, PointerSpace::Canvas);
    }
}
BENCHMARK(BM_TapThroughInput)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
