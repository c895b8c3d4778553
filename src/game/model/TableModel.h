#pragma once
// The table as plain data: 13 piles, the game's counters and flags, the undo stack, and every
// action the player (or the automatic finish, or the wand) can take. Each action changes the piles
// at once and returns what changed; the scene flies the cards afterwards and, when it holds
// flights, tells the model when a busy pile's flight has landed.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Saturate.h"
#include "game/model/Card.h"
#include "game/model/GamePlayingState.h"
#include "game/model/Move.h"
#include "game/model/Rules.h"
#include "game/model/SlotData.h"
#include "game/model/TableChange.h"

namespace game {

enum class HintKind { None, PlayToWin, RunToPlay, DrawToSlot, Deck };

// The first of the hint's four checks that finds something.
struct HintResult {
    HintKind mKind = HintKind::None;
    int mFrom = -1;
    int mTo = -1;
    std::vector<Card> mCards;  // shown moving, bottom first
};

struct MagicWandTarget {
    int mCardId = 0;
    int mSlotId = 0;     // the tableau pile holding it
    int mWinSlotId = 0;  // the foundation it fits
    bool operator==(const MagicWandTarget&) const = default;
};

// Where a pile's drop test aims, per pile id (the top card's place, or the pile's place when empty).
using DropTargets = std::array<TablePoint, SLOT_COUNT>;

class TableModel {
  public:
    TableModel();

    // --- game flow ---
    // Data reset, then deal `cardidlist` (ids in deal order). False when the list did not give all
    // 52 distinct cards (the deal still goes on with what it gave, as logged).
    bool StartNewGame(const std::vector<int>& cardidlist, bool draw3);
    // Deal the current deal again, in the current draw mode.
    bool GameRetry();
    // Leave a finished game: not playing, table cleared.
    void GameGiveUp();
    // Data reset, then rebuild the table and counters from a stored record. False (with the table
    // left empty) when the record holds no table.
    bool StartLastGame(const GamePlayingState& state);
    void DestroyBoard();

    // --- look-ups ---
    const SlotData& GetSlotByUC(int id) const { return mSlots.at(id); }
    SlotState GetSlotState(int id) const { return mSlots.at(id).mCurrentSlotState; }
    // The scene marks piles busy around its own flights; the rules read the state from here.
    void SetSlotState(int id, SlotState state) { mSlots.at(id).mCurrentSlotState = state; }
    // The pile holding the card (dragged cards count as on their source), or -1.
    int FindSlotOfCard(int cardId) const;

    // Foundations then tableau, skipping `ownSlot`; the first that takes the card, or -1.
    int GetAvailableWinSlot(const Card& card, int ownSlot) const;
    // Tableau only, skipping `ownSlot`.
    int GetAvailablePlaySlot(const Card& card, int ownSlot) const;
    // Tableau then foundations, own pile included; the first that the card overlaps and that takes it.
    int GetDropSlot(const Card& card, TablePoint cardPos, const DropTargets& targets) const;

    // --- actions ---
    // A tap on the card at `index` (0 = bottom) of pile `slotId`.
    TableChange TapCard(int slotId, int index);
    TableChange TapStock();
    // The refill control: only with an empty stock and a non-empty waste.
    TableChange ResetDeckCard();
    // Take the card at `index` and those above it into the player's hand. False when refused.
    bool BeginDrag(int slotId, int index);
    // Release the hand with its first card at `cardPos`.
    TableChange EndDrag(TablePoint cardPos, const DropTargets& targets);
    // Release the hand over pile `slotId` (or over nothing: -1), bypassing the overlap test.
    TableChange EndDragOn(int slotId);
    bool IsDragging() const { return mDragSlot >= 0; }
    int GetDragSlot() const { return mDragSlot; }
    const std::vector<Card>& GetDragCards() const { return mDragCards; }
    TableChange Undo();

    // When on, actions that fly cards leave the receiving piles busy (mBusySlots) until
    // LandFlight; when off (headless play, replays) piles are idle again at once.
    void SetHoldFlights(bool hold) { mHoldFlights = hold; }
    void LandFlight(int slotId);

    // --- help ---
    HintResult Hint() const;
    bool CheckCanAutoPlay() const;
    // The automatic-finish button: false (nothing changes) unless the position qualifies.
    bool StartAutoPlay();
    // One step: tap the lowest card the foundations need next, else draw or refill.
    TableChange AutoPlayOneMove();
    std::optional<MagicWandTarget> FindMagicWandCard() const;
    // Move the chosen card, re-checking that it still fits; None when it no longer does.
    TableChange MagicWandCard(int cardId);
    bool CheckWin() const;

    // --- counters ---
    // Saturating: a resumed game may carry counters near the int limit.
    void AddScore(int score, bool needTimes) {
        mScoreNum = engine::SaturatingAdd(mScoreNum,
                                          needTimes ? engine::SaturatingMul(score, POINTS_PER_SCORE) : score);
    }
    void AddMove(int count) { mMoveNum = engine::SaturatingAdd(mMoveNum, count); }
    void AddSecond() { mTimeNum = engine::SaturatingAdd(mTimeNum, 1); }

    // --- saved game ---
    // Write the table lists, counters and draw mode into `record`. Cards in the player's hand count
    // as on top of their source pile. With stock, waste and tableau all empty the table lists are
    // cleared and false is returned: nothing to resume.
    bool SaveCardList(GamePlayingState& record) const;

    const DataMoveHistory& GetMoveHistory() const { return mMoveHistory; }
    const std::vector<int>& GetCurrentCardList() const { return mCurrentCardList; }

    int mScoreNum = 0;
    int mTimeNum = 0;
    int mMoveNum = 0;
    bool isDraw3Card = false;
    bool isPlayingGame = false;
    bool isAutoPlay = false;
    bool mFinishedGame = false;

  private:
    SlotData& Slot(int id) { return mSlots.at(id); }
    void PreSetDataState();
    bool Deal(const std::vector<int>& cardidlist);
    std::vector<Card> GetCardListFromId(const std::vector<int>& ids, const char* what) const;
    void RecordOpenCard(SlotData& slot);
    // Append with the pile's follow-up (tableau: record open cards; foundation: win check).
    void AddCardsTo(int slotId, const std::vector<Card>& cards, TableChange& change);
    // Fly cards into a pile: busy until landing, then appended.
    void MoveCardTo(int slotId, const std::vector<Card>& cards, TableChange& change);
    // The source pile after cards left it: a tableau pile turns its new top card up.
    void OnCardMoved(int slotId, TableChange& change);
    void Record(const Move& move, TableChange& change);
    void CheckAndShowWin(TableChange& change);
    void MarkBusy(int slotId, SlotState state, TableChange& change);
    TableChange TapPlay(int slotId, int index);
    TableChange TapDraw(int index);
    TableChange TapWin(int slotId, int index);
    TableChange ResolveDrop(int dropSlot);
    TableChange UndoDraw(const Move& move);
    TableChange UndoRefill(const Move& move);
    TableChange UndoCardMove(const Move& move);

    std::array<SlotData, SLOT_COUNT> mSlots;
    DataMoveHistory mMoveHistory;
    std::vector<int> mCurrentCardList;
    int mDragSlot = -1;
    std::vector<Card> mDragCards;
    bool mHoldFlights = false;
};

}  // namespace game
