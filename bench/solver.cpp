// Solver on seeded random deals, draw one and draw three, in one process. Prints, per mode, the
// share of deals won, proven unwinnable and undecided, the median, 90th, 99th percentile and worst
// time per deal, and the process's peak memory.
//   build/bench/bench_solver [deals=1000] [seed=20261222] [seconds per deal=10] [--each] [--only FILE]
//                            [--threads N] [--table-mb N]
// --each also prints a line per deal and mode (index, draw, outcome, ms, positions), so that the
// slow deals can be picked out; --only runs just the deals of FILE, a line each: the deal's index
// and, optionally, the draw (1 or 3) to run it in (both when left out); --threads N lets each search
// use N threads (default 1); --table-mb N lets the tables of seen positions reach N MB together
// instead of the solver's own budget, to see what a deal would take with more.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "solver/Deals.h"
#include "solver/Solver.h"

namespace {

struct Row {
    int won = 0, lost = 0, open = 0;
    std::vector<double> ms;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * (v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

const char* Word(klondike_solver::Outcome outcome) {
    if (outcome == klondike_solver::Outcome::Won) return "won";
    if (outcome == klondike_solver::Outcome::Unwinnable) return "unwinnable";
    return "undecided";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> numbers;
    bool each = false;
    std::string only;
    unsigned threads = 1;
    size_t tableBytes = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--each") == 0) {
            each = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (std::strcmp(argv[i], "--table-mb") == 0 && i + 1 < argc) {
            tableBytes = std::strtoull(argv[++i], nullptr, 10) << 20;
        } else {
            numbers.push_back(argv[i]);
        }
    }
    int deals = numbers.size() > 0 ? std::atoi(numbers[0].c_str()) : 1000;
    uint64_t seed = numbers.size() > 1 ? std::strtoull(numbers[1].c_str(), nullptr, 10) : 20261222;
    double seconds = numbers.size() > 2 ? std::atof(numbers[2].c_str()) : 10.0;

    // Which modes to run each deal in: bit 0 draw one, bit 1 draw three.
    std::map<int, int> chosen;
    if (!only.empty()) {
        std::ifstream in(only);
        if (!in) {
            std::fprintf(stderr, "bench_solver: cannot read %s\n", only.c_str());
            return 2;
        }
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            int index = -1, draw = 0;
            if (!(words >> index)) continue;
            words >> draw;
            chosen[index] |= draw == 1 ? 1 : draw == 3 ? 2 : 3;
        }
    }

    klondike_solver::Limits limits;
    limits.maxNodes = UINT64_MAX;
    limits.maxSeconds = seconds;
    limits.threads = threads;
    limits.maxTableBytes = tableBytes;
    Row rows[2];
    klondike_solver::Random random(seed);
    for (int d = 0; d < deals; ++d) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        int modes = 3;
        if (!only.empty()) {
            auto it = chosen.find(d);
            if (it == chosen.end()) continue;
            modes = it->second;
        }
        for (int mode = 0; mode < 2; ++mode) {
            if (!(modes & (1 << mode))) continue;
            auto start = std::chrono::steady_clock::now();
            klondike_solver::Result result = klondike_solver::Solve(deal, mode == 0 ? 1 : 3, limits);
            std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            Row& row = rows[mode];
            row.ms.push_back(spent.count());
            if (result.outcome == klondike_solver::Outcome::Won) ++row.won;
            if (result.outcome == klondike_solver::Outcome::Unwinnable) ++row.lost;
            if (result.outcome == klondike_solver::Outcome::Undecided) ++row.open;
            if (each) {
                std::printf("deal %d draw %d %s %.2f ms %llu positions\n", d, mode == 0 ? 1 : 3,
                            Word(result.outcome), spent.count(),
                            static_cast<unsigned long long>(result.nodes));
                std::fflush(stdout);
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d deals, seed %llu, %.0f s limit per deal, %u thread%s\n", deals,
                static_cast<unsigned long long>(seed), seconds, threads, threads == 1 ? "" : "s");
    std::printf("%-10s %8s %12s %10s %10s %10s %10s %10s\n", "mode", "won", "unwinnable", "undecided",
                "median ms", "p90 ms", "p99 ms", "worst ms");
    for (int mode = 0; mode < 2; ++mode) {
        const Row& row = rows[mode];
        if (row.ms.empty()) continue;
        double n = row.ms.size();
        std::printf("%-10s %7.1f%% %11.1f%% %9.1f%% %10.2f %10.2f %10.1f %10.1f\n",
                    mode == 0 ? "draw one" : "draw three", 100.0 * row.won / n, 100.0 * row.lost / n,
                    100.0 * row.open / n, Percentile(row.ms, 0.5), Percentile(row.ms, 0.9),
                    Percentile(row.ms, 0.99), *std::max_element(row.ms.begin(), row.ms.end()));
    }
    std::printf("peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
