// A short run of the kill rounds (see kill_rounds.h): one kill on each screen.
#include "e2e/kill_rounds.h"

namespace {

TEST(KillTest, AKillOnEachScreenLosesNothing) {
    const int rounds = static_cast<int>(std::size(killtest::kAims));
    const killtest::Tally tally = killtest::KillRounds("kill_short", 7, rounds);
    EXPECT_EQ(tally.kills, rounds);
    // The seed's kill frames land on the loading screen, the table and each of the five dialogs.
    EXPECT_EQ(tally.screens.size(), std::size(killtest::kAims)) << "a screen was missed";
}

}  // namespace
