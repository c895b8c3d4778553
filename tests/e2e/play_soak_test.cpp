// A short run of the random player: a few games through the whole app.
#include "e2e/play_soak.h"

namespace {

using soaktest::PlaySoak;

TEST_F(PlaySoak, RandomPlayThroughTheAppKeepsTheTableWholeAndTheCountersTrue) {
    Play(7, 8, 250);
    EXPECT_EQ(tally.games, 8);
}

}  // namespace
