// Hundreds of SIGKILLs over one data folder, spread over every screen (see kill_rounds.h). The
// seed and the number of rounds can be given as KLONDIKE_KILL_SEED and KLONDIKE_KILL_ROUNDS, so a
// failing round can be played again.
#include <cstdlib>

#include "e2e/kill_rounds.h"

namespace {

unsigned FromEnvironment(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

TEST(KillTest, HundredsOfKillsOnEveryScreenLoseNothing) {
    const unsigned seed = FromEnvironment("KLONDIKE_KILL_SEED", 20261224);
    const int rounds = static_cast<int>(FromEnvironment("KLONDIKE_KILL_ROUNDS", 350));
    killtest::Tally tally = killtest::KillRounds("kill_long", seed, rounds);
    EXPECT_EQ(tally.kills, rounds);
    // Each aimed screen is reached in its rounds (start-up and table kills also come from others).
    for (const char* screen :
         {"UILoadingScene", "table", "UIMenu", "UIWin", "UIDailyChallenge", "UIOption", "UITheme"})
        EXPECT_GE(tally.screens[screen], rounds / 14) << screen;
    EXPECT_GT(tally.resumed, 0);
    EXPECT_GT(tally.dealt, 0);
}

}  // namespace
