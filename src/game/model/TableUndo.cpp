// Taking back the last move: the cards' piles and order, an uncovered card's face and the score.
#include <algorithm>

#include "engine/core/Log.h"
#include "game/model/TableModel.h"

namespace game {

TableChange TableModel::Undo() {
    if (!isPlayingGame) return {};
    std::optional<Move> last = mMoveHistory.PeekMove();
    // The wand's marker, and everything before it, is never taken back.
    if (!last || !last->canUndo) return {};
    if (!IsValidSlotId(last->from) || !IsValidSlotId(last->to)) return {};
    // Cards of that very move are still flying: refuse; the move can be undone a moment later.
    if (!mSlots[last->from].IsIdle() || !mSlots[last->to].IsIdle()) return {};
    mMoveHistory.PopMove();
    AddScore(-last->score, true);
    AddMove(-1);

    TableChange change;
    if (last->from == DECK_SLOT_ID && last->to == DRAW_SLOT_ID) {
        change = UndoDraw(*last);
    } else if (last->from == DRAW_SLOT_ID && last->to == DECK_SLOT_ID) {
        change = UndoRefill(*last);
    } else {
        change = UndoCardMove(*last);
    }
    change.mKind = ChangeKind::Undo;
    change.mMove = *last;
    change.mFrom = last->to;
    change.mTo = last->from;
    change.mScoreDelta -= last->score * POINTS_PER_SCORE;
    change.mMoveDelta -= 1;
    return change;
}

TableChange TableModel::UndoDraw(const Move& move) {
    TableChange change;
    // The drawn cards go back at once, in their order before the draw (the mend for a save taken
    // while they still fly back).
    std::vector<Card> cards = Slot(DRAW_SLOT_ID).PopCards(move.count);
    std::reverse(cards.begin(), cards.end());
    for (Card& card : cards) {
        card.mFlip = false;
        change.mFlips.push_back({card.mId, false});
    }
    MarkBusy(DECK_SLOT_ID, SlotState::Animation, change);
    Slot(DECK_SLOT_ID).AddCards(cards);
    change.mCards = cards;
    return change;
}

TableChange TableModel::UndoRefill(const Move&) {
    TableChange change;
    SlotData& stock = Slot(DECK_SLOT_ID);
    std::vector<Card> cards = stock.PopCards(stock.Count());
    std::reverse(cards.begin(), cards.end());
    for (Card& card : cards) {
        card.mFlip = true;
        change.mFlips.push_back({card.mId, true});
    }
    Slot(DRAW_SLOT_ID).AddCards(cards);
    change.mCards = cards;
    return change;
}

TableChange TableModel::UndoCardMove(const Move& move) {
    TableChange change;
    SlotData& destination = Slot(move.to);
    SlotData& source = Slot(move.from);
    if (move.count > destination.Count()) {
        engine::Log::Errorf("Board undo of ", move.count, " cards from pile ", move.to, " holding ",
                            destination.Count());
    }
    std::vector<Card> cards = destination.PopCards(move.count);
    RecordOpenCard(destination);
    if (move.flip && !source.Empty() && source.mCardList.back().mFlip) {
        source.mCardList.back().mFlip = false;
        change.mFlips.push_back({source.mCardList.back().mId, false});
    }
    change.mCards = cards;
    MoveCardTo(move.from, cards, change);
    return change;
}

}  // namespace game
