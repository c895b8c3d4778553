/*
 * Shows whether the position on the table can still be won, and offers a way back when it cannot.
 * Each frame Update either hides the badge or lets Observe compare the table's fingerprint with
 * the last one; a changed position goes to mSearch, and its answer is collected in a later or the
 * same pass. Positions found winnable are kept in mProven with their undo depth. When the verdict
 * is Lost, a tap opens a dialog whose callback starts a routine that undoes moves, step by step,
 * to the newest reachable one of these.
 */
#include "game/status/WinnableBadge.h"

#include <cmath>

#include "app/UIConfirm.h"
#include "app/UIControl.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Board.h"
#include "game/UIGame.h"
#include "records/ExtraPlayState.h"

namespace game {

namespace {

// FNV-1a over every pile's cards and faces, the draw mode and the undo depth.
uint64_t Fingerprint(const TableModel& table) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (int id = 0; id < SLOT_COUNT; ++id) {
        const std::vector<Card>& cards = table.GetSlotByUC(id).mCardList;
        // A marker opens each pile, so moving a card across a pile boundary changes the hash even
        // if the overall card sequence stays the same. Markers start at 256, above any card value:
        // card 10 mixes in 20 face down and 21 face up.
        mix(0x100 + id);
        for (const Card& card : cards) mix(static_cast<uint64_t>(card.mId) * 2 + (card.mFlip ? 1 : 0));
    }
    mix(table.isDraw3Card ? 3 : 1);
    // The same layout reached at another undo depth counts as a new position and is searched
    // again.
    mix(table.GetMoveHistory().GetMoveList().size());
    return h;
}

engine::Color Hex(const char* text) {
    // Text that does not parse gives white.
    return engine::ParseColor(text).value_or(engine::Color::White());
}

struct Look {
    const char* term;
    engine::Color text;
    engine::Color back;
};

Look LookOf(Verdict verdict) {
    switch (verdict) {
        case Verdict::Winnable:
            return {"WINNABLE_YES", Hex("#c8ffb8"), Hex("#1f6b2ad0")};
        case Verdict::Lost:
            return {"WINNABLE_NO", Hex("#ffe0dc"), Hex("#a3251ce0")};
        case Verdict::Unknown:
            return {"WINNABLE_UNKNOWN", Hex("#ffe9a8"), Hex("#00000070")};
        case Verdict::Thinking:
            break;
    }
    return {"WINNABLE_THINKING", Hex("#ffffffb0"), Hex("#00000070")};
}

}  // namespace

// Builds a separate copy indexed by pile id, with face-down cards included under their real ids.
klondike_solver::Piles WinnableBadge::PilesOf(const TableModel& table) {
    klondike_solver::Piles piles;
    for (int id = 0; id < SLOT_COUNT; ++id) {
        for (const Card& card : table.GetSlotByUC(id).mCardList) piles[id].push_back({card.mId, card.mFlip});
    }
    return piles;
}

void WinnableBadge::Awake() {
    mLabel = GetWidget<engine::Text>("Label");
    mImage = GetComponent<engine::Image>();
    if (auto* button = GetComponent<engine::Button>()) button->OnClick().AddListener([this] { OnTap(); });
    // A board that is already set is kept; otherwise it comes from the UIGame above this node.
    if (!mBoard) {
        if (auto* screen = GetNode()->GetComponentInParent<UIGame>()) mBoard = screen->mBoard;
    }
    Hide();
}

void WinnableBadge::OnDestroy() {
    // Joins the worker here, while the scene is still whole: no answer outlives the screen.
    mSearch.reset();
}

// Also forgets the proven positions, so after the badge has been hidden the way back starts from
// scratch. Clearing mWatching makes the next Observe submit the position even if it has not
// changed.
void WinnableBadge::Hide() {
    if (mWatching) mSearch->Cancel();
    mWatching = false;
    mShown = false;
    mFingerprint = 0;
    mProven.clear();
    for (int i = 0; i < GetNode()->ChildCount(); ++i) GetNode()->Child(i)->SetActive(false);
    if (mImage) mImage->SetEnabled(false);
}

void WinnableBadge::Show(Verdict verdict) {
    mVerdict = verdict;
    // Children and image are switched on only when going from hidden to shown; later calls just
    // change term and colours.
    if (!mShown) {
        mShown = true;
        for (int i = 0; i < GetNode()->ChildCount(); ++i) GetNode()->Child(i)->SetActive(true);
        if (mImage) mImage->SetEnabled(true);
    }
    const Look look = LookOf(verdict);
    if (mLabel && mLabel->Term() != look.term) mLabel->SetTerm(look.term);
    if (mLabel) mLabel->SetColor(look.text);
    if (mImage) mImage->SetColor(look.back);
}

