#pragma once
// Klondike's rules as predicates over plain data, shared by taps, drags, the hint, the automatic
// finish, the wand and the replay of solver lines.
#include <vector>

#include "game/model/Card.h"
#include "game/model/SlotData.h"

namespace game {

// A point in table units (the canvas space cards are laid out in).
struct TablePoint {
    float x = 0;
    float y = 0;
};

// Score units; the game screen adds ten points per unit.
constexpr int SCORE_TO_WIN = 2;  // any card onto a foundation
constexpr int SCORE_WASTE_TO_PLAY = 1;
constexpr int SCORE_PLAY_TO_PLAY = 1;  // only when a whole open run moves
constexpr int SCORE_WIN_TO_PLAY = -2;
constexpr int SCORE_MAGIC_WAND = 1;
constexpr int POINTS_PER_SCORE = 10;

// Half-extents of the drop test: a dragged card lands on a pile when it is released closer than
// this to the pile's top card (or, for an empty pile, to the pile's place).
constexpr float OVERLAP_HALF_WIDTH = 60;
constexpr float OVERLAP_HALF_HEIGHT = 110;

// Whether `pile` takes `card` on top. The stock and the waste take nothing by hand; a tableau pile
// takes nothing while busy; a foundation ignores its state, so it takes its own card back.
bool CanDropCard(const SlotData& pile, const Card& card);

bool IsOverlap(TablePoint card, TablePoint target);

// Score units of a tableau -> tableau move of `moved` (bottom first) leaving `source`, which still
// holds its cards before the move (its open-card record is read as it was last recorded).
int ScorePlayToPlay(const SlotData& source, const std::vector<Card>& moved);

// Score units of moving `moved` from `source` (before the move) to a pile of type `toType`, by hand
// or by the automatic finish. Draws and refills score 0 and do not come here.
int ScoreMove(const SlotData& source, int toType, const std::vector<Card>& moved);

// Points added at the win. A zero divisor makes its term add nothing.
int WinBonus(int moves, int seconds);

}  // namespace game
