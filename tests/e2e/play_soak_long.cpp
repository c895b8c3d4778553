// The random player's long run: KLONDIKE_SOAK_GAMES games (default 100) from KLONDIKE_SOAK_SEED.
#include <cstdio>
#include <cstdlib>

#include "e2e/play_soak.h"

namespace {

using soaktest::PlaySoak;

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

TEST_F(PlaySoak, ManyRandomGamesThroughTheApp) {
    const int games = EnvInt("KLONDIKE_SOAK_GAMES", 100);
    const unsigned seed = static_cast<unsigned>(EnvInt("KLONDIKE_SOAK_SEED", 1));
    Play(seed, games, 400);
    std::printf("games %d wins %d steps %d pop-ups %d\n", tally.games, tally.wins, tally.steps, tally.popups);
    EXPECT_EQ(tally.games, games);
}

}  // namespace
