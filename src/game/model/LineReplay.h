#pragma once
// Plays a recorded line of moves (from pile, to pile, card count; pile ids) through the table's own
// rules: draws and refills by the stock's controls, every other move as a drag released over its
// destination, so a move the rules refuse is caught.
#include <string>
#include <vector>

#include "game/model/TableModel.h"

namespace game {

struct LineMove {
    int from = 0;
    int to = 0;
    int count = 0;  // for a draw or a refill, 0 takes whatever the table turns
    bool operator==(const LineMove&) const = default;
};

// Applies one move. False (with the reason in `why`) when the table refuses it or does something else.
bool ApplyLineMove(TableModel& table, const LineMove& move, std::string* why = nullptr);

// Applies moves in order; stops at the first refused one. The number applied.
int ApplyLine(TableModel& table, const std::vector<LineMove>& line, std::string* why = nullptr);

}  // namespace game
