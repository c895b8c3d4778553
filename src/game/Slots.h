#pragma once
// The four pile kinds: tableau, foundation, stock and waste. Each overrides the layout and the
// pointer handling its kind has.
#include <vector>

#include "game/UISlot.h"

namespace engine {
class Node;
}

namespace game {

// Tableau pile (ids 6..12).
class SlotPlay : public UISlot {
  public:
    void Init(int id, int slotType) override;
    void OnFlightLanded(bool isundo) override;
    void OnCardMoved() override;
    void SetRefresh() override;
    void RecordOpenCard() override;
    // A dragged run that found no place flies back in 0.3 s.
    void PlayReverseMove();

    std::vector<UICard*> GetOpenCardList() const;
    UICard* GetTopOpenCard() const;

    float flipCardSpace = 52;
    float unflipCardSpace = 20;
    std::vector<UICard*> mOpenCardList;
};

// Foundation (ids 2..5).
class SlotWin : public UISlot {
  public:
    void OnFlightLanded(bool isundo) override;
    void OnCardMoved() override;
    void PlayParticle(int suit) override;
    void CreatWinParticle();

    engine::Node* mWinParticle = nullptr;
};

// Stock (id 0).
class SlotDeck : public UISlot {
  public:
    void OnCardPointerUp(UICard* card, int index) override;
    void OnCardBeginDrag(UICard*, int) override {}
    void OnCardDraging(UICard*, engine::Vec2) override {}
    void OnCardEndDrag(UICard*) override {}
    // Turn one card (or up to three) over onto the waste; the model has already moved them.
    void Draw1Card(UICard* card);
    void Draw3Card(const std::vector<UICard*>& cards);
    // Refill from the waste (the model has already turned the waste over onto the stock).
    void AddDeckCard(const std::vector<UICard*>& cards);

  private:
    void TurnOver(const std::vector<UICard*>& cards);
};

// Waste (id 1).
class SlotDraw : public UISlot {
  public:
    void Init(int id, int slotType) override;
    void MovingCard(const std::vector<engine::Vec3>& positions, bool isundo) override;
    void OnFlightLanded(bool isundo) override;
    void OnCardMoved() override;
    void SetRefresh() override;
    std::vector<engine::Vec3> GetEmptyPosition(int num) override;
    void SetRefreshPos();
    void UndoOnCardMoved() { OnCardMoved(); }

    static constexpr double DRAW_SLIDE_TIME = 0.25;
    float cardSpace = 32;
};

}  // namespace game
