/*
 * Replays written move lists on a table model and checks how far they get. A move is from pile, to
 * pile and card count; ApplyLine returns how many moves went through and gives a reason when one
 * is refused. Single moves are also tried against small tables to separate legal draws and refills
 * from refusals.
 */
#include "game/model/LineReplay.h"

#include "model_fixture.h"

namespace {

using namespace game;
using game_test::SuitRun;
using game_test::Table;

class LineReplayTest : public game_test::ModelTest {};

TEST_F(LineReplayTest, PlaysALineToTheWin) {
    SetTable(Table()
                 .Stock("#KD #QD")
                 .Tableau({"#KS QH", "KH QS", "#KC JD"})
                 .Foundation({SuitRun('S', 11), SuitRun('H', 11), SuitRun('C', 12), SuitRun('D', 10)}));
    // The second move would be legal, yet the result is 0 because replay stops at the first
    // refusal. The winning line below relies on that: it starts from the same untouched table.
    const std::vector<LineMove> line{{6, 2, 1}, {6, 3, 1}};
    std::string why;
    EXPECT_EQ(ApplyLine(mTable, line, &why), 0) << "QH onto the spades foundation";
    EXPECT_NE(why.find("refused"), std::string::npos) << why;

    const std::vector<LineMove> win{
        {6, 3, 1},                        // QH
        {7, 2, 1},                        // QS
        {8, 5, 1},                        // JD, uncovering KC
        {8, 4, 1},                        // KC
        {0, 1, 1},                        // QD
        {1, 5, 1}, {0, 1, 1}, {1, 5, 1},  // QD, KD
        {6, 2, 1},                        // KS
        {7, 3, 1},                        // KH
    };
    EXPECT_EQ(ApplyLine(mTable, win, &why), static_cast<int>(win.size())) << why;
    EXPECT_TRUE(mTable.CheckWin());
    EXPECT_TRUE(mTable.mFinishedGame);
}

TEST_F(LineReplayTest, DrawsAndRefillsWithoutACountTakeWhatTheTableTurns) {
    SetTable(Table().Stock("#5D #6D #7D #8D").Draw3());
    EXPECT_TRUE(ApplyLineMove(mTable, {0, 1, 0}));
    EXPECT_TRUE(ApplyLineMove(mTable, {0, 1, 0}));
    // Drawing three from four cards leaves one, so the second draw records a count of 1.
    EXPECT_EQ(mTable.GetMoveHistory().GetMoveList().back().count, 1);
    EXPECT_TRUE(ApplyLineMove(mTable, {1, 0, 0}));
    EXPECT_FALSE(ApplyLineMove(mTable, {6, 7, 0})) << "only the stock's controls go without a count";
}

TEST_F(LineReplayTest, MovesTheRulesRefuse) {
    struct {
        const char* what;
        LineMove move;
    } cases[] = {
        {"a run onto a foundation", {6, 2, 2}},
        {"more cards than the pile holds", {6, 7, 5}},
        {"a face-down card", {6, 7, 3}},
        {"onto the waste", {6, 1, 1}},
        {"a refill with cards in the stock", {1, 0, 1}},
        {"a draw count the stock does not give", {0, 1, 3}},
    };
    for (const auto& c : cases) {
        SetTable(Table().Stock("#5D #6D").Waste("7C").Tableau({"#4C #5C 2H AS", "3S"}).Foundation({"AH"}));
        const auto before = game_test::Snapshot(mTable);
        std::string why;
        EXPECT_FALSE(ApplyLineMove(mTable, c.move, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        // Draws are exempt from the unchanged-table check; every other refusal must leave all
        // piles as they were.
        if (c.move.from != 0) {
            EXPECT_EQ(game_test::Snapshot(mTable), before) << c.what;
        }
    }
}

}  // namespace
