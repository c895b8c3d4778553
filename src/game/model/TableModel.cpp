/*
 * Deals the table, finds which pile holds or accepts a card, and supplies the shared steps that
 * moves are built from. A move's cards enter a pile through AddCardsTo, directly or by MoveCardTo,
 * and this leads to the open-card record on the tableau or the win test on a foundation.
 * OnCardMoved settles the pile they left, and Record books the move, its score and its count.
 * These steps write into one TableChange, which tells the caller what to show. The flags
 * isPlayingGame, isAutoPlay and mFinishedGame decide whether open cards are recorded, so they must
 * be set before cards are placed.
 */
#include "game/model/TableModel.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

TableModel::TableModel() {
    // Each pile sits at the index equal to its id, which lets the look-ups below use a pile id
    // directly as an index into mSlots.
    for (int id = 0; id < SLOT_COUNT; ++id) mSlots[id] = SlotData(id, SlotTypeOf(id));
}

// Leaves isPlayingGame, isDraw3Card and mCurrentCardList alone; GameRetry depends on the last two
// surviving the reset.
void TableModel::PreSetDataState() {
    mScoreNum = 0;
    mTimeNum = 0;
    mMoveNum = 0;
    isAutoPlay = false;
    mFinishedGame = false;
    mMoveHistory.ResetMove();
    DestroyBoard();
}

void TableModel::DestroyBoard() {
    for (SlotData& slot : mSlots) slot.DestoryData();
    // The hand is emptied with the piles, otherwise IsDragging would stay true and FindSlotOfCard
    // would still find the old cards.
    mDragSlot = -1;
    mDragCards.clear();
}

bool TableModel::StartNewGame(const std::vector<int>& cardidlist, bool draw3) {
    // Must come before Deal, because RecordOpenCard does nothing while no game is being played.
    isPlayingGame = true;
    PreSetDataState();
    isDraw3Card = draw3;
    return Deal(cardidlist);
}

bool TableModel::GameRetry() {
    PreSetDataState();
    // Deal assigns its argument to mCurrentCardList, so it gets a copy instead of a reference to
    // that same member.
    return Deal(std::vector<int>(mCurrentCardList));
}

void TableModel::GameGiveUp() {
    isPlayingGame = false;
    PreSetDataState();
}

std::vector<Card> TableModel::GetCardListFromId(const std::vector<int>& ids, const char* what) const {
    std::array<bool, CARD_COUNT> taken{};
    std::vector<Card> cards;
    cards.reserve(ids.size());
    for (int id : ids) {
        // The validity test has to come first, since the id is then used as an index into taken. A
        // repeated id keeps its first place in the order and later copies are dropped.
        if (!Card::IsValidId(id) || taken[id]) {
            engine::Log::Warningf("Board ", what, " skips card id ", id,
                                  Card::IsValidId(id) ? " (repeated)" : "");
            continue;
        }
        taken[id] = true;
        cards.push_back(Card::FromId(id));
    }
    return cards;
}

// Expects a table already reset, as both callers do. With a full list the seven tableau piles take
// 1 + 2 + ... + 7 = 28 cards and the stock gets the other 24. A short list runs out inside the
// loops, leaving later piles short or empty.
bool TableModel::Deal(const std::vector<int>& cardidlist) {
    mCurrentCardList = cardidlist;
    std::vector<Card> queue = GetCardListFromId(cardidlist, "deal");
    size_t next = 0;
    // Tableau pile k takes the next k + 1 cards, bottom first; only its top card lies face up.
    for (int k = 0; k < PLAY_SLOT_COUNT; ++k) {
        SlotData& pile = Slot(FIRST_PLAY_SLOT_ID + k);
        for (int n = 0; n <= k && next < queue.size(); ++n) pile.AddCard(queue[next++]);
        RecordOpenCard(pile);
    }
    for (int k = 0; k < PLAY_SLOT_COUNT; ++k) {
        SlotData& pile = Slot(FIRST_PLAY_SLOT_ID + k);
        if (pile.Empty()) continue;
        pile.mCardList.back().mFlip = true;
        RecordOpenCard(pile);
    }
    // The rest goes on the stock in queue order, so the list's last id is drawn first.
    for (; next < queue.size(); ++next) Slot(DECK_SLOT_ID).AddCard(queue[next]);
    if (queue.size() != CARD_COUNT) {
        engine::Log::Errorf("Board deal gave ", queue.size(), " cards instead of ", CARD_COUNT);
        return false;
    }
    return true;
}

int TableModel::FindSlotOfCard(int cardId) const {
    for (const SlotData& slot : mSlots) {
        if (slot.IndexOf(cardId) >= 0) return slot.mId;
    }
    for (const Card& card : mDragCards) {
        if (card.mId == cardId) return mDragSlot;
    }
    return -1;
}

