// Deals seeded shuffles, keeps those the solver wins in both draw modes, and writes the level
// source files and their winning lines. Run by hand (see assets/Level/README.md):
//   build/tools/levelgen/levelgen [--seed N] [--out assets/Level]
// The search is bounded by positions, not time, so the same seed gives the same bytes anywhere.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "LevelFiles.h"
#include "solver/Deals.h"
#include "solver/Solver.h"

namespace {

constexpr int NORMAL_ROWS = 2667;  // position 2666 is a new install's first deal
constexpr int DAILY_ROWS = 373;    // daily ids 1..372; position 0 is never played
constexpr uint64_t NODE_BUDGET = 100'000;
constexpr uint64_t DEFAULT_SEED = 20261222;

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = DEFAULT_SEED;
    std::string outDir = "assets/Level";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--seed") {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (flag == "--out") {
            outDir = argv[i + 1];
        } else {
            std::fprintf(stderr, "levelgen: unknown flag %s\n", flag.c_str());
            return 2;
        }
    }

    klondike_solver::Limits limits;
    limits.maxNodes = NODE_BUDGET;
    klondike_solver::Random random(seed);
    std::string types, values, solutions;
    int kept = 0, tried = 0;
    while (kept < NORMAL_ROWS + DAILY_ROWS) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        ++tried;
        klondike_solver::Result one = klondike_solver::Solve(deal, 1, limits);
        if (one.outcome != klondike_solver::Outcome::Won) continue;
        klondike_solver::Result three = klondike_solver::Solve(deal, 3, limits);
        if (three.outcome != klondike_solver::Outcome::Won) continue;
        types += levelgen::FormatRow(deal) + "\n";
        values += std::to_string(one.moves.size()) + "," + std::to_string(three.moves.size()) + "\n";
        solutions += levelgen::EncodeLine(one.moves) + " " + levelgen::EncodeLine(three.moves) + "\n";
        ++kept;
    }
    std::string config = std::to_string(levelgen::NORMAL_TABLE) + ",0," + std::to_string(NORMAL_ROWS) +
                         ",0\n" + std::to_string(levelgen::DAILY_TABLE) + "," + std::to_string(NORMAL_ROWS) +
                         "," + std::to_string(DAILY_ROWS) + ",0\n";
    bool ok = WriteFile(outDir + "/" + levelgen::CONFIG_FILE, config) &&
              WriteFile(outDir + "/" + levelgen::TYPE_FILE, types) &&
              WriteFile(outDir + "/" + levelgen::VALUE_FILE, values) &&
              WriteFile(outDir + "/" + levelgen::SOLUTION_FILE, solutions);
    if (!ok) {
        std::fprintf(stderr, "levelgen: cannot write the level files under %s\n", outDir.c_str());
        return 1;
    }
    std::printf("levelgen: seed %llu, %d deals tried, %d kept\n", static_cast<unsigned long long>(seed),
                tried, kept);
    return 0;
}
