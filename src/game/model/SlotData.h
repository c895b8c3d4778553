#pragma once
// One pile as plain data: its cards bottom first, its interaction state and, for a tableau pile,
// the face-up cards as last recorded. The recorded list lags the cards on purpose: scoring, the
// hint and the automatic-finish check read the record, which is frozen during the automatic finish.
#include <optional>
#include <vector>

#include "game/model/Card.h"

namespace game {

class SlotData {
  public:
    SlotData() = default;
    SlotData(int id, int type) : mId(id), mType(type) {}

    int mId = 0;
    int mType = 0;
    std::vector<Card> mCardList;  // bottom first, top last
    SlotState mCurrentSlotState = SlotState::None;
    std::vector<Card> mOpenCardList;  // tableau only: face-up cards as last recorded, bottom first

    bool Empty() const { return mCardList.empty(); }
    int Count() const { return static_cast<int>(mCardList.size()); }
    bool IsIdle() const { return mCurrentSlotState == SlotState::None; }

    void AddCard(const Card& card) { mCardList.push_back(card); }
    void AddCards(const std::vector<Card>& cards) {
        mCardList.insert(mCardList.end(), cards.begin(), cards.end());
    }
    std::optional<Card> PopCard();
    // The top n cards, bottom to top; with fewer than n cards in the pile nothing is removed.
    std::vector<Card> PopCards(int n);
    std::optional<Card> GetPeekCard() const;
    std::vector<Card> GetPeekCards(int n) const;
    bool Equal(const SlotData& other) const { return mId == other.mId; }
    void DestoryData();

    // Position of the card in this pile (0 = bottom), or -1.
    int IndexOf(int cardId) const;

    void RecordOpenCard();
    const std::vector<Card>& GetOpenCardList() const { return mOpenCardList; }
    std::optional<Card> GetTopOpenCard() const;
};

}  // namespace game
