// Checks the solver's proofs of loss: every seeded deal it calls unwinnable, in either draw mode, is
// searched again by the plain search, which cuts no move. Prints one line per such deal: confirmed
// (the plain search exhausts it too), FAULT (the plain search wins it) or open (the plain search ran
// out of time or memory first), then the totals. bench/solver_soundness.sh runs slices in parallel.
//   build/bench/bench_solver_soundness [first=0] [count=300] [seed=20261222] [solver s=10] [plain s=120]
//                                      [solver threads=1]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "solver/Deals.h"
#include "solver/PlainSearch.h"
#include "solver/Solver.h"

int main(int argc, char** argv) {
    int first = argc > 1 ? std::atoi(argv[1]) : 0;
    int count = argc > 2 ? std::atoi(argv[2]) : 300;
    uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261222;
    double solverSeconds = argc > 4 ? std::atof(argv[4]) : 10;
    double plainSeconds = argc > 5 ? std::atof(argv[5]) : 120;
    unsigned threads = argc > 6 ? static_cast<unsigned>(std::max(1, std::atoi(argv[6]))) : 1;

    klondike_solver::Limits limits;
    limits.maxNodes = UINT64_MAX;
    limits.maxSeconds = solverSeconds;
    limits.threads = threads;
    klondike_solver::PlainLimits plain;
    plain.maxSeconds = plainSeconds;
    plain.maxSlots = size_t(1) << 25;
    int confirmed = 0, faults = 0, open = 0;
    klondike_solver::Random random(seed);
    for (int d = 0; d < first + count; ++d) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        if (d < first) continue;
        for (int draw : {1, 3}) {
            if (klondike_solver::Solve(deal, draw, limits).outcome != klondike_solver::Outcome::Unwinnable)
                continue;
            auto start = std::chrono::steady_clock::now();
            klondike_solver::PlainResult check =
                klondike_solver::PlainSearch(klondike_solver::StartOf(deal), draw, plain);
            std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            const char* verdict = check.outcome == klondike_solver::Outcome::Unwinnable ? "confirmed"
                                  : check.outcome == klondike_solver::Outcome::Won      ? "FAULT"
                                                                                        : "open";
            confirmed += check.outcome == klondike_solver::Outcome::Unwinnable;
            faults += check.outcome == klondike_solver::Outcome::Won;
            open += check.outcome == klondike_solver::Outcome::Undecided;
            std::printf("deal %d draw %d: %s, %llu positions, %.1f s\n", d, draw, verdict,
                        static_cast<unsigned long long>(check.nodes), spent.count());
            std::fflush(stdout);
        }
    }
    std::printf("total: %d confirmed, %d FAULT, %d open\n", confirmed, faults, open);
    return faults > 0 ? 1 : 0;
}
