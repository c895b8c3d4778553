#pragma once
// The "still winnable" badge above the table. Every frame it looks at the table; a changed position
// goes to the background search, and the search's verdict, when it comes, is what the badge shows.
// It remembers which positions of the undo stack were proven winnable, so that a lost game can be
// taken back, step by step with the ordinary undo, to the newest of them.
//
// Widgets: "Label" (Text). The node's Image takes the verdict's colour, its Button opens the dialog.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/status/WinnableSearch.h"
#include "solver/Position.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace app {
class UIConfirm;
}

namespace game {

class Board;
class TableModel;

class WinnableBadge : public engine::Behaviour {
  public:
    static constexpr const char* DIALOG_TEMPLATE = "UIWinnableLost";
    static constexpr const char* DIALOG_NO_UNDO_TEMPLATE = "UIWinnableLostNoUndo";

    void SetBoard(Board* board) { mBoard = board; }
    // Shown (switched on, a game in play) and what it shows.
    bool IsShown() const { return mShown; }
    Verdict GetVerdict() const { return mVerdict; }
    // The table is proven lost, and a position proven winnable lies on the undo stack after the
    // last wand move.
    bool CanUndoToWinnable() const;
    // Undoes a step a frame (the flights of a step land first) down to that position.
    void UndoToLastWinnable();
    bool IsUndoing() const { return mUndoing.IsRunning(); }
    // The tap: on a lost game, the dialog (one at a time).
    void OnTap();
    WinnableSearch& Search() { return *mSearch; }

    static klondike_solver::Piles PilesOf(const TableModel& table);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Proven {
        size_t mDepth;  // moves on the undo stack
        uint64_t mFingerprint;
    };
    void Hide();
    void Observe(const TableModel& table);
    void Show(Verdict verdict);
    int TargetDepth() const;

    Board* mBoard = nullptr;
    engine::Text* mLabel = nullptr;
    engine::Image* mImage = nullptr;
    std::unique_ptr<WinnableSearch> mSearch = std::make_unique<WinnableSearch>();
    bool mShown = false;
    bool mWatching = false;  // a position has been handed to the search since the last hide
    uint64_t mFingerprint = 0;
    size_t mDepth = 0;
    Verdict mVerdict = Verdict::Thinking;
    std::vector<Proven> mProven;
    engine::RoutineHandle mUndoing;
    engine::Ref<app::UIConfirm> mDialog;
};

}  // namespace game
