/*
 * Checks that undo is the exact reverse of a move. A test changes the table through taps, drags or
 * the wand, then calls Undo and compares piles, faces, score or move count with what was there
 * before. The history works as a stack: a recorded move goes on top, Undo takes the last one off,
 * and a wand move leaves nothing to undo. The last test does the same over random games, keeping
 * its own stack of snapshots beside the model's.
 */
#include <functional>
#include <random>
#include <set>

#include "model_fixture.h"

namespace {

using namespace game;
using game_test::ModelTest;
using game_test::Pile;
using game_test::SuitRun;
using game_test::Table;

// Piles with faces, plus each tableau pile's recorded open run.
std::vector<std::string> FullSnapshot(const TableModel& table) {
    std::vector<std::string> out = game_test::Snapshot(table);
    // The open run is compared apart from the faces, so an undo that turns the right cards but
    // leaves a stale run still fails.
    for (int id = FIRST_PLAY_SLOT_ID; id < SLOT_COUNT; ++id) {
        out.push_back("open " + game_test::Names(table.GetSlotByUC(id).GetOpenCardList()));
    }
    return out;
}

class UndoTest : public ModelTest {};

TEST_F(UndoTest, EachKindRestoresTheTableTheScoreAndTheMoveCount) {
    struct Case {
        const char* what;
        game_test::TableText table;
        std::function<TableChange(TableModel&)> act;
        int units;
    } cases[] = {
        {"draw one", Table().Stock("#AS #2S #3S").Waste("KD"), [](TableModel& t) { return t.TapStock(); }, 0},
        {"draw three", Table().Stock("#AS #2S #3S #4S").Waste("KD").Draw3(),
         [](TableModel& t) { return t.TapStock(); }, 0},
        {"draw three with two left", Table().Stock("#3S #4S").Waste("KD").Draw3(),
         [](TableModel& t) { return t.TapStock(); }, 0},
        {"refill", Table().Waste("AS 2S 3S 4S 5S").Draw3(), [](TableModel& t) { return t.ResetDeckCard(); },
         0},
        {"tableau run without flip", Table().Tableau({"9H 8S", "TC"}),
         [](TableModel& t) { return t.TapCard(6, 0); }, 1},
        {"tableau with flip", Table().Tableau({"#4C #JD 9H", "TC"}),
         [](TableModel& t) { return t.TapCard(6, 2); }, 1},
        {"part of a run, with nothing scored", Table().Tableau({"#4C TD 9S 8H", "TH"}),
         [](TableModel& t) { return t.TapCard(6, 2); }, 0},
        {"tableau to foundation with flip", Table().Tableau({"#4C 2H"}).Foundation({"AH"}),
         [](TableModel& t) { return t.TapCard(6, 1); }, 2},
        {"tableau to foundation without flip", Table().Tableau({"2H"}).Foundation({"AH"}),
         [](TableModel& t) { return t.TapCard(6, 0); }, 2},
        {"foundation to tableau", Table().Tableau({"4S"}).Foundation({SuitRun('H', 3)}),
         [](TableModel& t) { return t.TapCard(2, 2); }, -2},
        {"foundation to foundation", Table().Foundation({"AS", "AH", ""}),
         [](TableModel& t) { return t.TapCard(3, 0); }, 0},
        {"waste to tableau", Table().Waste("9C 3H").Tableau({"4S"}),
         [](TableModel& t) { return t.TapCard(1, 1); }, 1},
        {"waste to foundation", Table().Waste("9C 2H").Foundation({"AH"}),
         [](TableModel& t) { return t.TapCard(1, 1); }, 2},
        {"drag drop with flip", Table().Tableau({"#4C 9H", "TC"}),
         [](TableModel& t) {
             t.BeginDrag(6, 1);
             return t.EndDragOn(7);
         },
         1},
        {"drag back onto its own foundation", Table().Foundation({"AS 2S"}),
         [](TableModel& t) {
             t.BeginDrag(2, 1);
             // Dropping the card on the foundation it came from still records a move, worth
             // nothing, whose from and to are the same slot.
             return t.EndDragOn(2);
         },
         0},
    };
    for (const Case& c : cases) {
        SetTable(c.table);
        const auto before = FullSnapshot(mTable);
        TableChange done = c.act(mTable);
        ASSERT_TRUE(done.Applied()) << c.what;
        EXPECT_EQ(mTable.mScoreNum, c.units * 10) << c.what;
        // A drop on the same slot leaves the piles as they were. Every other case must change
        // them, or the comparison after the undo would pass without proving anything.
        if (done.mMove->from != done.mMove->to) {
            ASSERT_NE(FullSnapshot(mTable), before) << c.what;
        }

        TableChange undone = mTable.Undo();
        EXPECT_EQ(undone.mKind, ChangeKind::Undo) << c.what;
        EXPECT_EQ(undone.mMove, done.mMove) << c.what;
        // The delta is in points with the sign turned round: a 2-unit move gives -20, and the -2
        // units of foundation to tableau give +20.
        EXPECT_EQ(undone.mScoreDelta, -c.units * 10) << c.what;
        EXPECT_EQ(FullSnapshot(mTable), before) << c.what;
        EXPECT_EQ(mTable.mScoreNum, 0) << c.what;
        // Undo takes the move off the counter; it does not count as a move of its own.
        EXPECT_EQ(mTable.mMoveNum, 0) << c.what;
        EXPECT_FALSE(mTable.GetMoveHistory().CanUndo()) << c.what;
        EXPECT_EQ(mTable.Undo().mKind, ChangeKind::None) << c.what << ": nothing left to undo";
    }
}

TEST_F(UndoTest, UndoneFlipTurnsTheCardDownAgain) {
    SetTable(Table().Tableau({"#4C #JD 9H", "TC"}));
    mTable.TapCard(6, 2);
    TableChange undone = mTable.Undo();
    EXPECT_EQ(undone.mFlips, (std::vector<CardFlip>{{game_test::CardId("JD"), false}}));
    // From and to describe the way the cards travel back, 7 to 6, while the stored move still
    // reads 6 to 7.
    EXPECT_EQ(undone.mFrom, 7);
    EXPECT_EQ(undone.mTo, 6);
    EXPECT_EQ(game_test::Names(undone.mCards), "9H");
}

TEST_F(UndoTest, RefusedWhileItsPilesAreBusy) {
    SetTable(Table().Tableau({"9H", "TC"}));
    mTable.SetHoldFlights(true);
    TableChange done = mTable.TapCard(6, 0);
    // The 9H is still in flight to slot 7, so the undo is refused and must not take the move off
    // the history.
    EXPECT_EQ(mTable.Undo().mKind, ChangeKind::None);
    EXPECT_EQ(mTable.GetMoveHistory().GetMoveList().size(), 1u) << "the move stays on the stack";
    mTable.LandFlight(7);
    TableChange undone = mTable.Undo();
    EXPECT_EQ(undone.mKind, ChangeKind::Undo);
    EXPECT_EQ(undone.mBusySlots, std::vector<int>{6}) << "the cards fly back into the source";
}

TEST_F(UndoTest, NothingBeforeAWandMoveComesBack) {
    SetTable(Table().Stock("#5D #6D").Tableau({"#AH 9C", "TD"}));
    mTable.TapStock();
    // The wand pulls the face-down AH out from under the 9C, which is why the 9C is at index 0 for
    // the tap below. The earlier draw can no longer be undone.
    ASSERT_EQ(mTable.MagicWandCard(game_test::CardId("AH")).mKind, ChangeKind::MagicWand);
    EXPECT_FALSE(mTable.GetMoveHistory().CanUndo());
    EXPECT_EQ(mTable.Undo().mKind, ChangeKind::None);
    mTable.TapCard(6, 0);
    EXPECT_TRUE(mTable.GetMoveHistory().CanUndo());
    EXPECT_EQ(mTable.Undo().mKind, ChangeKind::Undo);
    EXPECT_FALSE(mTable.GetMoveHistory().CanUndo());
    EXPECT_EQ(mTable.Undo().mKind, ChangeKind::None);
    EXPECT_EQ(Pile(mTable, 2), "AH") << "the wand's card stays";
}

// Random play through every kind of action: undo always restores the table exactly, and the 52
// cards are always all there, once each.
TEST_F(UndoTest, RandomPlayUndoesExactly) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        std::vector<int> ids(CARD_COUNT);
        for (int i = 0; i < CARD_COUNT; ++i) ids[i] = i;
        std::shuffle(ids.begin(), ids.end(), rng);
        // Even seeds play draw three, odd seeds draw one.
        mTable.StartNewGame(ids, seed % 2 == 0);
        // One snapshot for each state, beginning with the fresh deal: back() is the table as it
        // stands, and size() - 1 is the number of moves that can be undone.
        std::vector<std::vector<std::string>> history{FullSnapshot(mTable)};
        std::vector<int> scores{0};
        for (int step = 0; step < 300; ++step) {
            // Out of ten, 0 is an undo, 1 the stock, 2 to 5 a tap and 6 to 9 a drag. A 0 with
            // nothing to undo falls through to the tap branch.
            const int pick = rng() % 10;
            TableChange change;
            if (pick == 0 && history.size() > 1) {
                change = mTable.Undo();
                ASSERT_EQ(change.mKind, ChangeKind::Undo);
                // The undone state goes first, so that back() is the one the table must have
                // returned to.
                history.pop_back();
                scores.pop_back();
                ASSERT_EQ(FullSnapshot(mTable), history.back()) << "seed " << seed << " step " << step;
                ASSERT_EQ(mTable.mScoreNum, scores.back());
                continue;
            }
            if (pick == 1) {
                change = mTable.TapStock();
                if (!change.Applied()) change = mTable.ResetDeckCard();
            } else if (pick < 6) {
                const int slot = rng() % SLOT_COUNT;
                const int count = mTable.GetSlotByUC(slot).Count();
                // An empty pile is skipped because a remainder by zero is undefined.
                if (count > 0) change = mTable.TapCard(slot, rng() % count);
            } else {
                // Drags start from any slot but 0, the stock; the drop may hit any slot, including
                // the stock and the pile the cards came from.
                const int slot = 1 + rng() % (SLOT_COUNT - 1);
                const int count = mTable.GetSlotByUC(slot).Count();
                if (count > 0 && mTable.BeginDrag(slot, rng() % count))
                    change = mTable.EndDragOn(rng() % SLOT_COUNT);
            }
            // A set holds each id once, so a lost card leaves it short of 52.
            std::set<int> seen;
            for (int id = 0; id < SLOT_COUNT; ++id) {
                for (const Card& card : mTable.GetSlotByUC(id).mCardList) seen.insert(card.mId);
            }
            ASSERT_EQ(seen.size(), 52u) << "seed " << seed << " step " << step;
            // Refused actions carry no move and add no state. A drop back on the same foundation
            // does carry one, so it adds a snapshot equal to the last.
            if (change.mMove) {
                history.push_back(FullSnapshot(mTable));
                scores.push_back(mTable.mScoreNum);
            }
            ASSERT_EQ(mTable.mMoveNum, static_cast<int>(history.size()) - 1);
        }
    }
}

}  // namespace
