// Taps, draws, refills and drags: the destination choice and the move each one records.
#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/model/TableModel.h"

namespace game {

TableChange TableModel::TapCard(int slotId, int index) {
    if (!IsValidSlotId(slotId) || index < 0 || index >= mSlots[slotId].Count()) return {};
    switch (mSlots[slotId].mType) {
        case CardAnchor::DECK_SLOT_TYPE:
            return TapStock();
        case CardAnchor::DRAW_SLOT_TYPE:
            // While the stock's cards fly to the waste, a tap there meant the stock: a quick second
            // tap on it lands on the flying card and must not play a card nobody chose.
            if (!Slot(DECK_SLOT_ID).IsIdle()) return TapStock();
            return TapDraw(index);
        case CardAnchor::WIN_SLOT_TYPE:
            return TapWin(slotId, index);
        default:
            return TapPlay(slotId, index);
    }
}

TableChange TableModel::TapPlay(int slotId, int index) {
    SlotData& source = Slot(slotId);
    const Card card = source.mCardList[index];
    if (!card.mFlip || source.mCurrentSlotState == SlotState::Drag) return {};
    const bool isTop = index == source.Count() - 1;
    // A top card prefers a foundation; a run never goes to one.
    const int to = isTop ? GetAvailableWinSlot(card, slotId) : GetAvailablePlaySlot(card, slotId);
    std::vector<Card> run(source.mCardList.begin() + index, source.mCardList.end());
    TableChange change;
    if (to < 0) {
        change.mKind = ChangeKind::Error;
        change.mFrom = slotId;
        change.mCards = std::move(run);
        return change;
    }
    const int score = ScoreMove(source, mSlots[to].mType, run);
    source.PopCards(static_cast<int>(run.size()));
    const bool flip = !source.Empty() && !source.mCardList.back().mFlip;
    change.mKind = ChangeKind::CardMove;
    change.mFrom = slotId;
    change.mTo = to;
    change.mCards = run;
    Record(Move::CreateMove(slotId, to, static_cast<int>(run.size()), flip, score, true), change);
    MoveCardTo(to, run, change);
    OnCardMoved(slotId, change);
    return change;
}

TableChange TableModel::TapDraw(int index) {
    SlotData& waste = Slot(DRAW_SLOT_ID);
    const Card card = waste.mCardList[index];
    if (index != waste.Count() - 1 || !card.mFlip) return {};
    const int to = GetAvailableWinSlot(card, DRAW_SLOT_ID);
    TableChange change;
    change.mFrom = DRAW_SLOT_ID;
    change.mCards = {card};
    if (to < 0) {
        change.mKind = ChangeKind::Error;
        return change;
    }
    waste.PopCard();
    change.mKind = ChangeKind::CardMove;
    change.mTo = to;
    Record(Move::CreateMove(DRAW_SLOT_ID, to, 1, false, ScoreMove(waste, mSlots[to].mType, {card}), true),
           change);
    MoveCardTo(to, {card}, change);
    return change;
}

TableChange TableModel::TapWin(int slotId, int index) {
    SlotData& source = Slot(slotId);
    const Card card = source.mCardList[index];
    if (index != source.Count() - 1 || !card.mFlip || source.mCurrentSlotState == SlotState::Drag) return {};
    // Another foundation only takes an Ace onto an empty place; no destination is no shake.
    const int to = GetAvailableWinSlot(card, slotId);
    if (to < 0) return {};
    TableChange change;
    change.mKind = ChangeKind::CardMove;
    change.mFrom = slotId;
    change.mTo = to;
    change.mCards = {card};
    const int score = ScoreMove(source, mSlots[to].mType, {card});
    source.PopCard();
    Record(Move::CreateMove(slotId, to, 1, false, score, true), change);
    MoveCardTo(to, {card}, change);
    return change;
}

TableChange TableModel::TapStock() {
    SlotData& stock = Slot(DECK_SLOT_ID);
    if (stock.Empty() || !stock.IsIdle()) return {};
    TableChange change;
    change.mKind = ChangeKind::Draw;
    change.mFrom = DECK_SLOT_ID;
    change.mTo = DRAW_SLOT_ID;
    MarkBusy(DECK_SLOT_ID, SlotState::Animation, change);
    const int n = isDraw3Card ? std::min(3, stock.Count()) : 1;
    std::vector<Card> drawn = stock.PopCards(n);
    // The stock's former top card comes first, so it lies lowest of the drawn cards on the waste.
    std::reverse(drawn.begin(), drawn.end());
    for (Card& card : drawn) {
        card.mFlip = true;
        change.mFlips.push_back({card.mId, true});
    }
    change.mCards = drawn;
    Record(Move::CreateMove(DECK_SLOT_ID, DRAW_SLOT_ID, n, false, 0, true), change);
    MoveCardTo(DRAW_SLOT_ID, drawn, change);
    return change;
}

TableChange TableModel::ResetDeckCard() {
    SlotData& stock = Slot(DECK_SLOT_ID);
    SlotData& waste = Slot(DRAW_SLOT_ID);
    if (!stock.Empty() || waste.Empty()) return {};
    TableChange change;
    change.mKind = ChangeKind::Refill;
    change.mFrom = DRAW_SLOT_ID;
    change.mTo = DECK_SLOT_ID;
    MarkBusy(DECK_SLOT_ID, SlotState::Animation, change);
    // The waste turns over as a whole: its top card ends at the bottom of the stock.
    std::vector<Card> cards = waste.PopCards(waste.Count());
    std::reverse(cards.begin(), cards.end());
    for (Card& card : cards) {
        card.mFlip = false;
        change.mFlips.push_back({card.mId, false});
    }
    stock.AddCards(cards);
    change.mCards = cards;
    Record(Move::CreateMove(DRAW_SLOT_ID, DECK_SLOT_ID, static_cast<int>(cards.size()), false, 0, true),
           change);
    return change;
}

bool TableModel::BeginDrag(int slotId, int index) {
    if (IsDragging() || !IsValidSlotId(slotId)) return false;
    SlotData& source = Slot(slotId);
    if (source.mType == CardAnchor::DECK_SLOT_TYPE || !source.IsIdle()) return false;
    if (index < 0 || index >= source.Count() || !source.mCardList[index].mFlip) return false;
    // The waste and the foundations give only their top card; the tableau any face-up card.
    if (source.mType != CardAnchor::PLAY_SLOT_TYPE && index != source.Count() - 1) return false;
    source.mCurrentSlotState = SlotState::Drag;
    mDragSlot = slotId;
    mDragCards.assign(source.mCardList.begin() + index, source.mCardList.end());
    source.mCardList.resize(index);
    return true;
}

TableChange TableModel::EndDrag(TablePoint cardPos, const DropTargets& targets) {
    if (!IsDragging() || mSlots[mDragSlot].mCurrentSlotState != SlotState::Drag) return {};
    Slot(mDragSlot).mCurrentSlotState = SlotState::Drop;
    return ResolveDrop(GetDropSlot(mDragCards.front(), cardPos, targets));
}

TableChange TableModel::EndDragOn(int slotId) {
    if (!IsDragging() || mSlots[mDragSlot].mCurrentSlotState != SlotState::Drag) return {};
    Slot(mDragSlot).mCurrentSlotState = SlotState::Drop;
    const bool takes = IsValidSlotId(slotId) &&
                       (mSlots[slotId].mType == CardAnchor::PLAY_SLOT_TYPE ||
                        mSlots[slotId].mType == CardAnchor::WIN_SLOT_TYPE) &&
                       CanDropCard(mSlots[slotId], mDragCards.front());
    return ResolveDrop(takes ? slotId : -1);
}

TableChange TableModel::ResolveDrop(int dropSlot) {
    const int from = mDragSlot;
    std::vector<Card> cards = std::exchange(mDragCards, {});
    mDragSlot = -1;
    SlotData& source = Slot(from);
    TableChange change;
    change.mFrom = from;
    change.mCards = cards;
    const bool runToWin =
        dropSlot >= 0 && mSlots[dropSlot].mType == CardAnchor::WIN_SLOT_TYPE && cards.size() > 1;
    if (dropSlot < 0 || runToWin) {
        // Back into the source: the pile stays in Drop until the flight back has landed.
        change.mKind = ChangeKind::DropBack;
        change.mTo = from;
        source.mCurrentSlotState = SlotState::None;
        MarkBusy(from, SlotState::Drop, change);
        AddCardsTo(from, cards, change);
        return change;
    }
    // Score against the source as it was before the drag: cards back on, record as it stood.
    SlotData before = source;
    before.AddCards(cards);
    const int score = ScoreMove(before, mSlots[dropSlot].mType, cards);
    const bool flip = !source.Empty() && !source.mCardList.back().mFlip;
    change.mKind = ChangeKind::Drop;
    change.mTo = dropSlot;
    Record(Move::CreateMove(from, dropSlot, static_cast<int>(cards.size()), flip, score, true), change);
    // Released cards jump into place: no flight, so the destination never turns busy.
    AddCardsTo(dropSlot, cards, change);
    OnCardMoved(from, change);
    source.mCurrentSlotState = SlotState::None;
    return change;
}

}  // namespace game
