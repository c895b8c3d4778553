// Level file texts, the delivered lines (a sample; the long tests replay all), and the move checker
// itself, which must refuse what the rules refuse.
#include <algorithm>
#include <numeric>

#include "LevelReplay.h"
#include "solver/Deals.h"
#include "solver/Solver.h"

namespace {

using levelgen_test::MoveChecker;

// Writer and reader are separate code, so the round trip catches either one changing its suit or
// pile order alone; the fixed seed repeats the same 20 deals.
TEST(LevelFiles, RowTextGivesTheDealBackThroughTheGamesReader) {
    klondike_solver::Random random(5);
    for (int i = 0; i < 20; ++i) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        std::vector<int> back = levels::SplitLineToListInt(levelgen::FormatRow(deal));
        EXPECT_EQ(back, std::vector<int>(deal.begin(), deal.end()));
    }
}

TEST(LevelFiles, LinesSurviveEncodingWithTheirCounts) {
    // These moves touch every token shape and encode as "x2r16c6c622bx1": the first two draws
    // merge, the refill is "r", and only the move from pile 12 to 6 carries a count digit, 'c' for
    // 12.
    std::vector<klondike_solver::Move> moves = {{0, 1, 3},   {0, 1, 3}, {1, 0, 24}, {1, 6, 1},
                                                {12, 6, 12}, {6, 2, 1}, {2, 11, 1}, {0, 1, 1}};
    auto decoded = levelgen::DecodeLine(levelgen::EncodeLine(moves));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        const auto& d = (*decoded)[i];
        bool implied = (moves[i].from == 0 && moves[i].to == 1) || (moves[i].from == 1 && moves[i].to == 0);
        EXPECT_EQ(d.from, moves[i].from);
        EXPECT_EQ(d.to, moves[i].to);
        EXPECT_EQ(d.count, implied ? 0 : moves[i].count) << i;
    }
    // These lack, in turn, a target pile, a run digit and a valid pile, as 'd' is 13 and piles end
    // at 12.
    EXPECT_FALSE(levelgen::DecodeLine("6"));
    EXPECT_FALSE(levelgen::DecodeLine("x"));
    EXPECT_FALSE(levelgen::DecodeLine("6d"));
}

TEST(DeliveredLevels, SampleOfRowsIsWonInBothDrawModes) {
    levelgen_test::DeliveredLevels levels;
    // Rows and solutions are paired by index, so unequal counts would match deals with the wrong
    // lines.
    ASSERT_EQ(levels.rows.size(), levels.solutions.size());
    ASSERT_GE(levels.rows.size(), 2667u + 373u);
    // The daily table starts at row 2667, so 2665 to 2668 cover both sides of that border.
    for (size_t i : {size_t(0), size_t(1), size_t(2665), size_t(2666), size_t(2667), size_t(2668),
                     levels.rows.size() - 1}) {
        levelgen_test::ExpectRowWon(levels, i);
    }
}

// A deal in id order: tableau 1 is the spade Ace, the stock's top is the diamond King.
std::vector<int> Ordered() {
    std::vector<int> deal(52);
    std::iota(deal.begin(), deal.end(), 0);
    return deal;
}

TEST(MoveChecker, RefusesWhatTheRulesRefuse) {
    // Each move is {from, to, count}; those in `before` have to succeed, so a failure there is not
    // mistaken for the refusal under test.
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> before;
        std::array<int, 3> move;
    };
    // Ordered deal, face-up tops: As (pile 6), 3s, 6s, Ts, 2h, 8h, 2c (pile 12); stock top Kd.
    const Case cases[] = {
        {"a face-down card", {}, {7, 9, 2}},
        {"a foundation takes only the next card of its suit", {{6, 2, 1}}, {12, 2, 1}},
        {"the waste takes nothing", {}, {6, 1, 1}},
        {"a draw of another count than the table's", {}, {0, 1, 2}},
        {"a refill while the stock has cards", {{0, 1, 0}}, {1, 0, 0}},
        {"a non-King to an empty pile", {{6, 2, 1}}, {7, 6, 1}},
        {"a card onto the same colour", {}, {10, 11, 1}},
        {"a foundation card that is not there", {}, {3, 6, 1}},
    };
    for (const Case& c : cases) {
        MoveChecker table(Ordered(), 3);
        std::string why;
        for (const auto& m : c.before)
            ASSERT_TRUE(table.Apply(m[0], m[1], m[2], why)) << c.what << ": " << why;
        EXPECT_FALSE(table.Apply(c.move[0], c.move[1], c.move[2], why)) << c.what;
    }
}

TEST(MoveChecker, DrawThreeTurnsTheStockTopLowestAndRefillKeepsTheOrder) {
    MoveChecker table(Ordered(), 3);
    std::string why;
    ASSERT_TRUE(table.Apply(0, 1, 0, why)) << why;
    EXPECT_EQ(table.Top(1), 49);  // Kd, Qd, Jd: the Jack ends on top
    // With the first draw this makes 8 x 3 = 24 cards, which empties the stock, so the next draw
    // is refused and the refill allowed.
    for (int i = 1; i < 8; ++i) ASSERT_TRUE(table.Apply(0, 1, 3, why)) << why;
    EXPECT_FALSE(table.Apply(0, 1, 0, why));
    ASSERT_TRUE(table.Apply(1, 0, 0, why)) << why;
    // The Kd is on top again, so the next draw turns the same three cards.
    EXPECT_EQ(table.Top(0), 51);
    ASSERT_TRUE(table.Apply(0, 1, 0, why)) << why;
    EXPECT_EQ(table.Top(1), 49);
}

}  // namespace
