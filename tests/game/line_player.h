#pragma once
// Plays a winning line on the game screen as a finger would: a tap on the stock for a draw, a tap
// on the refill control for a refill, and a drag of the moved cards released over their
// destination pile. Frames are stepped by the caller's function, so any fixture can use it.
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "game/Board.h"
#include "game/Slots.h"
#include "game/UICard.h"
#include "game/UIGame.h"
#include "game/UISlot.h"
#include "game/model/LineReplay.h"
#include "support/pointer_path.h"

namespace game_test {

class LinePlayer {
  public:
    LinePlayer(game::UIGame& ui, std::function<void()> frame) : mUi(ui), mFrame(std::move(frame)) {}

    // Plays one move; empty when it counted as one move, else what went wrong.
    std::string Play(const game::LineMove& move) {
        const int movesBefore = mUi.mMoveNum();
        if (move.from == game::DECK_SLOT_ID && move.to == game::DRAW_SLOT_ID) {
            if (Board().mDeckSlot->mCardList.empty()) return "the stock is empty";
            Tap(CardPoint(Board().mDeckSlot->GetPeekCard()->mId));
        } else if (move.from == game::DRAW_SLOT_ID && move.to == game::DECK_SLOT_ID) {
            engine::Vec3 p = RefillControl()->Position();
            Tap({p.x, p.y});
        } else {
            const int count = move.count > 0 ? move.count : 1;
            const int index = Board().Table().GetSlotByUC(move.from).Count() - count;
            if (index < 0) return "too few cards on pile " + std::to_string(move.from);
            DragCard(move.from, index, move.to);
        }
        if (mUi.mMoveNum() != movesBefore + 1)
            return "not counted: " + std::to_string(move.from) + "->" + std::to_string(move.to);
        return "";
    }
    engine::Node* RefillControl() { return Board().mDeckSlot->mParentTransform->Find("Refill"); }
    // Nothing flies, no pile is busy and the table takes input.
    bool Quiet() {
        if (Board().IsBusy() || mUi.mMask->ActiveSelf() || mUi.isAutoPlay || !mUi.canClick) return false;
        for (int id = 0; id < game::SLOT_COUNT; ++id) {
            if (Board().Table().GetSlotState(id) != game::SlotState::None) return false;
        }
        for (game::UICard* card : Board().mAllCardList) {
            if (card->IsMoving()) return false;
        }
        return true;
    }

  private:
    game::Board& Board() { return *mUi.mBoard; }
    engine::Vec2 CardPoint(int cardId) {
        const engine::Vec3 p = Board().CardById(cardId)->GetNode()->Position();
        return {p.x, p.y};
    }
    void Tap(engine::Vec2 p) {
        testsupport::PointerTap(p, [this] { mFrame(); });
    }
    // A point on the visible part of card `index` of the pile: a covered tableau card shows only
    // its top strip.
    engine::Vec2 GrabPoint(int slotId, int index) {
        game::UISlot* slot = Board().GetSlotByUC(slotId);
        engine::Vec2 p = CardPoint(slot->mCardList[index]->mId);
        if (index + 1 < static_cast<int>(slot->mCardList.size()) &&
            slot->mType == game::CardAnchor::PLAY_SLOT_TYPE)
            p.y += 40;
        return p;
    }
    engine::Vec2 LocalToCanvas(engine::Vec3 local) {
        return Board().mBoardParent->LocalToWorld().Apply({local.x, local.y});
    }
    // Drags the card at `index` of `from` (with those above it) until it lies on `to`'s drop
    // target, then releases it.
    void DragCard(int from, int index, int to) {
        auto& input = engine::Input::Instance();
        game::UICard* card = Board().GetSlotByUC(from)->mCardList[index];
        engine::Vec2 pointer = GrabPoint(from, index);
        input.InjectPointerDown(pointer, engine::PointerSpace::Canvas);
        mFrame();
        for (int i = 0; i < 3; ++i) {
            pointer.y += 8;
            input.InjectPointerMove(pointer, engine::PointerSpace::Canvas);
            mFrame();
        }
        game::UISlot* target = Board().GetSlotByUC(to);
        const game::SlotData& data = target->Data();
        const engine::Vec2 aim =
            LocalToCanvas(data.Empty() ? target->GetPosition() : target->CardPlaces().back());
        for (int i = 0; i < 2; ++i) {
            const engine::Vec2 at = LocalToCanvas(card->GetPosition());
            pointer = pointer + (aim - at) * (i == 0 ? 0.5f : 1.0f);
            input.InjectPointerMove(pointer, engine::PointerSpace::Canvas);
            mFrame();
        }
        input.InjectPointerUp(pointer, engine::PointerSpace::Canvas);
        mFrame();
    }

    game::UIGame& mUi;
    std::function<void()> mFrame;
};

}  // namespace game_test
