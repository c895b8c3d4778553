#pragma once
// What the records count when a game in progress is replaced by a new classic game.

namespace screens {

// One game played and not won, in the counters and in the draw mode's card statistics.
void CountReplacedGameLost(bool drawOne);

}  // namespace screens