// The lowest foundation id that accepts the card wins, and the tableau is searched only when none
// does. An ownSlot of a tableau pile excludes nothing in this loop but is still skipped in the
// second search.
int TableModel::GetAvailableWinSlot(const Card& card, int ownSlot) const {
    for (int id = FIRST_WIN_SLOT_ID; id < FIRST_WIN_SLOT_ID + WIN_SLOT_COUNT; ++id) {
        if (id != ownSlot && CanDropCard(mSlots[id], card)) return id;
    }
    return GetAvailablePlaySlot(card, ownSlot);
}

int TableModel::GetAvailablePlaySlot(const Card& card, int ownSlot) const {
    for (int id = FIRST_PLAY_SLOT_ID; id < FIRST_PLAY_SLOT_ID + PLAY_SLOT_COUNT; ++id) {
        if (id != ownSlot && CanDropCard(mSlots[id], card)) return id;
    }
    return -1;
}

// When the card overlaps several piles that would take it, the lowest tableau id wins, not the
// nearest pile; a foundation is chosen only if no tableau pile fits.
int TableModel::GetDropSlot(const Card& card, TablePoint cardPos, const DropTargets& targets) const {
    auto fits = [&](int id) { return IsOverlap(cardPos, targets[id]) && CanDropCard(mSlots[id], card); };
    for (int id = FIRST_PLAY_SLOT_ID; id < FIRST_PLAY_SLOT_ID + PLAY_SLOT_COUNT; ++id) {
        if (fits(id)) return id;
    }
    for (int id = FIRST_WIN_SLOT_ID; id < FIRST_WIN_SLOT_ID + WIN_SLOT_COUNT; ++id) {
        if (fits(id)) return id;
    }
    return -1;
}

void TableModel::RecordOpenCard(SlotData& slot) {
    if (slot.mType != CardAnchor::PLAY_SLOT_TYPE) return;
    // Frozen during the automatic finish and once the game is over.
    if (isAutoPlay || mFinishedGame || !isPlayingGame) return;
    slot.RecordOpenCard();
}

// A pile marked twice in one action takes the later state but is listed once in mBusySlots.
void TableModel::MarkBusy(int slotId, SlotState state, TableChange& change) {
    if (!mHoldFlights) return;
    Slot(slotId).mCurrentSlotState = state;
    if (std::find(change.mBusySlots.begin(), change.mBusySlots.end(), slotId) == change.mBusySlots.end()) {
        change.mBusySlots.push_back(slotId);
    }
}

void TableModel::LandFlight(int slotId) {
    // Slot throws on an id out of range, so ids such as -1 are dropped here.
    if (!IsValidSlotId(slotId)) return;
    Slot(slotId).mCurrentSlotState = SlotState::None;
}

// The follow-up runs as soon as the cards are appended, so a win is decided before their flight
// has landed.
void TableModel::AddCardsTo(int slotId, const std::vector<Card>& cards, TableChange& change) {
    SlotData& slot = Slot(slotId);
    slot.AddCards(cards);
    if (slot.mType == CardAnchor::PLAY_SLOT_TYPE) RecordOpenCard(slot);
    if (slot.mType == CardAnchor::WIN_SLOT_TYPE) CheckAndShowWin(change);
}

void TableModel::MoveCardTo(int slotId, const std::vector<Card>& cards, TableChange& change) {
    MarkBusy(slotId, SlotState::Animation, change);
    AddCardsTo(slotId, cards, change);
}

void TableModel::OnCardMoved(int slotId, TableChange& change) {
    SlotData& slot = Slot(slotId);
    if (slot.mType != CardAnchor::PLAY_SLOT_TYPE) return;
    if (!slot.Empty() && !slot.mCardList.back().mFlip) {
        slot.mCardList.back().mFlip = true;
        change.mFlips.push_back({slot.mCardList.back().mId, true});
    }
    // Recorded after the turn above, so that the newly uncovered card is already face up.
    RecordOpenCard(slot);
}

// The score and move count added here are what Undo takes back, using the score kept in the Move.
void TableModel::Record(const Move& move, TableChange& change) {
    mMoveHistory.AddMove(move);
    change.mMove = move;
    AddScore(move.score, true);
    AddMove(1);
    change.mScoreDelta += move.score * POINTS_PER_SCORE;
    change.mMoveDelta += 1;
}

bool TableModel::CheckWin() const {
    for (int id = FIRST_WIN_SLOT_ID; id < FIRST_WIN_SLOT_ID + WIN_SLOT_COUNT; ++id) {
        // Only the number of cards is compared, not their suit or order.
        if (mSlots[id].Count() != RANK_COUNT) return false;
    }
    return true;
}

void TableModel::CheckAndShowWin(TableChange& change) {
    // The mFinishedGame test keeps the bonus from being paid twice for one game.
    if (mFinishedGame || !CheckWin()) return;
    isAutoPlay = false;
    // Uses the counters as they stand now: a move that is recorded after its cards are added is
    // not yet in mMoveNum.
    const int bonus = WinBonus(mMoveNum, mTimeNum);
    mScoreNum = engine::SaturatingAdd(mScoreNum, bonus);
    mFinishedGame = true;
    change.mWon = true;
    change.mWinBonus = bonus;
    change.mScoreDelta += bonus;
}

}  // namespace game
