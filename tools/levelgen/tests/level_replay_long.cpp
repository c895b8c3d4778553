// Every delivered deal, won in both draw modes by its stored line.
#include "LevelReplay.h"

namespace {

TEST(DeliveredLevelsLong, EveryRowIsWonInBothDrawModes) {
    levelgen_test::DeliveredLevels levels;
    ASSERT_EQ(levels.rows.size(), levels.solutions.size());
    ASSERT_GE(levels.rows.size(), 2667u + 373u);
    for (size_t i = 0; i < levels.rows.size(); ++i) levelgen_test::ExpectRowWon(levels, i);
}

}  // namespace
