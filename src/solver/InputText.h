#pragma once
// Deals and positions as text, for the klondike-solve command. A card is a level file token "S-R"
// (S the file suit, 3 - suit index; R the rank 1..13) or a card id 0..51 (suit index * 13 + rank - 1).
// A deal is 52 cards in deal order: a level row (its "|" groups carry no meaning) or the ids of a
// stored deal. A position is 13 groups split by "|", the piles by the game's ids, each bottom card
// first; a card followed by "*" lies face down.
#include <array>
#include <string>

#include "Position.h"

namespace klondike_solver {

struct Input {
    bool isPosition = false;
    std::array<int, 52> deal{};
    Piles piles;
};

// Reads one line; returns why it is neither a deal nor a position, or "" when it is one.
std::string ReadInput(const std::string& line, Input& input);

}  // namespace klondike_solver
