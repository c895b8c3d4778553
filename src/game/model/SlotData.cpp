/*
 * Keeps a pile's cards and its separate open-card record. Adding or taking cards leaves the record
 * alone until RecordOpenCard or DestoryData rewrites it.
 */
#include "game/model/SlotData.h"

namespace game {

std::optional<Card> SlotData::PopCard() {
    if (mCardList.empty()) return std::nullopt;
    Card top = mCardList.back();
    mCardList.pop_back();
    return top;
}

std::vector<Card> SlotData::PopCards(int n) {
    std::vector<Card> taken = GetPeekCards(n);
    // A count that GetPeekCards refuses, negative or above the pile's size, leaves `taken` empty,
    // so this resize keeps every card.
    mCardList.resize(mCardList.size() - taken.size());
    return taken;
}

std::optional<Card> SlotData::GetPeekCard() const {
    if (mCardList.empty()) return std::nullopt;
    return mCardList.back();
}

std::vector<Card> SlotData::GetPeekCards(int n) const {
    if (n < 0 || n > Count()) return {};
    return {mCardList.end() - n, mCardList.end()};
}

void SlotData::DestoryData() {
    mCardList.clear();
    mOpenCardList.clear();
    mCurrentSlotState = SlotState::None;
}

int SlotData::IndexOf(int cardId) const {
    for (int i = 0; i < Count(); ++i) {
        if (mCardList[i].mId == cardId) return i;
    }
    return -1;
}

void SlotData::RecordOpenCard() {
    mOpenCardList.clear();
    for (const Card& card : mCardList) {
        // Pile order is kept, so the front is the lowest face-up card, which GetTopOpenCard
        // returns.
        if (card.mFlip) mOpenCardList.push_back(card);
    }
}

std::optional<Card> SlotData::GetTopOpenCard() const {
    if (mOpenCardList.empty()) return std::nullopt;
    return mOpenCardList.front();
}

}  // namespace game
