// One frame of the engine's runtime core under load: 10,000 running tweens (Vec3 moves on 1,000
// owners, looping so they never finish) and 1,000 routines waiting on timers, a few of which come
// due every frame. Target: under 2 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Tweens.h"

namespace {

struct Body : engine::Owner {
    engine::Vec3 pos;
};

engine::Routine Pulse(int& counter, double period) {
    for (;;) {
        co_await engine::Wait::Seconds(period);
        ++counter;
    }
}

void BM_EngineFrame(benchmark::State& state) {
    const int tweens = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    engine::RunContext run;
    auto& loop = engine::Loop::Current();
    std::vector<std::unique_ptr<Body>> bodies;
    for (int i = 0; i < 1000; ++i) bodies.push_back(std::make_unique<Body>());
    for (int i = 0; i < tweens; ++i) {
        Body& b = *bodies[i % bodies.size()];
        engine::Tweens::To<engine::Vec3>(
            b, [&b] { return b.pos; }, [&b](const engine::Vec3& v) { b.pos = v; },
            engine::Vec3{float(i % 700), float(i % 1200), 0}, 0.5 + (i % 10) * 0.1)
            ->SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::OutQuad);
    }
    int resumes = 0;
    for (int i = 0; i < routines; ++i) {
        loop.Routines().Start(*bodies[i % bodies.size()], Pulse(resumes, 1.0 + (i % 50) * 0.1));
    }
    loop.RunFrames(2);
    for (auto _ : state) {
        loop.Step(1.0 / 60);
    }
    benchmark::DoNotOptimize(resumes);
    state.counters["tweens"] = loop.Tweens().Count();
    state.counters["routines"] = loop.Routines().Count();
}

BENCHMARK(BM_EngineFrame)->Args({10'000, 1'000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
