// Every delivered level's winning lines, both draw modes, replayed through the table's own rules.
#include <gtest/gtest.h>

#include "level_lines.h"

namespace {

TEST(LevelReplayLongTest, EveryDeliveredLineWins) {
    const game_test::DeliveredLevels levels;
    ASSERT_GE(levels.rows.size(), 2667u + 373u);
    ASSERT_EQ(levels.solutions.size(), levels.rows.size());
    int failures = 0;
    for (size_t row = 0; row < levels.rows.size() && failures < 20; ++row) {
        for (bool draw3 : {false, true}) {
            const std::string why = game_test::ReplayLevel(levels, row, draw3);
            if (!why.empty()) ++failures;
            EXPECT_EQ(why, "") << "row " << row << (draw3 ? " draw three" : " draw one");
        }
    }
}

}  // namespace
