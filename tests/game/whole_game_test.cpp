// Whole deals played to the win through the model's own taps, then replayed as a recorded line.
#include "game/model/LineReplay.h"

#include "model_fixture.h"

namespace {

using namespace game;

// Cards in the order the foundations need them: all Aces, then all 2s, and so on.
int Needed(int n) {
    return Card::IdOf(n % 4 + 1, n / 4 + 1);
}

// A deal the greedy player wins in one pass: every tableau pile holds its cards latest-needed at
// the bottom, and the stock gives the rest in the order they are needed (per group of three in
// draw three, where the third card drawn lands on top).
std::vector<int> GreedyDeal(bool draw3) {
    std::vector<int> ids(CARD_COUNT);
    int pos = 0;
    for (int k = 0, start = 0; k < PLAY_SLOT_COUNT; start += ++k) {
        for (int i = 0; i <= k; ++i) ids[pos++] = Needed(start + k - i);
    }
    for (int j = 0; j < 24; ++j) {
        if (draw3) {
            const int group = j / 3, within = j % 3;
            ids[CARD_COUNT - 1 - 3 * group - (2 - within)] = Needed(28 + j);
        } else {
            ids[CARD_COUNT - 1 - j] = Needed(28 + j);
        }
    }
    return ids;
}

// Plays foundation moves from the tableau tops, then the waste, else draws or refills.
std::vector<LineMove> PlayGreedy(TableModel& table) {
    std::vector<LineMove> line;
    for (int guard = 0; guard < 500 && !table.CheckWin(); ++guard) {
        TableChange change;
        for (int id = FIRST_PLAY_SLOT_ID; id < SLOT_COUNT && !change.mMove; ++id) {
            const SlotData& pile = table.GetSlotByUC(id);
            if (pile.Empty()) continue;
            const int to = table.GetAvailableWinSlot(pile.mCardList.back(), id);
            if (to >= FIRST_WIN_SLOT_ID && to < FIRST_PLAY_SLOT_ID)
                change = table.TapCard(id, pile.Count() - 1);
        }
        const SlotData& waste = table.GetSlotByUC(DRAW_SLOT_ID);
        if (!change.mMove && !waste.Empty()) {
            const int to = table.GetAvailableWinSlot(waste.mCardList.back(), DRAW_SLOT_ID);
            if (to >= FIRST_WIN_SLOT_ID && to < FIRST_PLAY_SLOT_ID)
                change = table.TapCard(DRAW_SLOT_ID, waste.Count() - 1);
        }
        if (!change.mMove) change = table.TapStock();
        if (!change.mMove) change = table.ResetDeckCard();
        if (!change.mMove) break;
        line.push_back({change.mMove->from, change.mMove->to, change.mMove->count});
    }
    return line;
}

class WholeGameTest : public game_test::ModelTest {};

TEST_F(WholeGameTest, GreedyDealIsWonInBothModesAndReplays) {
    for (bool draw3 : {false, true}) {
        const std::vector<int> deal = GreedyDeal(draw3);
        ASSERT_TRUE(mTable.StartNewGame(deal, draw3));
        const std::vector<LineMove> line = PlayGreedy(mTable);
        ASSERT_TRUE(mTable.CheckWin()) << (draw3 ? "draw three" : "draw one");
        EXPECT_TRUE(mTable.mFinishedGame);
        // 52 foundation moves and one draw per stock card (draw one) or per group of three.
        EXPECT_EQ(line.size(), 52u + (draw3 ? 8u : 24u));
        EXPECT_EQ(mTable.mMoveNum, static_cast<int>(line.size()));
        EXPECT_EQ(mTable.mScoreNum, 52 * 20 + game::WinBonus(mTable.mMoveNum, 0));

        TableModel replay;
        ASSERT_TRUE(replay.StartNewGame(deal, draw3));
        std::string why;
        EXPECT_EQ(ApplyLine(replay, line, &why), static_cast<int>(line.size())) << why;
        EXPECT_TRUE(replay.CheckWin());
        EXPECT_EQ(game_test::Snapshot(replay), game_test::Snapshot(mTable));
    }
}

TEST_F(WholeGameTest, TheOtherModesLineFails) {
    // A draw-one line replayed in draw three draws three cards where the line says one.
    const std::vector<int> deal = GreedyDeal(false);
    mTable.StartNewGame(deal, false);
    const std::vector<LineMove> line = PlayGreedy(mTable);
    TableModel replay;
    replay.StartNewGame(deal, true);
    std::string why;
    EXPECT_LT(ApplyLine(replay, line, &why), static_cast<int>(line.size()));
    EXPECT_FALSE(replay.CheckWin());
}

}  // namespace
