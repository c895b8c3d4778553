#pragma once
// Replays the winning lines delivered beside the level files through the move checker.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "LevelFiles.h"
#include "support/MoveChecker.h"
#include "levels/CardOrder.h"

namespace levelgen_test {

inline std::vector<std::string> ReadLines(const std::string& name) {
    std::ifstream in(std::string(KLONDIKE_SOURCE_DIR) + "/assets/Level/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

struct DeliveredLevels {
    std::vector<std::string> rows = ReadLines(levelgen::TYPE_FILE);
    std::vector<std::string> solutions = ReadLines(levelgen::SOLUTION_FILE);
};

// Empty when the line wins the row's deal in that draw mode, else what went wrong. `visit` sees the
// table before the first move and after each one.
inline std::string ReplayLine(const std::string& row, const std::string& line, int drawCount,
                              const std::function<void(const MoveChecker&)>& visit = {}) {
    std::vector<int> deal = levels::SplitLineToListInt(row);
    auto moves = levelgen::DecodeLine(line);
    if (!moves) return "line does not decode";
    MoveChecker table(deal, drawCount);
    if (visit) visit(table);
    for (size_t i = 0; i < moves->size(); ++i) {
        const auto& m = (*moves)[i];
        std::string why;
        if (!table.Apply(m.from, m.to, m.count, why)) {
            return "move " + std::to_string(i) + " (" + std::to_string(m.from) + "->" + std::to_string(m.to) +
                   "): " + why;
        }
        if (visit) visit(table);
    }
    return table.AllOnFoundations() ? "" : "line ends before every card is on a foundation";
}

// Both lines of delivered row `index`.
inline void ExpectRowWon(const DeliveredLevels& levels, size_t index) {
    ASSERT_LT(index, levels.solutions.size());
    std::istringstream both(levels.solutions[index]);
    std::string one, three;
    both >> one >> three;
    EXPECT_EQ(ReplayLine(levels.rows[index], one, 1), "") << "row " << index << " draw one";
    EXPECT_EQ(ReplayLine(levels.rows[index], three, 3), "") << "row " << index << " draw three";
}

}  // namespace levelgen_test
