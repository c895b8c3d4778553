// The random player's long run: KLONDIKE_SOAK_GAMES games (default 100) from KLONDIKE_SOAK_SEED,
// every KLONDIKE_SOAK_WIN_EVERY-th (default 4) played to the win.
#include <cstdio>
#include <cstdlib>

#include "e2e/play_soak.h"

namespace {

using soaktest::PlaySoak;

// An unset or empty variable gives the fallback, but text that is not a number goes through atoi
// and reads as 0.
int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

TEST_F(PlaySoak, ManyRandomGamesThroughTheApp) {
    const int games = EnvInt("KLONDIKE_SOAK_GAMES", 100);
    const unsigned seed = static_cast<unsigned>(EnvInt("KLONDIKE_SOAK_SEED", 1));
    const int winEvery = EnvInt("KLONDIKE_SOAK_WIN_EVERY", 4);
    Play(seed, games, 400, winEvery);
    std::printf("games %d wins %d (on a line %d) steps %d pop-ups %d undos %d wand moves %d\n", tally.games,
                tally.wins, tally.linesWon, tally.steps, tally.popups, tally.undos, tally.wandMoves);
    EXPECT_EQ(tally.games, games);
    // A short run may pass without a line won: at the default of 4 the check needs 16 games.
    // Without the first test, a zero winEvery would demand a win from any run.
    if (winEvery > 0 && games >= 4 * winEvery) {
        EXPECT_GT(tally.linesWon, 0);
    }
}

}  // namespace
