// Solver on seeded random deals, draw one and draw three, in one process. Prints, per mode, the
// share of deals won, proven unwinnable and undecided, the median, 90th, 99th percentile and worst
// time per deal, and the process's peak memory.
//   build/bench/bench_solver [deals=1000] [seed=20261222] [seconds per deal=10]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "solver/Deals.h"
#include "solver/Solver.h"

namespace {

struct Row {
    int won = 0, lost = 0, open = 0;
    std::vector<double> ms;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * (v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    int deals = argc > 1 ? std::atoi(argv[1]) : 1000;
    uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261222;
    double seconds = argc > 3 ? std::atof(argv[3]) : 10.0;

    klondike_solver::Limits limits;
    limits.maxNodes = UINT64_MAX;
    limits.maxSeconds = seconds;
    Row rows[2];
    klondike_solver::Random random(seed);
    for (int d = 0; d < deals; ++d) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        for (int mode = 0; mode < 2; ++mode) {
            auto start = std::chrono::steady_clock::now();
            klondike_solver::Result result = klondike_solver::Solve(deal, mode == 0 ? 1 : 3, limits);
            std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            Row& row = rows[mode];
            row.ms.push_back(spent.count());
            if (result.outcome == klondike_solver::Outcome::Won) ++row.won;
            if (result.outcome == klondike_solver::Outcome::Unwinnable) ++row.lost;
            if (result.outcome == klondike_solver::Outcome::Undecided) ++row.open;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d deals, seed %llu, %.0f s limit per deal\n", deals, static_cast<unsigned long long>(seed),
                seconds);
    std::printf("%-10s %8s %12s %10s %10s %10s %10s %10s\n", "mode", "won", "unwinnable", "undecided",
                "median ms", "p90 ms", "p99 ms", "worst ms");
    for (int mode = 0; mode < 2; ++mode) {
        const Row& row = rows[mode];
        double n = row.ms.size();
        std::printf("%-10s %7.1f%% %11.1f%% %9.1f%% %10.2f %10.2f %10.1f %10.1f\n",
                    mode == 0 ? "draw one" : "draw three", 100.0 * row.won / n, 100.0 * row.lost / n,
                    100.0 * row.open / n, Percentile(row.ms, 0.5), Percentile(row.ms, 0.9),
                    Percentile(row.ms, 0.99), *std::max_element(row.ms.begin(), row.ms.end()));
    }
    std::printf("peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
