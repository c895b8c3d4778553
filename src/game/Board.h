#pragma once
// The table on screen: the 52 cards, the 13 piles on their anchors, and the table model they
// show. Every action goes to the model first ("the model changes now"); Apply then flies, flips
// and lays out the cards to match ("the animation catches up"). The game screen hears about
// counters, flags and the win through TableHost.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/ScreenFactors.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "game/FlightBarrier.h"
#include "game/model/TableModel.h"

namespace game {

class UICard;
class UISlot;
class SlotDeck;
class SlotDraw;
class SlotWin;
class SlotPlay;

// What the table asks of the game screen.
class TableHost {
  public:
    virtual ~TableHost() = default;
    virtual void SetCanClick(bool can) = 0;
    virtual void SetCanHint(bool can) = 0;
    virtual void SetMaskState(bool open) = 0;
    virtual void SetUndoBtnCanClick(bool can) = 0;
    virtual void CheckForAutoPlay() = 0;
    // The counters changed (the model holds them).
    virtual void RefreshCounters() = 0;
    // A foundation received cards and the table is complete.
    virtual void CheckAndShowWin() = 0;
    virtual bool IsHandLeft() const = 0;
    virtual engine::Node* MagicWandButton() = 0;
    // The automatic finish runs: card moves take a share of their time.
    virtual bool IsAutoPlaying() const = 0;
    // A tap or a drag start on a card: the game clock starts.
    virtual void OnCardTouched() = 0;
};

class Board : public engine::Behaviour {
  public:
    // Flight times, seconds.
    static constexpr double FLY_TIME = 0.23;
    static constexpr double DRAW_FLY_TIME = 0.25;
    static constexpr double BACK_FLY_TIME = 0.3;
    static constexpr double DECK_FLY_TIME = 0.2;
    static constexpr double FLIP_HALF = 0.1;
    static constexpr double DEAL_FLY_TIME = 0.2;
    static constexpr double DEAL_STEP = 0.05;
    static constexpr double RESUME_FLY_TIME = 0.5;
    static constexpr double HINT_FLY_TIME = 0.5;
    static constexpr double HINT_LINGER = 0.3;
    static constexpr double HINT_DECK_TIME = 1.0;
    static constexpr float HINT_BOX_HEIGHT = 168;

    void SetHost(TableHost* host) {
        mHost = host;
        mFlights.SetHost(host);
    }

    // Builds the piles and the cards for the screen the factors were computed for.
    void Init(const app::ScreenFactors& screen);
    const app::ScreenFactors& Screen() const { return mScreen; }
    // From the table's centre to the outer edge of its outermost card column (the controls around
    // the table line up with it), in the table's units.
    float OuterHalfWidth() const;
    // A card of this table (or a hint's copy) under `parent`, sized for the screen.
    UICard* MakeCard(engine::Node* parent) const;
    void StartNewGame(const std::vector<int>& cardidlist, bool draw3);
    // Rebuild a stored table (the counters and mode come with it).
    bool StartLastGame(const GamePlayingState& state);
    void DestroyBoard();
    void RefreshHandType();
    void SetCardFrontSkin();
    void SetCardBackSkin();

    UISlot* GetSlotByUC(int id) const;
    SlotState GetSlotState(int id) const { return mTable.GetSlotState(id); }
    SlotDeck* mDeckSlot = nullptr;
    SlotDraw* mDrawSlot = nullptr;
    std::vector<SlotWin*> mAllWinSlotList;
    std::vector<SlotPlay*> mAllPlaySlotList;
    std::vector<UICard*> mAllCardList;
    UICard* CardById(int id) const { return id >= 0 && id < CARD_COUNT ? mCardById[id] : nullptr; }

    // --- actions, from the piles and the game screen ---
    void TapCard(int slotId, int index);
    void TapStock();
    void ResetDeckCard();
    void BeginDrag(int slotId, int index);
    void Drag(engine::Vec2 delta);
    void EndDrag();
    void Undo();
    void Hint();
    bool CheckCanAutoPlay() const { return mTable.CheckCanAutoPlay(); }
    void AutoPlayOneMove();
    bool CheckWin() const { return mTable.CheckWin(); }
    // The wand: choose, fly the rocket, then move the card if it still fits. `failcallback` runs
    // when no card qualifies; `done` runs once when the wand is free again, unless the table is
    // cleared first (the wand's steps end with the table).
    void MagicWandCard(engine::Callback<> failcallback, engine::Callback<> done = {});
    void SaveCardList(GamePlayingState& record) const;

    // The model's view of a whole table, for the game screen and tests.
    TableModel& Table() { return mTable; }
    const TableModel& Table() const { return mTable; }
    // Cards are in flight or a timer of the table is pending.
    bool IsBusy() const;
    FlightBarrier& Flights() { return mFlights; }
    const FlightBarrier& Flights() const { return mFlights; }

    // Lay the scene piles out from the model's piles.
    void SyncFromModel();
    void Apply(const TableChange& change);
    DropTargets MakeDropTargets() const;

    engine::Node* mBoardParent = nullptr;
    engine::Node* mRightDeckSlot = nullptr;
    engine::Node* mRightDrawSlot = nullptr;
    engine::Node* mLeftDeckSlot = nullptr;
    engine::Node* mLeftDrawSlot = nullptr;
    std::vector<engine::Node*> mRightHandWinSlot;
    std::vector<engine::Node*> mLeftHandWinSlot;
    std::vector<engine::Node*> mAllPlaySlots;
    // The foundations' empty-pile pictures of each hand, drawn below the cards.
    engine::Node* mRightWinMarkers = nullptr;
    engine::Node* mLeftWinMarkers = nullptr;
    TableHost* mHost = nullptr;

  protected:
    void Awake() override;

  private:
    void DealWidthScreen(engine::Node* anchor);
    std::vector<UICard*> CardsOf(const std::vector<Card>& cards) const;
    void FlipFromChange(const TableChange& change, bool animate);
    void ApplyDraw(const TableChange& change);
    void ApplyRefill(const TableChange& change);
    void ApplyCardMove(const TableChange& change, bool isundo);
    void ApplyDrop(const TableChange& change);
    void ApplyDropBack(const TableChange& change);
    void ApplyUndo(const TableChange& change);
    void AfterChange(const TableChange& change);
    void ShowHintMove(const std::vector<UICard*>& cards, const std::vector<engine::Vec3>& targets,
                      float boxHeight);
    void StopEndOfDeal();

    TableModel mTable;
    FlightBarrier mFlights{mTable};
    app::ScreenFactors mScreen;
    std::array<UICard*, CARD_COUNT> mCardById{};
    engine::RoutineHandle mEndOfDeal;
};

}  // namespace game
