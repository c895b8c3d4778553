#pragma once
// A recorded move and the undo stack of the current game (held in memory only: a resumed game
// starts with nothing to undo).
#include <optional>
#include <vector>

namespace game {

struct Move {
    int from = 0;
    int to = 0;
    int count = 0;
    bool flip = false;  // the move uncovered a face-down tableau card, which was turned up
    int score = 0;      // score units
    bool canUndo = true;

    static Move CreateMove(int from, int to, int count, bool flip, int score, bool canundo) {
        return Move{from, to, count, flip, score, canundo};
    }
    bool operator==(const Move&) const = default;
};

class DataMoveHistory {
  public:
    void AddMove(const Move& move) { mMoveList.push_back(move); }
    std::optional<Move> PopMove();
    std::optional<Move> PeekMove() const;
    void ResetMove() { mMoveList.clear(); }
    const std::vector<Move>& GetMoveList() const { return mMoveList; }
    // What the undo control shows: a last move exists and may be taken back.
    bool CanUndo() const { return !mMoveList.empty() && mMoveList.back().canUndo; }

    std::vector<Move> mMoveList;  // oldest first
};

}  // namespace game
