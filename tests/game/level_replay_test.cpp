// A sample of the delivered levels' winning lines, replayed through the table's own rules (the full
// set is in level_replay_long.cpp).
#include <gtest/gtest.h>

#include "level_lines.h"

namespace {

TEST(LevelReplayTest, SampleOfDeliveredLinesWinInBothModes) {
    const game_test::DeliveredLevels levels;
    ASSERT_GE(levels.rows.size(), 2667u + 373u);
    ASSERT_EQ(levels.solutions.size(), levels.rows.size());
    // The first classic rows, the first deal of a new install, the first daily rows, the last row.
    for (size_t row : {size_t{0}, size_t{1}, size_t{1000}, size_t{2666}, size_t{2667}, size_t{2668},
                       levels.rows.size() - 1}) {
        EXPECT_EQ(game_test::ReplayLevel(levels, row, false), "") << "row " << row << " draw one";
        EXPECT_EQ(game_test::ReplayLevel(levels, row, true), "") << "row " << row << " draw three";
    }
}

TEST(LevelReplayTest, DecodesTheLineTokens) {
    using game::LineMove;
    const auto moves = game_test::DecodeLevelLine("x312rc7296b61");
    ASSERT_TRUE(moves);
    const std::vector<LineMove> expected{{0, 1, 0}, {0, 1, 0},  {0, 1, 0},  {1, 2, 1},
                                         {1, 0, 0}, {12, 7, 2}, {9, 6, 11}, {6, 1, 1}};
    EXPECT_EQ(*moves, expected);
    EXPECT_FALSE(game_test::DecodeLevelLine("x"));
    EXPECT_FALSE(game_test::DecodeLevelLine("c7"));
    EXPECT_FALSE(game_test::DecodeLevelLine("1z"));
}

TEST(LevelReplayTest, ALineShortOfItsLastMoveIsNoWin) {
    game_test::DeliveredLevels levels;
    ASSERT_FALSE(levels.rows.empty());
    std::istringstream both(levels.solutions[0]);
    std::string one, three;
    both >> one >> three;
    ASSERT_GE(one.size(), 2u);
    // The last move of a winning line is a card onto a foundation: two pile digits.
    levels.solutions[0] = one.substr(0, one.size() - 2) + " " + three;
    EXPECT_EQ(game_test::ReplayLevel(levels, 0, false), "51 cards on the foundations");
    EXPECT_EQ(game_test::ReplayLevel(levels, 0, true), "");
}

}  // namespace
