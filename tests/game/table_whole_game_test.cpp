// Whole games on screen: a delivered level dealt on the game screen and its solver line played
// through the pointer path (taps on the stock and the refill control, drags of cards released over
// their destination piles), frames stepped, to the win; in draw one and in draw three.
#include <algorithm>
#include <sstream>

#include "game/DataUser.h"
#include "level_lines.h"
#include "records/DataStatistics.h"
#include "table_fixture.h"

namespace {

using namespace game;

class WholeGameOnScreen : public table_test::TableTest {
  protected:
    // A point on the visible part of card `index` of the pile: a covered tableau card shows only
    // its top strip.
    engine::Vec2 GrabPoint(int slotId, int index) {
        UISlot* slot = board().GetSlotByUC(slotId);
        engine::Vec2 p = CardPoint(slot->mCardList[index]->mId);
        if (index + 1 < static_cast<int>(slot->mCardList.size()) && slot->mType == CardAnchor::PLAY_SLOT_TYPE)
            p.y += 40;
        return p;
    }
    engine::Vec2 LocalToCanvas(engine::Vec3 local) {
        return board().mBoardParent->LocalToWorld().Apply({local.x, local.y});
    }
    // Drags the card at `index` of `from` (with those above it) until it lies on `to`'s drop
    // target, then releases it.
    void DragCard(int from, int index, int to) {
        auto& input = engine::Input::Instance();
        UICard* card = board().GetSlotByUC(from)->mCardList[index];
        engine::Vec2 pointer = GrabPoint(from, index);
        input.InjectPointerDown(pointer, engine::PointerSpace::Canvas);
        Frame();
        for (int i = 0; i < 3; ++i) {
            pointer.y += 8;
            input.InjectPointerMove(pointer, engine::PointerSpace::Canvas);
            Frame();
        }
        UISlot* target = board().GetSlotByUC(to);
        const SlotData& data = target->Data();
        const engine::Vec2 aim =
            LocalToCanvas(data.Empty() ? target->GetPosition() : target->CardPlaces().back());
        for (int i = 0; i < 2; ++i) {
            const engine::Vec2 at = LocalToCanvas(card->GetPosition());
            pointer = pointer + (aim - at) * (i == 0 ? 0.5f : 1.0f);
            input.InjectPointerMove(pointer, engine::PointerSpace::Canvas);
            Frame();
        }
        input.InjectPointerUp(pointer, engine::PointerSpace::Canvas);
        Frame();
    }
    engine::Node* RefillControl() { return board().mDeckSlot->mParentTransform->Find("Refill"); }
    // Plays the line; with `autoFinish`, stops at the first moment the automatic-finish button shows
    // and presses it.
    void PlayLevel(size_t row, bool draw3, bool autoFinish = false) {
        const game_test::DeliveredLevels levels;
        ASSERT_LT(row, levels.rows.size());
        std::istringstream both(levels.solutions[row]);
        std::string one, three;
        both >> one >> three;
        std::optional<std::vector<LineMove>> line = game_test::DecodeLevelLine(draw3 ? three : one);
        ASSERT_TRUE(line);

        Start();
        records::DataSetting::Instance().SetGameCardNum(!draw3);
        mNextDeal = levels::SplitLineToListInt(levels.rows[row]);
        ShowAndPlay();
        ASSERT_EQ(ui().isDraw3Card, draw3);

        int won = 0;
        for (size_t i = 0; i < line->size(); ++i) {
            const LineMove& move = (*line)[i];
            const int movesBefore = ui().mMoveNum();
            if (move.from == DECK_SLOT_ID && move.to == DRAW_SLOT_ID) {
                ASSERT_FALSE(board().mDeckSlot->mCardList.empty()) << "move " << i;
                TapCard(board().mDeckSlot->GetPeekCard()->mId);
            } else if (move.from == DRAW_SLOT_ID && move.to == DECK_SLOT_ID) {
                Press(RefillControl());
            } else {
                const int count = move.count > 0 ? move.count : 1;
                const int index = table().GetSlotByUC(move.from).Count() - count;
                ASSERT_GE(index, 0) << "move " << i;
                DragCard(move.from, index, move.to);
            }
            ASSERT_EQ(ui().mMoveNum(), movesBefore + 1)
                << "move " << i << " " << move.from << "->" << move.to;
            if (ui().mFinishedGame) {
                won = 1;
                break;
            }
            ASSERT_TRUE(Settle()) << "move " << i;
            if (autoFinish && ui().mBtnAutoPlay->ActiveSelf()) {
                Press(ui().mBtnAutoPlay);
                ASSERT_TRUE(ui().isAutoPlay);
                EXPECT_TRUE(ui().mMask->ActiveSelf());
                EXPECT_TRUE(DataUser::Instance().GetDataGamePlayingSave().HasTable());  // saved at the start
                // Every flight runs at 0.45 of its time: a 0.23 s flight lands within 7 frames.
                int longest = 0;
                int busy[WIN_SLOT_COUNT] = {};
                size_t cardsBefore[WIN_SLOT_COUNT] = {};
                for (int f = 0; f < 60 * 60 && !ui().mFinishedGame; ++f) {
                    Frame();
                    for (int k = 0; k < WIN_SLOT_COUNT; ++k) {
                        const int id = FIRST_WIN_SLOT_ID + k;
                        const size_t cards = table().GetSlotByUC(id).mCardList.size();
                        // A new card starts a new flight.
                        if (cards != cardsBefore[k]) busy[k] = 0;
                        cardsBefore[k] = cards;
                        busy[k] = table().GetSlotState(id) == SlotState::Animation ? busy[k] + 1 : 0;
                        longest = std::max(longest, busy[k]);
                    }
                }
                EXPECT_LE(longest, 8);
                EXPECT_GT(longest, 0);
                won = ui().mFinishedGame ? 1 : 0;
                break;
            }
        }
        EXPECT_EQ(won, 1);
        if (!autoFinish) {
            EXPECT_EQ(ui().mMoveNum(), static_cast<int>(line->size()));
        }
        EXPECT_GT(line->size(), 60u);
        int onFoundations = 0;
        for (int id = FIRST_WIN_SLOT_ID; id < FIRST_PLAY_SLOT_ID; ++id)
            onFoundations += board().GetSlotByUC(id)->mCardList.size();
        EXPECT_EQ(onFoundations, CARD_COUNT);
        RunFor(0.5);
        EXPECT_EQ(records::DataStatistics::Instance().WinTimes(), 1);
        EXPECT_FALSE(DataUser::Instance().GetDataGamePlayingSave().HasTable());
        EXPECT_FALSE(ui().isCounting);
        EXPECT_FALSE(ui().mMask->ActiveSelf());
    }
};

TEST_F(WholeGameOnScreen, DrawOne) {
    PlayLevel(0, false);
    // Until the menu pop-up exists, the bar's play button deals the next game.
    const int playedBefore = records::DataStatistics::Instance().PlayTimes();
    Press(ui().GetNode()->Find("Safe/Bottom/Bar/BtnPlay"));
    RunFor(2.0);
    EXPECT_FALSE(ui().mFinishedGame);
    EXPECT_TRUE(ui().isPlayingGame);
    int onFoundations = 0, onTableau = 0;
    for (int id = FIRST_WIN_SLOT_ID; id < FIRST_PLAY_SLOT_ID; ++id)
        onFoundations += board().GetSlotByUC(id)->mCardList.size();
    for (int id = FIRST_PLAY_SLOT_ID; id < FIRST_PLAY_SLOT_ID + 7; ++id)
        onTableau += board().GetSlotByUC(id)->mCardList.size();
    EXPECT_EQ(onFoundations, 0);
    EXPECT_EQ(onTableau, 28);
    EXPECT_EQ(records::DataStatistics::Instance().PlayTimes(), playedBefore);
}

TEST_F(WholeGameOnScreen, PlayButtonReplacesAGameInProgressAsClassicWithoutCountingIt) {
    const game_test::DeliveredLevels levels;
    Start();
    mNextDeal = levels::SplitLineToListInt(levels.rows[0]);
    ShowAndPlay();
    host.SetCurrentGameMode(ManagerConfig::GameMode::daily);
    const int playedBefore = records::DataStatistics::Instance().PlayTimes();
    Press(ui().GetNode()->Find("Safe/Bottom/Bar/BtnPlay"));
    RunFor(2.0);
    EXPECT_TRUE(ui().isPlayingGame);
    EXPECT_EQ(host.mode, ManagerConfig::GameMode::normal);
    EXPECT_EQ(records::DataStatistics::Instance().PlayTimes(), playedBefore);
    EXPECT_EQ(records::DataStatistics::Instance().WinTimes(), 0);
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(WholeGameOnScreen, DrawThree) {
    PlayLevel(1, true);
}

TEST_F(WholeGameOnScreen, AutomaticFinishWinsFromTheFirstMomentItIsOffered) {
    PlayLevel(2, false, true);
}

}  // namespace
