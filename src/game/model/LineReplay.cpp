/*
 * Replays a list of moves on the table model through its own actions: a stock tap, a waste reset,
 * or a drag begun and dropped. Each move is compared with what the table reports having done, and
 * the line stops at the first that fails.
 */
#include "game/model/LineReplay.h"

#include "engine/core/Log.h"

namespace game {

namespace {

bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

std::string Describe(const LineMove& m) {
    return engine::Log::Join("move ", m.from, "->", m.to, " x", m.count);
}

}  // namespace

bool ApplyLineMove(TableModel& table, const LineMove& move, std::string* why) {
    // Just these two pile pairs may carry a count of 0, which accepts however many cards the table
    // moves.
    const bool stockControl = (move.from == DECK_SLOT_ID && move.to == DRAW_SLOT_ID) ||
                              (move.from == DRAW_SLOT_ID && move.to == DECK_SLOT_ID);
    if (!IsValidSlotId(move.from) || !IsValidSlotId(move.to) || move.count < 0 ||
        (move.count == 0 && !stockControl)) {
        return Fail(why, Describe(move) + ": not a move");
    }
    TableChange change;
    if (move.from == DECK_SLOT_ID && move.to == DRAW_SLOT_ID) {
        change = table.TapStock();
    } else if (move.from == DRAW_SLOT_ID && move.to == DECK_SLOT_ID) {
        change = table.ResetDeckCard();
    } else {
        const int count = table.GetSlotByUC(move.from).Count();
        if (move.count > count) return Fail(why, Describe(move) + ": the pile holds fewer cards");
        // BeginDrag takes the index of the lowest card lifted: 3 cards from a pile of 7 start at
        // index 4.
        if (!table.BeginDrag(move.from, count - move.count))
            return Fail(why, Describe(move) + ": cannot pick up");
        change = table.EndDragOn(move.to);
    }
    if (!change.mMove) return Fail(why, Describe(move) + ": refused by the table");
    const Move& done = *change.mMove;
    // This check comes after the table has acted, so on a mismatch the table keeps its change
    // although ApplyLine does not count the move.
    const bool countMatches = done.count == move.count || (stockControl && move.count == 0);
    if (done.from != move.from || done.to != move.to || !countMatches) {
        return Fail(why, Describe(move) + engine::Log::Join(": the table did ", done.from, "->", done.to,
                                                            " x", done.count));
    }
    return true;
}

// A result equal to the line's size means every move was applied; a smaller one is the index of
// the move that failed, explained in `why` if given.
int ApplyLine(TableModel& table, const std::vector<LineMove>& line, std::string* why) {
    int applied = 0;
    for (const LineMove& move : line) {
        if (!ApplyLineMove(table, move, why)) break;
        ++applied;
    }
    return applied;
}

}  // namespace game
