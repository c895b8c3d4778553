// The player's aids: the hint's four checks, the automatic finish and the magic wand.
#include <algorithm>

#include "game/model/TableModel.h"

namespace game {

namespace {

bool IsWinSlot(int id) {
    return id >= FIRST_WIN_SLOT_ID && id < FIRST_WIN_SLOT_ID + WIN_SLOT_COUNT;
}

}  // namespace

HintResult TableModel::Hint() const {
    // 1. A tableau top card to a foundation.
    for (int id = FIRST_PLAY_SLOT_ID; id < FIRST_PLAY_SLOT_ID + PLAY_SLOT_COUNT; ++id) {
        std::optional<Card> top = mSlots[id].GetPeekCard();
        if (!top) continue;
        const int to = GetAvailableWinSlot(*top, id);
        if (IsWinSlot(to)) return {HintKind::PlayToWin, id, to, {*top}};
    }
    // 2. A pile's whole open run to another tableau pile; a King at its base is never shown.
    for (int id = FIRST_PLAY_SLOT_ID; id < FIRST_PLAY_SLOT_ID + PLAY_SLOT_COUNT; ++id) {
        std::optional<Card> first = mSlots[id].GetTopOpenCard();
        if (!first || first->mRank == RANK_COUNT) continue;
        const int to = GetAvailableWinSlot(*first, id);
        if (to < 0 || IsWinSlot(to)) continue;
        return {HintKind::RunToPlay, id, to, mSlots[id].GetOpenCardList()};
    }
    // 3. The waste's top card anywhere.
    if (std::optional<Card> top = mSlots[DRAW_SLOT_ID].GetPeekCard()) {
        const int to = GetAvailableWinSlot(*top, DRAW_SLOT_ID);
        if (to >= 0) return {HintKind::DrawToSlot, DRAW_SLOT_ID, to, {*top}};
    }
    // 4. Nothing: suggest the stock, also when it is empty.
    return {HintKind::Deck, DECK_SLOT_ID, -1, {}};
}

bool TableModel::CheckCanAutoPlay() const {
    for (int id = FIRST_PLAY_SLOT_ID; id < FIRST_PLAY_SLOT_ID + PLAY_SLOT_COUNT; ++id) {
        const SlotData& pile = mSlots[id];
        if (static_cast<int>(pile.GetOpenCardList().size()) < pile.Count()) return false;
    }
    // Draw three can only reach every stock card when at most one is left.
    if (isDraw3Card) return mSlots[DECK_SLOT_ID].Count() + mSlots[DRAW_SLOT_ID].Count() < 2;
    return true;
}

bool TableModel::StartAutoPlay() {
    if (isAutoPlay || mFinishedGame || !CheckCanAutoPlay()) return false;
    isAutoPlay = true;
    return true;
}

TableChange TableModel::AutoPlayOneMove() {
    int lowest = RANK_COUNT;
    for (int id = FIRST_WIN_SLOT_ID; id < FIRST_WIN_SLOT_ID + WIN_SLOT_COUNT; ++id) {
        std::optional<Card> top = mSlots[id].GetPeekCard();
        lowest = std::min(lowest, top ? top->mRank : 0);
    }
    const int wanted = lowest + 1;
    for (int id = FIRST_PLAY_SLOT_ID; id < FIRST_PLAY_SLOT_ID + PLAY_SLOT_COUNT; ++id) {
        std::optional<Card> top = mSlots[id].GetPeekCard();
        if (top && top->mRank == wanted) return TapCard(id, mSlots[id].Count() - 1);
    }
    std::optional<Card> wasteTop = mSlots[DRAW_SLOT_ID].GetPeekCard();
    if (wasteTop && wasteTop->mRank == wanted) return TapCard(DRAW_SLOT_ID, mSlots[DRAW_SLOT_ID].Count() - 1);
    if (mSlots[DECK_SLOT_ID].Empty()) return ResetDeckCard();
    return TapStock();
}

std::optional<MagicWandTarget> TableModel::FindMagicWandCard() const {
    std::optional<MagicWandTarget> best;
    int bestRank = RANK_COUNT + 1;
    for (int id = FIRST_PLAY_SLOT_ID; id < FIRST_PLAY_SLOT_ID + PLAY_SLOT_COUNT; ++id) {
        for (const Card& card : mSlots[id].mCardList) {
            if (card.mFlip || card.mRank >= bestRank) continue;
            const int to = GetAvailableWinSlot(card, id);
            if (!IsWinSlot(to)) continue;
            best = MagicWandTarget{card.mId, id, to};
            bestRank = card.mRank;
        }
    }
    return best;
}

TableChange TableModel::MagicWandCard(int cardId) {
    // Re-checked at the moment of the move: the table may have changed since the card was chosen.
    const int from = FindSlotOfCard(cardId);
    if (from < FIRST_PLAY_SLOT_ID) return {};
    SlotData& source = Slot(from);
    const int index = source.IndexOf(cardId);
    if (index < 0) return {};  // in the player's hand
    Card card = source.mCardList[index];
    if (card.mFlip) return {};
    const int to = GetAvailableWinSlot(card, from);
    if (!IsWinSlot(to)) return {};

    TableChange change;
    change.mKind = ChangeKind::MagicWand;
    change.mFrom = from;
    change.mTo = to;
    card.mFlip = true;
    change.mFlips.push_back({card.mId, true});
    change.mCards = {card};
    source.mCardList.erase(source.mCardList.begin() + index);
    AddCardsTo(to, {card}, change);
    const Move marker = Move::CreateMove(0, 0, 0, false, 0, false);
    mMoveHistory.AddMove(marker);
    change.mMove = marker;
    RecordOpenCard(source);
    AddMove(1);
    AddScore(SCORE_MAGIC_WAND, true);
    change.mMoveDelta += 1;
    change.mScoreDelta += SCORE_MAGIC_WAND * POINTS_PER_SCORE;
    return change;
}

}  // namespace game
