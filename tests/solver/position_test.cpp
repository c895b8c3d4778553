// Positions in play: the solver reads the game's 13 piles, and a line it finds from the middle of a
// game carries on from there to a win; piles no deal can reach are refused with the reason.
#include <gtest/gtest.h>

#include "solver/Deals.h"
#include "solver/Solver.h"
#include "support/MoveChecker.h"

namespace {

using klondike_solver::Outcome;
using klondike_solver::Piles;

Piles PilesOf(const levelgen_test::MoveChecker& table) {
    Piles piles;
    for (int p = 0; p < 13; ++p) {
        for (const auto& card : table.Pile(p)) piles[p].push_back({card.card, card.up});
    }
    return piles;
}

std::string Play(levelgen_test::MoveChecker& table, const std::vector<klondike_solver::Move>& moves,
                 size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        std::string why;
        if (!table.Apply(moves[i].from, moves[i].to, moves[i].count, why))
            return std::to_string(i) + ": " + why;
    }
    return "";
}

// Stops part-way along a won deal's line (with cards in the waste, on the foundations and turned
// over), asks the solver from there and plays its answer on to the end.
TEST(SolverPosition, LinesFromTheMiddleOfAGameWin) {
    klondike_solver::Random random(5);
    int checked[2] = {0, 0};
    for (int i = 0; i < 12; ++i) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        for (int draw : {1, 3}) {
            klondike_solver::Result whole = klondike_solver::Solve(deal, draw, {300'000, 0});
            if (whole.outcome != Outcome::Won) continue;
            for (size_t stop : {whole.moves.size() / 5, whole.moves.size() / 2}) {
                levelgen_test::MoveChecker table(std::vector<int>(deal.begin(), deal.end()), draw);
                ASSERT_EQ(Play(table, whole.moves, 0, stop), "");
                klondike_solver::Result rest =
                    klondike_solver::SolvePosition(PilesOf(table), draw, {300'000, 0});
                ASSERT_EQ(rest.outcome, Outcome::Won)
                    << "deal " << i << " draw " << draw << " after " << stop;
                EXPECT_EQ(Play(table, rest.moves, 0, rest.moves.size()), "")
                    << "deal " << i << " draw " << draw;
                EXPECT_TRUE(table.AllOnFoundations());
            }
            ++checked[draw == 3];
        }
    }
    EXPECT_GE(checked[0], 6);
    EXPECT_GE(checked[1], 4);
}

TEST(SolverPosition, TheDealtPositionGetsTheDealsAnswer) {
    klondike_solver::Random random(8);
    for (int i = 0; i < 6; ++i) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        levelgen_test::MoveChecker table(std::vector<int>(deal.begin(), deal.end()), 3);
        klondike_solver::Result a = klondike_solver::Solve(deal, 3, {100'000, 0});
        klondike_solver::Result b = klondike_solver::SolvePosition(PilesOf(table), 3, {100'000, 0});
        EXPECT_EQ(a.outcome, b.outcome) << i;
        EXPECT_EQ(a.nodes, b.nodes) << i;
        EXPECT_EQ(a.moves, b.moves) << i;
    }
}

TEST(SolverPosition, RefusesPilesNoDealReaches) {
    std::array<int, 52> deal{};
    for (int i = 0; i < 52; ++i) deal[i] = i;
    levelgen_test::MoveChecker table(std::vector<int>(deal.begin(), deal.end()), 1);
    const Piles dealt = PilesOf(table);  // pile 12 ends 21..27 with 27 (the Two of clubs) face up
    struct Case {
        const char* what;
        void (*spoil)(Piles&);
        const char* reason;
    };
    const Case cases[] = {
        {"a card twice", [](Piles& p) { p[0].back().id = 0; }, "AS twice"},
        {"51 cards", [](Piles& p) { p[0].pop_back(); }, "51 cards, not 52"},
        {"no such id", [](Piles& p) { p[0].back().id = 52; }, "no card has id 52"},
        {"foundation out of order",
         [](Piles& p) {
             p[2].push_back(p[6].back());  // the Ace of spades
             p[2].push_back(p[0].back());  // and not its Two
             p[6].clear();
             p[0].pop_back();
         },
         "foundation 2 is not one suit from its Ace up"},
        {"face down on face up",
         [](Piles& p) {
             p[12].push_back({p[0].back().id, false}), p[0].pop_back();
         },
         "tableau pile 12 has a face-down card on a face-up one"},
        {"run out of sequence",
         [](Piles& p) {
             p[12].push_back({p[0].back().id, true}), p[0].pop_back();
         },
         "tableau pile 12 has KD on 2C"},
    };
    for (const Case& c : cases) {
        Piles piles = dealt;
        c.spoil(piles);
        klondike_solver::State state;
        std::array<int8_t, 4> suits;
        EXPECT_EQ(klondike_solver::PositionOf(piles, state, suits), c.reason) << c.what;
        klondike_solver::Result result = klondike_solver::SolvePosition(piles, 1);
        EXPECT_EQ(result.outcome, Outcome::Undecided) << c.what;
        EXPECT_EQ(result.nodes, 0u) << c.what;
    }
}

}  // namespace
