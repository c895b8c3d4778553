// Memory over a long session: the soak's random player plays N games headless through the whole
// app (every pop-up it reaches, the wand, undos, wins), and the process's resident memory is read
// after every game. Target: resident memory after the last game within 5 % of after game 10.
// Run: build/bench/bench_memory_soak [--games N]   (default 1000 games, seed 11)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/play_soak.h"

namespace {

int gGames = 1000;

// VmRSS or VmHWM of this process, in kB.
long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

double LoadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

class MemorySoak : public soaktest::PlaySoak {};

TEST_F(MemorySoak, ResidentMemoryStaysFlat) {
    engine::Log::SetEnabled(false);
    std::vector<long> rssAfterGame;  // [g]: after game g + 1
    const auto start = std::chrono::steady_clock::now();
    // The end of each frame sees the tally move on when a game has ended.
    auto& loop = engine::Loop::Instance();
    const auto hook = loop.AddHook(
        engine::LoopPhase::DeferredDestroy,
        [&] {
            while (static_cast<int>(rssAfterGame.size()) < tally.games) {
                rssAfterGame.push_back(StatusKb("VmRSS:"));
                const int g = static_cast<int>(rssAfterGame.size());
                if (g % 100 == 0) {
                    std::printf("after game %4d: RSS %.1f MB\n", g, rssAfterGame.back() / 1024.0);
                    std::fflush(stdout);
                }
            }
        },
        INT_MAX);
    Play(11, gGames, 300);
    loop.RemoveHook(hook);
    rssAfterGame.push_back(StatusKb("VmRSS:"));  // the last game's count moves on after its last frame
    engine::Log::SetEnabled(true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_GE(rssAfterGame.size(), 10u);
    const double at10 = rssAfterGame[9] / 1024.0;
    const double atEnd = rssAfterGame[std::min<size_t>(rssAfterGame.size(), gGames) - 1] / 1024.0;
    std::printf("%d games (%d wins, %d steps, %d pop-ups) in %.0f s, load %.1f\n", tally.games, tally.wins,
                tally.steps, tally.popups, seconds, LoadAverage());
    std::printf("RSS after game 10 %.1f MB, after game %d %.1f MB (%+.1f %%), peak %.1f MB\n", at10, gGames,
                atEnd, 100.0 * (atEnd - at10) / at10, StatusKb("VmHWM:") / 1024.0);
    EXPECT_LE(atEnd, at10 * 1.05);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--games") == 0) gGames = std::max(10, std::atoi(argv[i + 1]));
    return RUN_ALL_TESTS();
}
