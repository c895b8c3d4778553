// A soak of the table on screen: random taps, drags, draws, refills, undos and hints through the
// pointer path, often while earlier flights are still in the air. Whenever the table comes to
// rest, the scene must show exactly what the model holds: every card on its pile, in order, with
// its face, at its laid-out place, and no pile left busy.
#include <algorithm>
#include <random>

#include "engine/ui/Button.h"
#include "table_fixture.h"

namespace {

using namespace game;

class TableSoak : public table_test::TableTest {
  protected:
    void CheckAtRest(int step) {
        if (!Settle(8)) {
            std::string why = "inFlight " + std::to_string(board().Flights().Count()) + " mask " +
                              std::to_string(ui().mMask->ActiveSelf()) + " canClick " +
                              std::to_string(ui().canClick);
            for (int id = 0; id < SLOT_COUNT; ++id)
                why += " " + std::to_string(static_cast<int>(table().GetSlotState(id)));
            for (UICard* c : board().mAllCardList)
                if (c->IsMoving()) why += " moving" + std::to_string(c->mId);
            FAIL() << "step " << step << " never came to rest: " << why;
        }
        int total = 0;
        for (int id = 0; id < SLOT_COUNT; ++id) {
            const SlotData& data = table().GetSlotByUC(id);
            UISlot* slot = board().GetSlotByUC(id);
            ASSERT_EQ(slot->mCardList.size(), data.mCardList.size()) << "pile " << id << " step " << step;
            ASSERT_EQ(data.mCurrentSlotState, SlotState::None) << "pile " << id;
            const std::vector<engine::Vec3> places = slot->CardPlaces();
            for (size_t i = 0; i < data.mCardList.size(); ++i) {
                UICard* card = slot->mCardList[i];
                ASSERT_EQ(card->mId, data.mCardList[i].mId) << "pile " << id;
                ASSERT_EQ(card->mMatchSlot, slot) << "card " << card->mId;
                ASSERT_EQ(card->mFlip, data.mCardList[i].mFlip) << "card " << card->mId << " step " << step;
                // The waste fans only its top cards; hidden ones may wait anywhere under them.
                if (id == DRAW_SLOT_ID && i + 3 < data.mCardList.size()) continue;

                ASSERT_NEAR(card->GetPosition().x, places[i].x, 1.0f)
                    << "card " << card->mId << " pile " << id << " step " << step;
                ASSERT_NEAR(card->GetPosition().y, places[i].y, 1.0f)
                    << "card " << card->mId << " pile " << id << " step " << step;
            }
            // Every pile shows its top card.
            if (!slot->mCardList.empty()) {
                ASSERT_TRUE(slot->mCardList.back()->GetNode()->ActiveSelf()) << "pile " << id;
            }
            total += static_cast<int>(data.mCardList.size());
        }
        ASSERT_EQ(total, CARD_COUNT);
        ASSERT_FALSE(table().IsDragging());
    }

    void RandomAction(std::mt19937& rng) {
        const int kind = static_cast<int>(rng() % 10);

        if (kind <= 3) {
            // Tap a face-up card somewhere (tableau, waste top, foundation top).
            std::vector<int> faceUp;
            for (int id = DRAW_SLOT_ID; id < SLOT_COUNT; ++id) {
                const SlotData& data = table().GetSlotByUC(id);
                if (!data.Empty() && data.mCardList.back().mFlip) faceUp.push_back(data.mCardList.back().mId);
            }
            if (!faceUp.empty()) TapCard(faceUp[rng() % faceUp.size()]);
        } else if (kind <= 5) {
            if (!board().mDeckSlot->mCardList.empty()) {
                TapCard(board().mDeckSlot->GetPeekCard()->mId);
            } else {
                Press(board().mDeckSlot->mParentTransform->Find("Refill"));
            }
        } else if (kind == 6) {
            Press(ui().mBtnUndo->GetNode());
        } else if (kind == 7) {
            Press(ui().mBtnHint);
        } else if (kind == 8) {
            // Drag a face-up card (a run from the tableau, a top card elsewhere) toward a random pile.
            const int from = DRAW_SLOT_ID + static_cast<int>(rng() % (SLOT_COUNT - DRAW_SLOT_ID));
            const int to = FIRST_WIN_SLOT_ID + static_cast<int>(rng() % (SLOT_COUNT - FIRST_WIN_SLOT_ID));
            const SlotData& data = table().GetSlotByUC(from);
            if (data.Empty()) return;
            int index = data.Count() - 1;
            if (from >= FIRST_PLAY_SLOT_ID && !data.GetOpenCardList().empty()) {
                index = table().GetSlotByUC(from).IndexOf(data.GetOpenCardList().front().mId);
            }
            if (index < 0 || !data.mCardList[index].mFlip) return;
            engine::Vec2 grab = CardPoint(data.mCardList[index].mId);
            if (index + 1 < data.Count()) grab.y += 40;  // the visible strip of a covered card
            DragTo(grab, PileDropPoint(to), 4);
        } else if (rng() % 2 == 0) {
            Press(ui().mMagicWand);
        } else if (ui().mBtnAutoPlay->ActiveSelf()) {
            Press(ui().mBtnAutoPlay);
        }
    }
};

TEST_F(TableSoak, RandomPlayKeepsTheSceneInStepWithTheModel) {
    Start();
    for (int game = 0; game < 24; ++game) {
        std::mt19937 rng(1000 + game);
        std::vector<int> ids = table_test::OrderedDeal();
        std::shuffle(ids.begin(), ids.end(), rng);
        mNextDeal = ids;
        records::DataSetting::Instance().SetGameCardNum(game % 2 == 0);
        if (game == 0) {
            ShowAndPlay();
        } else {
            ui().StartNewGame();
            Settle();
        }
        for (int step = 0; step < 300; ++step) {
            RandomAction(rng);
            // Often act again before the flights land.
            if (rng() % 3 == 0) continue;
            CheckAtRest(step);
            if (HasFatalFailure()) return;
        }
        CheckAtRest(-1);
    }
}

}  // namespace
