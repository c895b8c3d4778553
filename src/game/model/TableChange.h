#pragma once
// What one action did to the table, so the scene can animate it after the model has changed.
#include <optional>
#include <vector>

#include "game/model/Card.h"
#include "game/model/Move.h"

namespace game {

enum class ChangeKind {
    None,       // refused or nothing to do; nothing changed
    Error,      // a tap found no destination: mCards shake with one error sound
    Draw,       // stock -> waste
    Refill,     // waste -> stock
    CardMove,   // a tap (or an automatic-finish step): mCards fly from mFrom to mTo
    Drop,       // a drag released over a pile that took it: mCards jump into mTo
    DropBack,   // a drag released over nothing that takes it: mCards fly back into mFrom
    Undo,       // mMove was taken back: mCards go from mFrom (the move's destination) to mTo
    MagicWand,  // mCards (one card) turned up and went from the tableau pile mFrom to foundation mTo
};

struct CardFlip {
    int mCardId = 0;
    bool mFaceUp = false;
    bool operator==(const CardFlip&) const = default;
};

struct TableChange {
    ChangeKind mKind = ChangeKind::None;
    int mFrom = -1;
    int mTo = -1;
    std::vector<Card> mCards;      // in the order they now lie on mTo, bottom first (faces as now)
    std::vector<CardFlip> mFlips;  // faces turned by this action, in order
    std::optional<Move> mMove;     // the move recorded, or for an undo the move taken back
    int mScoreDelta = 0;           // points
    int mMoveDelta = 0;
    std::vector<int> mBusySlots;  // piles left busy until the scene lands their flight (LandFlight)
    bool mWon = false;            // this action completed the foundations
    int mWinBonus = 0;            // points, included in mScoreDelta

    bool Applied() const { return mKind != ChangeKind::None && mKind != ChangeKind::Error; }
};

}  // namespace game
