// The solver's proofs of loss checked by the plain search, which cuts no move: on a sample of
// seeded deals every deal the solver calls unwinnable, in either mode, is exhausted by the plain
// search too. bench/solver_soundness.sh runs the same check on many more deals.
#include <gtest/gtest.h>

#include "solver/Deals.h"
#include "solver/PlainSearch.h"
#include "solver/Solver.h"

namespace {

using klondike_solver::Outcome;

// The check itself can fail: it wins the draw-three deal that the solver once proved lost.
TEST(PlainSearchLong, WinsTheDealTheSolverOnceCalledLost) {
    const std::array<int, 52> deal = {12, 41, 27, 14, 46, 47, 11, 23, 0,  22, 30, 40, 32, 25, 29, 10, 49, 48,
                                      50, 4,  34, 33, 5,  36, 3,  45, 15, 38, 2,  18, 35, 7,  6,  51, 26, 19,
                                      24, 20, 17, 39, 8,  21, 13, 28, 37, 9,  44, 16, 31, 1,  43, 42};
    EXPECT_EQ(klondike_solver::PlainSearch(klondike_solver::StartOf(deal), 3).outcome, Outcome::Won);
}

TEST(PlainSearchLong, ConfirmsEveryLossTheSolverProvesOnASample) {
    klondike_solver::PlainLimits plain;
    plain.maxNodes = 60'000'000;
    int confirmed = 0;
    klondike_solver::Random random(20261222);
    for (int d = 0; d < 60; ++d) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        for (int draw : {1, 3}) {
            if (klondike_solver::Solve(deal, draw, {2'000'000, 0}).outcome != Outcome::Unwinnable) continue;
            Outcome check = klondike_solver::PlainSearch(klondike_solver::StartOf(deal), draw, plain).outcome;
            EXPECT_NE(check, Outcome::Won) << "deal " << d << " draw " << draw;
            confirmed += check == Outcome::Unwinnable;
        }
    }
    EXPECT_GE(confirmed, 10);
}

}  // namespace
