#pragma once
// The texts of the level source files: a deal as a row of card-order text, and a winning line as a
// compact string of moves. Shared by the generator, the database build step and the tests.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "solver/Solver.h"

namespace levelgen {

// File names under assets/Level/.
inline constexpr const char* CONFIG_FILE = "ReplaceReverseFuckYouLevelConfig";
inline constexpr const char* TYPE_FILE = "ReplaceReverseFuckYouLevelType";
inline constexpr const char* VALUE_FILE = "ReplaceReverseFuckYouLevelValue";
inline constexpr const char* SOLUTION_FILE = "solutions.txt";

// Table numbers of the configuration rows.
inline constexpr int NORMAL_TABLE = 0;
inline constexpr int DAILY_TABLE = 1;

// "S-R" tokens, one group per tableau pile (bottom card first) and a last group for the stock, in
// the order the deal takes the ids. S is the file suit: 3 - suit index.
std::string FormatRow(const std::array<int, 52>& deal);

// Moves as tokens without separators: "x" + count digit for that many draws in a row, "r" for a
// refill, otherwise the from and to pile digits (0-9, a-c) and, for tableau to tableau, the card
// count digit (base 36). Draw and refill counts are implied by the table and rebuilt on reading.
std::string EncodeLine(const std::vector<klondike_solver::Move>& moves);

// A decoded token: draws and refills carry count 0 (the reader of the line knows the table).
struct LineMove {
    int from = 0;
    int to = 0;
    int count = 0;
};
// Empty when the text is not a line of this format.
std::optional<std::vector<LineMove>> DecodeLine(const std::string& text);

}  // namespace levelgen
