/*
 * Checks what happens between picking cards up and letting them go. BeginDrag lifts a card and
 * those lying on it off their pile; EndDrag then finds the target from a release point, while
 * EndDragOn is told the pile. Both return a TableChange: a Drop carrying its move, or a DropBack
 * that leaves the table as it was. Slots are numbered 0 for the stock, 1 for the waste, 2 to 5 for
 * the foundations and from 6 on for the tableau.
 */
#include "model_fixture.h"

namespace {

using namespace game;
using game_test::ModelTest;
using game_test::Pile;
using game_test::SuitRun;
using game_test::Table;

// Drop aims: every pile 200 units apart, so a release near one pile is far from the others.
DropTargets Targets() {
    DropTargets targets{};
    for (int id = 0; id < SLOT_COUNT; ++id) targets[id] = {200.0f * id, -100.0f};
    return targets;
}
// An offset from the pile's aim: slot 7 aims at (1400, -100), so Near(7, 30, -50) is (1430, -150).
TablePoint Near(int slotId, float dx = 0, float dy = 0) {
    return {Targets()[slotId].x + dx, Targets()[slotId].y + dy};
}

class DragTest : public ModelTest {};

TEST_F(DragTest, DropResolution) {
    struct Case {
        const char* what;
        game_test::TableText table;
        // The index counts face-down cards too: in "#4C 9H 8S" index 1 is the 9H, and the 8S goes
        // along with it.
        int from, index;
        // The rows bracket the reach of a pile: 30 sideways with 50 down is accepted, 60 sideways
        // or 110 down is not.
        TablePoint at;
        ChangeKind kind;
        // Units are worth ten points each, so the foundation card moved to the tableau at -2 units
        // costs 20. The first row uncovers the face-down 4C and earns 1; the second leaves the
        // open TD on top and earns 0.
        int to, units;
    } cases[] = {
        {"run onto a fitting tableau pile", Table().Tableau({"#4C 9H 8S", "TC"}), 6, 1, Near(7, 30, -50),
         ChangeKind::Drop, 7, 1},
        {"part of a run scores nothing", Table().Tableau({"#4C TD 9S 8H", "TH"}), 6, 2, Near(7),
         ChangeKind::Drop, 7, 0},
        {"60 units sideways flies back", Table().Tableau({"#4C 9H", "TC"}), 6, 1, Near(7, 60, 0),
         ChangeKind::DropBack, 6, 0},
        {"110 units down flies back", Table().Tableau({"#4C 9H", "TC"}), 6, 1, Near(7, 0, -110),
         ChangeKind::DropBack, 6, 0},
        {"over a pile that refuses flies back", Table().Tableau({"#4C 9H", "TD"}), 6, 1, Near(7),
         ChangeKind::DropBack, 6, 0},
        {"over its own pile flies back", Table().Tableau({"#4C 9H"}), 6, 1, Near(6), ChangeKind::DropBack, 6,
         0},
        {"one card onto its foundation", Table().Tableau({"#4C 2H"}).Foundation({"", "AH"}), 6, 1, Near(3),
         ChangeKind::Drop, 3, 2},
        {"a two-card run over a fitting foundation flies back",
         Table().Tableau({"#4C 2H AS"}).Foundation({"", "AH"}), 6, 1, Near(3), ChangeKind::DropBack, 6, 0},
        {"tableau is tried before the foundations", Table().Waste("2H").Tableau({"3S"}).Foundation({"AH"}), 1,
         0, Near(2), ChangeKind::Drop, 2, 2},
        {"waste card onto a tableau pile", Table().Waste("2H").Tableau({"3S"}), 1, 0, Near(6),
         ChangeKind::Drop, 6, 1},
        {"waste card over nothing flies back", Table().Waste("2H").Tableau({"3S"}), 1, 0, Near(9),
         ChangeKind::DropBack, 1, 0},
        {"foundation card onto the tableau", Table().Tableau({"4S"}).Foundation({SuitRun('H', 3)}), 2, 2,
         Near(6), ChangeKind::Drop, 6, -2},
        {"foundation card back over its own foundation is a move for nothing",
         Table().Tableau({"4S"}).Foundation({SuitRun('H', 3)}), 2, 2, Near(2, 10, 10), ChangeKind::Drop, 2,
         0},
    };
    for (const Case& c : cases) {
        SetTable(c.table);
        // Must come before BeginDrag, which takes the held cards off the pile and would change the
        // picture to compare with.
        const auto before = game_test::Snapshot(mTable);
        ASSERT_TRUE(mTable.BeginDrag(c.from, c.index)) << c.what;
        EXPECT_EQ(mTable.GetSlotState(c.from), SlotState::Drag);
        TableChange change = mTable.EndDrag(c.at, Targets());
        EXPECT_EQ(change.mKind, c.kind) << c.what;
        EXPECT_EQ(change.mTo, c.to) << c.what;
        EXPECT_EQ(mTable.GetSlotState(c.from), SlotState::None) << c.what;
        EXPECT_FALSE(mTable.IsDragging());
        if (c.kind == ChangeKind::Drop) {
            EXPECT_EQ(change.mMove->score, c.units) << c.what;
            EXPECT_EQ(mTable.mScoreNum, c.units * 10) << c.what;
            // Even the drop onto its own foundation, worth 0 units, counts as a move; a fly-back
            // does not.
            EXPECT_EQ(mTable.mMoveNum, 1) << c.what;
        } else {
            EXPECT_EQ(game_test::Snapshot(mTable), before) << c.what;
            EXPECT_EQ(mTable.mMoveNum, 0) << c.what;
        }
    }
}

TEST_F(DragTest, WhatMayBeDragged) {
    SetTable(Table().Stock("#5D").Waste("9C 2H").Tableau({"#4C 9H 8S"}).Foundation({"AS 2S"}));
    EXPECT_FALSE(mTable.BeginDrag(0, 0)) << "the stock never drags";
    EXPECT_FALSE(mTable.BeginDrag(1, 0)) << "only the waste's top card";
    EXPECT_FALSE(mTable.BeginDrag(2, 0)) << "only the foundation's top card";
    EXPECT_FALSE(mTable.BeginDrag(6, 0)) << "a face-down card";
    // Stands in for a flight still under way. The state has to be put back to None below, or the
    // drag that should succeed would be refused as well.
    mTable.SetSlotState(6, SlotState::Animation);
    EXPECT_FALSE(mTable.BeginDrag(6, 1)) << "a busy pile";
    mTable.SetSlotState(6, SlotState::None);
    ASSERT_TRUE(mTable.BeginDrag(6, 1));
    EXPECT_EQ(game_test::Names(mTable.GetDragCards()), "9H 8S");
    EXPECT_EQ(Pile(mTable, 6), "#4C");
    // The 2H at index 1 is the waste's top card and could be dragged otherwise; the unfinished
    // drag from pile 6 is what blocks it.
    EXPECT_FALSE(mTable.BeginDrag(1, 1)) << "one hand at a time";
}

TEST_F(DragTest, HeldFlyBackKeepsTheSourceInDropUntilItLands) {
    SetTable(Table().Tableau({"#4C 9H", "TD"}));
    // With flights held, the model waits for LandFlight before it frees the pile. Without this
    // call the state is None as soon as EndDrag returns, as in the first test.
    mTable.SetHoldFlights(true);
    ASSERT_TRUE(mTable.BeginDrag(6, 1));
    TableChange change = mTable.EndDrag(Near(7), Targets());
    EXPECT_EQ(change.mKind, ChangeKind::DropBack);
    EXPECT_EQ(mTable.GetSlotState(6), SlotState::Drop);
    EXPECT_EQ(Pile(mTable, 6), "#4C 9H") << "back on the pile at once";
    mTable.LandFlight(6);
    EXPECT_EQ(mTable.GetSlotState(6), SlotState::None);
}

TEST_F(DragTest, UncoveringDropFlipsTheSourceTop) {
    SetTable(Table().Tableau({"#4C #JD 9H", "TC"}));
    ASSERT_TRUE(mTable.BeginDrag(6, 2));
    // Lifting the 9H leaves the face-down JD on top. It turns up with the drop, and the move
    // records that in its flip flag.
    TableChange change = mTable.EndDragOn(7);
    EXPECT_TRUE(change.mMove->flip);
    EXPECT_EQ(Pile(mTable, 6), "#4C JD");
    EXPECT_EQ(Pile(mTable, 7), "TC 9H");
}

}  // namespace
