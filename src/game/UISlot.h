#pragma once
// A pile on the table: a view of its pile in the table model (whose cards it holds as the scene's
// cards, and whose state is the pile's), lays its cards out, and turns pointer events on its cards
// into the model's actions through the Board. The rules are the model's; this class shows what they
// decided.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/MoveControl.h"
#include "game/model/Card.h"
#include "game/model/SlotLayout.h"

namespace game {

class Board;
class UICard;

class UISlot : public engine::Behaviour {
  public:
    // A new empty node named after the pile class, under `parent`, carrying a T.
    template <class T>
    static T* Create(engine::Node* parent, const std::string& name) {
        engine::Node* node = parent->AddChild(name);
        return node->AddComponent<T>();
    }

    virtual void Init(int id, int slotType);
    void SetBoard(Board* board) { mBoard = board; }
    Board* GetBoard() const { return mBoard; }
    // Remembers the anchor and sits on it, at local zero, scale 1.
    void SetParent(engine::Node* anchor);

    // --- pointer entry points (from UICard) ---
    void OnUICardPointerUp(UICard* card);
    void OnUICardBeginDrag(UICard* card);
    void OnUICardDraging(UICard* card, engine::Vec2 delta);
    void OnUICardEndDrag(UICard* card);

    virtual void OnCardPointerUp(UICard* card, int index);
    virtual void OnCardBeginDrag(UICard* card, int index);
    virtual void OnCardDraging(UICard* card, engine::Vec2 delta);
    virtual void OnCardEndDrag(UICard* card);
    // The mover flies its cards to `positions`; landing lays the pile out and frees it.
    virtual void MovingCard(const std::vector<engine::Vec3>& positions, bool isundo);
    // What the pile does when a flight into it has landed (the pile is idle again by then).
    virtual void OnFlightLanded(bool isundo);
    virtual void OnCardMoved();
    virtual void AddCard(UICard* card);
    virtual void AddCards(const std::vector<UICard*>& cards);
    virtual std::vector<engine::Vec3> GetEmptyPosition(int num);
    virtual void SetRefresh();
    virtual bool CanDropCard(UICard* card);
    virtual bool IsOverlap(UICard* card);
    virtual void DeleteParticle() {}
    virtual void PlayParticle(int suit) { (void)suit; }
    virtual void RecordOpenCard() {}

    // Fly cards into this pile (the model has already put them here).
    void MoveCard(UICard* card, bool isundo);
    void MoveCard(const std::vector<UICard*>& cards, bool isundo);

    // Where the pile's bottom card lies.
    engine::Vec3 GetPosition() const;
    TablePoint GetTablePosition() const;
    // Every card's laid-out place, bottom first.
    std::vector<engine::Vec3> CardPlaces() const;
    UICard* PopCard();
    std::vector<UICard*> PopCards(int n);
    UICard* GetPeekCard() const;
    std::vector<UICard*> GetPeekCards(int n) const;
    bool Equal(const UISlot& other) const { return mId == other.mId; }
    void DestoryData();
    int IndexOf(const UICard* card) const;
    // The model's pile this one mirrors.
    const SlotData& Data() const;
    // Show only the top card (stacked piles), so the card below appears at once.
    void SetLastCardShow();

    std::vector<UICard*> mCardList;
    engine::Node* mParentTransform = nullptr;
    std::unique_ptr<MoveControl> mMoveControl;
    int mId = 0;
    int mType = 0;
    float mCorrectionFactor = 3.9f;

  protected:
    // Starts the flight of the mover's cards into this pile (landing also frees `alsoFrees`) and
    // returns its landing step, for the last card's move.
    engine::Callback<> StartFlight(bool isundo, std::vector<int> alsoFrees = {});

    Board* mBoard = nullptr;
    SlotSpacing mSpacing;
};

engine::Vec3 ToVec3(TablePoint p);

}  // namespace game
