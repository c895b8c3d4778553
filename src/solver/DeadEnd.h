#pragma once
// A quick proof that a position is lost, from a relaxed game in which a card, once it could be
// reached, stays available for ever: free to go up, to be laid on, to take a card. Whatever the real
// game can do the relaxed one can too, so a card the relaxed game never gets up is never got up.
// A face-down card whose twin lies above it is also held in place in the relaxed game, to see whether
// the two could only ever have the one parent between them; a face-down card whose card on it can
// only go up, to see which cards are up for good when it leaves, and the relaxed game goes on from
// there.
// Cheap enough for the search to ask at every new position and leave out all below a lost one.
#include "Position.h"

namespace klondike_solver {

// `drawCount` 1 or 3.
bool CannotBeWon(const State& state, int drawCount);

}  // namespace klondike_solver
