/*
 * Takes or reads the newest move at the list's back without checking canUndo; an empty history
 * gives nullopt.
 */
#include "game/model/Move.h"

namespace game {

std::optional<Move> DataMoveHistory::PopMove() {
    if (mMoveList.empty()) return std::nullopt;
    Move last = mMoveList.back();
    mMoveList.pop_back();
    return last;
}

std::optional<Move> DataMoveHistory::PeekMove() const {
    if (mMoveList.empty()) return std::nullopt;
    return mMoveList.back();
}

}  // namespace game
