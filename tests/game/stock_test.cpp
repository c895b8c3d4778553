/*
 * Checks the stock and waste rules of the table model: drawing one or three cards, turning the
 * waste back into the stock, and refusing taps while cards fly. Each test lays out a table from
 * text, calls TapStock or ResetDeckCard, and compares the returned change, the two piles and the
 * counters. Piles read bottom to top, with # for a face-down card.
 */
#include "model_fixture.h"

namespace {

using namespace game;
using game_test::ModelTest;
using game_test::Pile;
using game_test::Table;

class StockTest : public ModelTest {};

TEST_F(StockTest, DrawOneTurnsTheTopCardOntoTheWaste) {
    SetTable(Table().Stock("#2S #3S #4S").Waste("KD"));
    TableChange change = mTable.TapStock();
    EXPECT_EQ(change.mKind, ChangeKind::Draw);
    EXPECT_EQ(Pile(mTable, DECK_SLOT_ID), "#2S #3S");
    EXPECT_EQ(Pile(mTable, DRAW_SLOT_ID), "KD 4S");
    // The first three arguments are source slot, target slot and card count; the refill test below
    // has 1, 0, 7 for the way back.
    EXPECT_EQ(change.mMove, Move::CreateMove(0, 1, 1, false, 0, true));
    EXPECT_EQ(mTable.mMoveNum, 1);
    EXPECT_EQ(mTable.mScoreNum, 0);
}

TEST_F(StockTest, DrawThreeTakesWhatIsLeft) {
    // Cards leave the stock one by one from the top, which reverses them: from #2S #3S #4S the
    // waste gets 4S, 3S, 2S. With fewer than three left, the draw takes the rest.
    struct {
        std::string stock, stockAfter, wasteAfter;
        int count;
    } cases[] = {
        {"#AS #2S #3S #4S", "#AS", "KD 4S 3S 2S", 3},
        {"#3S #4S", "", "KD 4S 3S", 2},
        {"#4S", "", "KD 4S", 1},
    };
    for (const auto& c : cases) {
        SetTable(Table().Stock(c.stock).Waste("KD").Draw3(true));
        TableChange change = mTable.TapStock();
        EXPECT_EQ(Pile(mTable, DECK_SLOT_ID), c.stockAfter) << c.stock;
        // The stock's former top lies lowest of the drawn cards on the waste.
        EXPECT_EQ(Pile(mTable, DRAW_SLOT_ID), c.wasteAfter) << c.stock;
        EXPECT_EQ(change.mMove->count, c.count);
        EXPECT_EQ(mTable.mMoveNum, 1);
    }
}

// A tap on an empty stock does not refill it, even with waste to turn over; that takes a separate
// ResetDeckCard call.
TEST_F(StockTest, EmptyStockDoesNotDraw) {
    SetTable(Table().Waste("KD"));
    EXPECT_EQ(mTable.TapStock().mKind, ChangeKind::None);
    EXPECT_EQ(mTable.mMoveNum, 0);
}

// The cards a full pass through the stock shows on the waste, in order.
std::vector<std::string> Pass(TableModel& table) {
    // Ends because each tap takes at least one card. With flights held, the second tap would be
    // refused and the loop would never finish.
    std::vector<std::string> shown;
    while (!table.GetSlotByUC(DECK_SLOT_ID).Empty()) {
        TableChange change = table.TapStock();
        shown.push_back(game_test::Names(change.mCards));
    }
    return shown;
}

TEST_F(StockTest, RefillRepeatsTheSamePassInBothModes) {
    for (bool draw3 : {false, true}) {
        SetTable(Table().Stock("#AS #2H #3C #4D #5S #6H #7C").Draw3(draw3));
        const std::vector<std::string> first = Pass(mTable);
        const std::string wasteAfterFirst = Pile(mTable, DRAW_SLOT_ID);
        for (int pass = 0; pass < 3; ++pass) {
            TableChange refill = mTable.ResetDeckCard();
            ASSERT_EQ(refill.mKind, ChangeKind::Refill);
            // Turning over seven cards is recorded as one move, whatever the draw mode.
            EXPECT_EQ(refill.mMove, Move::CreateMove(1, 0, 7, false, 0, true));
            EXPECT_EQ(Pile(mTable, DECK_SLOT_ID), "#AS #2H #3C #4D #5S #6H #7C")
                << "the waste turned over whole restores the stock";
            EXPECT_TRUE(mTable.GetSlotByUC(DRAW_SLOT_ID).Empty());
            EXPECT_EQ(Pass(mTable), first) << (draw3 ? "draw three" : "draw one") << " pass " << pass + 2;
            EXPECT_EQ(Pile(mTable, DRAW_SLOT_ID), wasteAfterFirst);
        }
        EXPECT_EQ(mTable.mScoreNum, 0);
        // Four passes and three refills: drawing one takes 7 taps a pass, 7 * 4 + 3 = 31 moves;
        // drawing three takes 3 taps (3, 3 and 1 cards), 3 * 4 + 3 = 15.
        EXPECT_EQ(mTable.mMoveNum, static_cast<int>(first.size()) * 4 + 3);
    }
}

TEST_F(StockTest, RefillNeedsAnEmptyStockAndSomeWaste) {
    SetTable(Table().Stock("#AS").Waste("KD"));
    EXPECT_EQ(mTable.ResetDeckCard().mKind, ChangeKind::None);
    SetTable(Table());
    EXPECT_EQ(mTable.ResetDeckCard().mKind, ChangeKind::None);
    EXPECT_EQ(mTable.mMoveNum, 0);
    EXPECT_TRUE(mTable.GetMoveHistory().GetMoveList().empty());
}

TEST_F(StockTest, HeldFlightsKeepTheStockBusyUntilTheWasteLands) {
    SetTable(Table().Stock("#AS #2S #3S"));
    mTable.SetHoldFlights(true);
    TableChange first = mTable.TapStock();
    EXPECT_EQ(first.mBusySlots, (std::vector<int>{DECK_SLOT_ID, DRAW_SLOT_ID}));
    EXPECT_EQ(mTable.GetSlotState(DECK_SLOT_ID), SlotState::Animation);
    EXPECT_EQ(mTable.TapStock().mKind, ChangeKind::None) << "a second tap while cards fly";
    // Both slots have to land, as the tap marked the stock and the waste busy.
    for (int id : first.mBusySlots) mTable.LandFlight(id);
    EXPECT_EQ(mTable.TapStock().mKind, ChangeKind::Draw);
    // Two and not three: the tap refused in flight is not counted as a move.
    EXPECT_EQ(mTable.mMoveNum, 2);
}

}  // namespace
