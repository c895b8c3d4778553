// Frame cost during play: the random player of the soak (taps, drags, undos, hints, the wand,
// pop-ups) on the whole app at 720 x 1280, every frame timed twice: the update alone (the loop's
// step without drawing) and the draw of the same scene into a GLES2 renderer on SDL's headless
// `offscreen` video driver, and again into the software renderer, each draw ending with a
// one-pixel read-back so queued GPU work is inside the timing. Targets: update under 0.5 ms median,
// GLES2 frame under 8 ms median.
// Run: build/bench/bench_game_frames [--games N]   (default 2 games, seed 7)
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "e2e/play_soak.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/SceneRenderer.h"
#include "scene_draw.h"

namespace {

using Clock = std::chrono::steady_clock;
int gGames = 2;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Spread {
    double median = 0, p90 = 0, p99 = 0, worst = 0;
};
Spread SpreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    auto at = [&v](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))]; };
    return {at(0.5), at(0.9), at(0.99), v.back()};
}

double LoadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

class GameFrames : public soaktest::PlaySoak {
  protected:
    // Times each frame: from its input phase to its render hook, plus what runs after the render
    // phase, is the update; the render hook's draws are timed apart.
    void Measure(const std::vector<engine::SdlRenderer*>& renderers) {
        auto& loop = engine::Loop::Instance();
        Clock::time_point frameStart, renderStart, renderEnd;
        std::vector<double> draw(renderers.size());
        const auto first = loop.AddHook(
            engine::LoopPhase::Input, [&] { frameStart = Clock::now(); }, INT_MIN);
        // Only frames of play count: the loading bar and the first deal are not play.
        auto playing = [this] { return control && ui() && ui()->isPlayingGame; };
        const auto render = loop.AddHook(engine::LoopPhase::Render, [&] {
            renderStart = Clock::now();
            for (size_t i = 0; i < renderers.size() && playing(); ++i) {
                const auto t0 = Clock::now();
                DrawSceneAndWait(*renderers[i]);
                draw[i] = Ms(Clock::now() - t0);
            }
            renderEnd = Clock::now();
        });
        const auto last = loop.AddHook(
            engine::LoopPhase::DeferredDestroy,
            [&] {
                if (!playing()) return;
                update.push_back(Ms(renderStart - frameStart) + Ms(Clock::now() - renderEnd));
                for (size_t i = 0; i < renderers.size(); ++i) draws[i].push_back(draw[i]);
            },
            INT_MAX);
        draws.assign(renderers.size(), {});
        Play(7, gGames, 200);
        loop.RemoveHook(first);
        loop.RemoveHook(render);
        loop.RemoveHook(last);
    }

    std::vector<double> update;
    std::vector<std::vector<double>> draws;
};

TEST_F(GameFrames, UpdateAndDrawDuringPlay) {
    engine::Log::SetEnabled(false);
    SetScreen(720, 1280);
    const char* fonts = KLONDIKE_ASSETS_DIR "/Fonts";
    // The headless GL path: SDL's offscreen driver with EGL, if this SDL has it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "opengles2", 1);
    engine::WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    options.resizable = false;
    std::unique_ptr<engine::SdlRenderer> gles = engine::SdlRenderer::CreateWindowed(options, fonts);
    std::string glesName = gles ? gles->DriverName() : "none";
    if (gles && glesName != "opengles2") gles.reset();
    std::unique_ptr<engine::SdlRenderer> software = engine::SdlRenderer::CreateSoftware(720, 1280, fonts);
    ASSERT_NE(software, nullptr);
    std::vector<engine::SdlRenderer*> renderers;
    std::vector<std::string> names;
    if (gles) {
        renderers.push_back(gles.get());
        names.push_back("GLES2 (offscreen driver, " + std::string(SDL_GetCurrentVideoDriver()) + ")");
    }
    renderers.push_back(software.get());
    names.push_back("software renderer");
    Measure(renderers);
    engine::Log::SetEnabled(true);
    std::printf("%d games, %d wins, %d steps, %zu frames at 720 x 1280, load %.1f\n", tally.games, tally.wins,
                tally.steps, update.size(), LoadAverage());
    auto line = [](const std::string& what, const Spread& s) {
        std::printf("  %-44s median %6.3f ms  p90 %6.3f  p99 %6.3f  worst %7.3f\n", what.c_str(), s.median,
                    s.p90, s.p99, s.worst);
    };
    line("update alone", SpreadOf(update));
    for (size_t i = 0; i < renderers.size(); ++i) line("draw: " + names[i], SpreadOf(draws[i]));
    if (!gles) std::printf("  no GLES2 renderer on SDL's offscreen driver here (got %s)\n", glesName.c_str());
    EXPECT_GT(update.size(), 0u);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--games") == 0) gGames = std::max(1, std::atoi(argv[i + 1]));
    return RUN_ALL_TESTS();
}
