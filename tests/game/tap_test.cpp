/*
 * Taps cards on hand-built tables and compares the returned TableChange with the table itself. A
 * test lays out the piles with SetTable, calls TapCard with a slot id and an index counted from
 * the bottom, then checks the kind, destination, score and pile sizes. Slot 1 is the waste, 2 to 5
 * are the foundations and the tableau starts at 6, so "pile 1" in a message is slot 6. The later
 * tests add slot states, under which a pile refuses cards or taps until it is freed.
 */
#include "model_fixture.h"

namespace {

using namespace game;
using game_test::ModelTest;
using game_test::Pile;
using game_test::SuitRun;
using game_test::Table;

class TapTest : public ModelTest {};

struct TapCase {
    const char* what;
    game_test::TableText table;
    int slotId;
    int index;
    ChangeKind kind;
    // Destination slot id, or -1 when nothing moves.
    int to;
    // Score in units of ten points: 2 for a card reaching a foundation from the tableau or the
    // waste, -2 for one going back to the tableau.
    int units;
};

TEST_F(TapTest, DestinationPreference) {
    const TapCase cases[] = {
        {"top card fitting a foundation and a tableau pile goes to the foundation",
         Table().Tableau({"#KC 2H", "3S"}).Foundation({"AS", "AH"}), 6, 1, ChangeKind::CardMove, 3, 2},
        {"top card goes to the first foundation that takes it", Table().Tableau({"AD"}).Foundation({"AS"}), 6,
         0, ChangeKind::CardMove, 3, 2},
        {"top card fitting only tableau piles goes to the leftmost one",
         Table().Tableau({"8S", "", "9H", "9D"}), 6, 0, ChangeKind::CardMove, 8, 1},
        {"a deeper card takes its run to the leftmost tableau pile that takes it, never a foundation",
         Table().Tableau({"#4C 2H AS", "3S", "3C"}).Foundation({"AH"}), 6, 1, ChangeKind::CardMove, 7, 1},
        {"a run that fits nowhere shakes", Table().Tableau({"#4C 9H 8S", "3S"}), 6, 1, ChangeKind::Error, -1,
         0},
        {"a lone King with no foundation moves to the leftmost other empty pile for nothing",
         Table().Tableau({"5D", "KH", "", ""}), 7, 0, ChangeKind::CardMove, 8, 0},
        {"a face-down card ignores the tap", Table().Tableau({"#AS 5D"}), 6, 0, ChangeKind::None, -1, 0},
        {"waste card fitting a foundation and a tableau pile goes to the foundation",
         Table().Waste("9C 2H").Tableau({"3S"}).Foundation({"AH"}), 1, 1, ChangeKind::CardMove, 2, 2},
        {"waste card to a tableau pile", Table().Waste("9C 2H").Tableau({"4C", "3S"}), 1, 1,
         ChangeKind::CardMove, 7, 1},
        {"a waste card below the top ignores the tap", Table().Waste("9C 2H").Tableau({"TD"}), 1, 0,
         ChangeKind::None, -1, 0},
        {"waste card that fits nowhere shakes", Table().Waste("9C"), 1, 0, ChangeKind::Error, -1, 0},
        {"foundation card to the tableau costs two units",
         Table().Tableau({"4S"}).Foundation({SuitRun('H', 3)}), 2, 2, ChangeKind::CardMove, 6, -2},
        {"an Ace on a foundation moves to the next empty foundation for nothing",
         Table().Foundation({"AS", "AH", "", ""}), 3, 0, ChangeKind::CardMove, 4, 0},
        {"a foundation card that fits nowhere does nothing, not even a shake",
         Table().Tableau({"4H"}).Foundation({SuitRun('H', 3)}), 2, 2, ChangeKind::None, -1, 0},
    };
    for (const TapCase& c : cases) {
        SetTable(c.table);
        const int before = mTable.GetSlotByUC(c.slotId).Count();
        TableChange change = mTable.TapCard(c.slotId, c.index);
        EXPECT_EQ(change.mKind, c.kind) << c.what;
        EXPECT_EQ(change.mTo, c.to) << c.what;
        if (c.kind == ChangeKind::CardMove) {
            EXPECT_EQ(change.mMove->score, c.units) << c.what;
            // SetTable has to start each case at zero points and zero moves for these totals to
            // hold; -2 units then leave the score at -20.
            EXPECT_EQ(mTable.mScoreNum, c.units * 10) << c.what;
            EXPECT_EQ(mTable.mMoveNum, 1) << c.what;
            // The tapped card leaves with everything above it, so the index equals the number
            // left: tapping index 1 of three cards leaves 1 and moves 3 - 1 = 2.
            EXPECT_EQ(mTable.GetSlotByUC(c.slotId).Count(), c.index) << c.what;
            EXPECT_EQ(change.mMove->count, before - c.index) << c.what;
        } else {
            EXPECT_EQ(mTable.mMoveNum, 0) << c.what;
            EXPECT_EQ(mTable.GetSlotByUC(c.slotId).Count(), before) << c.what;
        }
    }
}

TEST_F(TapTest, ShakeNamesTheTappedCardAndEveryCardAboveIt) {
    SetTable(Table().Tableau({"#4C 9H 8S 7D"}));
    TableChange change = mTable.TapCard(6, 1);
    EXPECT_EQ(change.mKind, ChangeKind::Error);
    EXPECT_EQ(game_test::Names(change.mCards), "9H 8S 7D");
}

TEST_F(TapTest, UncoveringTurnsTheNewTopUpAndRecordsIt) {
    SetTable(Table().Tableau({"#4C #9H 8S", "9D"}));
    TableChange change = mTable.TapCard(6, 2);
    EXPECT_TRUE(change.mMove->flip);
    // True means turned face up; an undo reports the same card with false.
    EXPECT_EQ(change.mFlips, (std::vector<CardFlip>{{game_test::CardId("9H"), true}}));
    EXPECT_EQ(Pile(mTable, 6), "#4C 9H");
    EXPECT_EQ(Pile(mTable, 7), "9D 8S");
    // The open run has to follow the flip, or 9H would lie face up without being the top open
    // card.
    EXPECT_EQ(mTable.GetSlotByUC(6).GetTopOpenCard()->mId, game_test::CardId("9H"));
}

TEST_F(TapTest, BusyPilesRefuseCards) {
    SetTable(Table().Tableau({"8S", "7H", "9H", "9D"}));
    mTable.SetSlotState(6, SlotState::Animation);
    // The busy pile 1 would take the 7; it goes nowhere else, so it shakes.
    EXPECT_EQ(mTable.TapCard(7, 0).mKind, ChangeKind::Error);
    // A tap on a pile whose cards are in the hand is ignored.
    mTable.SetSlotState(6, SlotState::None);
    // Lifting 9H takes slot 8 out of play, which leaves 9D in slot 9 as a place for the 8S.
    ASSERT_TRUE(mTable.BeginDrag(8, 0));
    EXPECT_EQ(mTable.TapCard(6, 0).mKind, ChangeKind::CardMove) << "other piles still play";
    // A tableau card with no target gives Error, so None shows that the Drag state itself turns
    // the tap away.
    mTable.SetSlotState(7, SlotState::Drag);
    EXPECT_EQ(mTable.TapCard(7, 0).mKind, ChangeKind::None);
}

TEST_F(TapTest, HeldFlightBusiesTheDestinationUntilItLands) {
    SetTable(Table().Tableau({"8S", "7H", "7D"}));
    // With flights held, the destination stays busy after TapCard returns, until LandFlight is
    // called with that slot's id.
    mTable.SetHoldFlights(true);
    TableChange change = mTable.TapCard(7, 0);
    EXPECT_EQ(change.mBusySlots, std::vector<int>{6});
    EXPECT_EQ(mTable.TapCard(8, 0).mKind, ChangeKind::Error) << "pile 1 is busy while 7H flies in";
    mTable.LandFlight(6);
    EXPECT_EQ(mTable.GetSlotState(6), SlotState::None);
}

}  // namespace
