#pragma once
// Whether a stored table is one a game can be resumed from: each of the 52 cards exactly once, in
// places the rules can reach. A table that fails would be saved back as it is and never be won.
#include <string>

#include "game/model/GamePlayingState.h"

namespace game {

// First brings the tableau faces in line with the id lists as the resume does (a missing face lies
// face down, extra faces are dropped, a face-down top card is turned up) and says what it changed
// in `repaired` (empty when nothing). Then answers why the table cannot be resumed; empty when it
// can. A state without a table passes.
std::string CheckSavedTable(GamePlayingState& state, std::string* repaired);

}  // namespace game