void WinnableBadge::Update() {
    if (!mSearch || !mBoard) return;
    const TableModel& table = mBoard->Table();
    const bool wanted = records::ExtraPlayState::Instance().GetWinnableBadge() && table.isPlayingGame &&
                        !table.mFinishedGame && !table.isAutoPlay;
    if (!wanted) {
        if (mShown || mWatching) Hide();
        return;
    }
    // The side the mode label leaves free.
    if (auto* screen = GetNode()->GetComponentInParent<UIGame>()) {
        const engine::Vec3 at = GetNode()->LocalPosition();
        // Keeps the distance from the centre and sets only the sign: an x of -120 becomes 120 for
        // the right hand and stays -120 for the left.
        const float x = (screen->IsHandLeft() ? -1.0f : 1.0f) * std::abs(at.x);
        if (x != at.x) GetNode()->SetLocalPosition({x, at.y, at.z});
    }
    // Cards in the hand are off their pile: the position is judged once they land.
    if (!table.IsDragging()) Observe(table);
    // Must follow Observe, since a winnable answer is filed under the mDepth and mFingerprint set
    // there. This relies on Take giving answers only for the latest position submitted. Answers
    // are still collected during a drag, when Observe is skipped.
    if (std::optional<SearchAnswer> answer = mSearch->Take()) {
        if (answer->mVerdict == Verdict::Winnable) mProven.push_back({mDepth, mFingerprint});
        Show(answer->mVerdict);
    } else if (!mShown) {
        // Reached when the badge becomes wanted in the middle of a drag, before Observe has had a
        // chance to show it.
        Show(Verdict::Thinking);
    }
}

// Submits a position once and returns early while the fingerprint stays the same. mProven is
// pruned before anything is added, so its depths never descend and checking the back is enough.
// With entries at depths 3, 5 and 8, an undo to depth 5 drops 8 and keeps 5 only if its
// fingerprint matches.
void WinnableBadge::Observe(const TableModel& table) {
    const uint64_t fingerprint = Fingerprint(table);
    if (mWatching && fingerprint == mFingerprint) return;
    mFingerprint = fingerprint;
    mDepth = table.GetMoveHistory().GetMoveList().size();
    // Positions above the undo stack's top are gone for good; one at this depth may differ.
    while (!mProven.empty() &&
           (mProven.back().mDepth > mDepth ||
            (mProven.back().mDepth == mDepth && mProven.back().mFingerprint != fingerprint)))
        mProven.pop_back();
    mWatching = true;
    mSearch->Submit(PilesOf(table), table.isDraw3Card ? 3 : 1);
    Show(Verdict::Thinking);
}

// Gives the undo depth to return to, or -1 if there is none, trying the newest proven position
// first. For a position at depth 4 with 9 moves made, moves 4 to 8 must all be undoable. One that
// is not ends the search at once, because older positions lie behind the same move.
int WinnableBadge::TargetDepth() const {
    if (!mBoard || !mShown || mVerdict != Verdict::Lost || mProven.empty()) return -1;
    const std::vector<Move>& moves = mBoard->Table().GetMoveHistory().GetMoveList();
    for (auto it = mProven.rbegin(); it != mProven.rend(); ++it) {
        if (it->mDepth >= moves.size()) continue;  // the position on the table itself
        for (size_t i = it->mDepth; i < moves.size(); ++i) {
            if (!moves[i].canUndo) return -1;  // behind a wand move: out of reach
        }
        return static_cast<int>(it->mDepth);
    }
    return -1;
}

bool WinnableBadge::CanUndoToWinnable() const {
    return TargetDepth() >= 0;
}

void WinnableBadge::UndoToLastWinnable() {
    const int target = TargetDepth();
    if (target < 0 || IsUndoing()) return;
    // The lambda captures nothing and takes self and target as parameters: a coroutine keeps its
    // parameters in its own frame, while captures would vanish with the temporary lambda.
    mUndoing = StartRoutine([](WinnableBadge* self, size_t target) -> engine::Routine {
        for (;;) {
            Board* board = self->mBoard;
            // Read afresh on each pass, so refused steps are not counted and the walk ends when
            // the target depth is reached or the game stops.
            const size_t depth = board->Table().GetMoveHistory().GetMoveList().size();
            if (depth <= target || !board->Table().isPlayingGame) co_return;
            auto* screen = self->GetNode()->GetComponentInParent<UIGame>();
            if (screen) {
                screen->BtnShowUndo();
            } else {
                board->Undo();
            }
            // A refused step (its cards still fly) is tried again next frame; one that changed
            // nothing for any other reason ends the walk.
            if (board->Table().GetMoveHistory().GetMoveList().size() == depth && !board->IsBusy() &&
                !(screen && screen->isMagicWandBusy))
                co_return;
            co_await engine::Wait::Frame();
        }
    }(this, static_cast<size_t>(target)));
}

void WinnableBadge::OnTap() {
    // Only a lost verdict responds to a tap, and no second dialog opens while mDialog still holds
    // one.
    if (!mShown || mVerdict != Verdict::Lost || mDialog) return;
    app::UIControl* control = app::UIControl::gUIControl.Get();
    if (!control || !control->canvas) return;
    // This only picks the template. UndoToLastWinnable works out the target again on confirmation,
    // as the table may have changed while the dialog was open.
    const bool canUndo = CanUndoToWinnable();
    auto* dialog = app::UIDialog::Create<app::UIConfirm>(control->canvas.Get(),
                                                         canUndo ? DIALOG_TEMPLATE : DIALOG_NO_UNDO_TEMPLATE);
    if (!dialog) return;
    mDialog = dialog;
    // The dialog is created on the canvas and not under the badge, so its callback checks that the
    // badge still exists before using it.
    engine::Ref<WinnableBadge> self(this);
    dialog->SetData([self] {
        if (self) self->UndoToLastWinnable();
    });
    dialog->Show(true);
}

}  // namespace game
