// The hint, the automatic finish, the wand and the win.
#include "model_fixture.h"

namespace {

using namespace game;
using game_test::CardId;
using game_test::ModelTest;
using game_test::Pile;
using game_test::SuitRun;
using game_test::Table;

class HintTest : public ModelTest {};

// The order is: a tableau top card to a foundation, a pile's open run to another tableau pile, the
// waste's top card, and last the stock. The stock answer has no target, hence to is -1 and the
// card list is empty.
TEST_F(HintTest, FourChecksInOrder) {
    struct Case {
        const char* what;
        game_test::TableText table;
        HintKind kind;
        // Slot ids, not pile numbers: tableau pile 5 is slot 10, since the tableau starts at 6.
        int from, to;
        std::string cards;
    } cases[] = {
        {"a foundation move on pile 5 comes before a run on pile 1",
         Table().Tableau({"9H 8S", "TC", "", "", "#3D 2H"}).Foundation({"AH"}), HintKind::PlayToWin, 10, 2,
         "2H"},
        {"a top card that fits only a tableau pile is shown by check 2 as its pile's open run",
         Table().Tableau({"#4D 8S", "9D"}).Foundation({"AH"}), HintKind::RunToPlay, 6, 7, "8S"},
        {"check 2 shows the whole recorded open run", Table().Tableau({"#4D 9H 8S", "TC"}),
         HintKind::RunToPlay, 6, 7, "9H 8S"},
        {"a top card that is not its pile's first open card is not shown moving alone",
         Table().Tableau({"#4D TH 9S 8H", "9D"}).Waste("3C"), HintKind::Deck, 0, -1, ""},
        {"a King at the base of an open run is never shown, even to an empty pile",
         Table().Tableau({"#4D KH QS", ""}), HintKind::Deck, 0, -1, ""},
        {"a first open card that a foundation would take is skipped by check 2",
         Table().Tableau({"#4D 2H", "3S"}).Foundation({"AH", "AS"}).Waste("JD"), HintKind::PlayToWin, 6, 2,
         "2H"},
        {"the waste's top card prefers a foundation",
         Table().Waste("5C 2H").Tableau({"3S"}).Foundation({"AH"}), HintKind::DrawToSlot, 1, 2, "2H"},
        {"the waste's top card to the leftmost tableau pile",
         Table().Waste("5C 2H").Tableau({"9H", "3S", "3C"}), HintKind::DrawToSlot, 1, 7, "2H"},
        {"nothing: the stock, even empty", Table().Waste("5C").Tableau({"4C"}), HintKind::Deck, 0, -1, ""},
    };
    for (const Case& c : cases) {
        SetTable(c.table);
        // A hint just looks: the same snapshot and a move count of 0 afterwards prove that asking
        // changes nothing.
        const auto before = game_test::Snapshot(mTable);
        HintResult hint = mTable.Hint();
        EXPECT_EQ(hint.mKind, c.kind) << c.what;
        EXPECT_EQ(hint.mFrom, c.from) << c.what;
        EXPECT_EQ(hint.mTo, c.to) << c.what;
        EXPECT_EQ(game_test::Names(hint.mCards), c.cards) << c.what;
        EXPECT_EQ(game_test::Snapshot(mTable), before) << c.what;
        EXPECT_EQ(mTable.mMoveNum, 0);
    }
}

class AutoPlayTest : public ModelTest {};

// Draw one needs just an open tableau, while draw three also limits what is left: one card in
// stock and waste together passes, two do not.
TEST_F(AutoPlayTest, Eligibility) {
    struct Case {
        const char* what;
        game_test::TableText table;
        bool can;
    } cases[] = {
        {"draw one: all tableau face up, whatever the stock holds",
         Table().Stock("#5D #6D #7D").Waste("8D").Tableau({"9H 8S", "KC"}), true},
        {"a face-down tableau card", Table().Tableau({"#4C 9H"}), false},
        {"draw three: one card left in stock and waste", Table().Stock("#5D").Tableau({"9H"}).Draw3(), true},
        {"draw three: two cards left", Table().Stock("#5D").Waste("6D").Tableau({"9H"}).Draw3(), false},
    };
    for (const Case& c : cases) {
        SetTable(c.table);
        EXPECT_EQ(mTable.CheckCanAutoPlay(), c.can) << c.what;
        // StartAutoPlay repeats the eligibility check itself and leaves isAutoPlay off when it
        // refuses, so a caller that did not ask first cannot start it too early.
        EXPECT_EQ(mTable.StartAutoPlay(), c.can) << c.what;
        EXPECT_EQ(mTable.isAutoPlay, c.can) << c.what;
    }
}

TEST_F(AutoPlayTest, EligibilityReadsTheRecordedOpenCards) {
    // The TC gives the 9H a place to go, so one tap is enough to uncover the 4C.
    SetTable(Table().Tableau({"#4C 9H", "TC"}));
    EXPECT_FALSE(mTable.CheckCanAutoPlay());
    mTable.TapCard(6, 1);  // uncovers and records 4C
    EXPECT_TRUE(mTable.CheckCanAutoPlay());
    mTable.Undo();  // turns 4C down again
    EXPECT_FALSE(mTable.CheckCanAutoPlay());
}

TEST_F(AutoPlayTest, NextStepLooksForTheLowestNeededCard) {
    // Foundations at 3, 5, 0 and 2 cards: the next step wants an Ace.
    SetTable(Table()
                 .Waste("4C")
                 .Tableau({"6H", "7S", "AD"})
                 .Foundation({SuitRun('S', 3), SuitRun('H', 5), "", SuitRun('C', 2)}));
    TableChange step = mTable.AutoPlayOneMove();
    EXPECT_EQ(step.mKind, ChangeKind::CardMove);
    // Slot 8 is the third tableau pile with the AD, and slot 4 the empty third foundation. The 6H
    // would fit on its suit's five cards, but the Ace is the lower need and goes first.
    EXPECT_EQ(step.mFrom, 8);
    EXPECT_EQ(step.mTo, 4);
}

TEST_F(AutoPlayTest, DrawsAndRefillsUntilTheCardShows) {
    SetTable(Table()
                 .Stock("#JS #KS #QS")
                 .Tableau({"KH"})
                 .Foundation({SuitRun('S', 10), SuitRun('H', 12), SuitRun('C', 13), SuitRun('D', 13)}));
    ASSERT_TRUE(mTable.StartAutoPlay());
    std::vector<ChangeKind> kinds;
    // The limit of 40 ends the loop if the game never finishes; the expected run takes ten steps.
    for (int i = 0; i < 40 && !mTable.mFinishedGame; ++i) kinds.push_back(mTable.AutoPlayOneMove().mKind);
    EXPECT_TRUE(mTable.mFinishedGame);
    EXPECT_FALSE(mTable.isAutoPlay) << "the win ends the automatic finish";
    // Draw QS, KS and JS, play JS; refill, draw QS and play it; KH from the tableau; draw KS, play it.
    const std::vector<ChangeKind> expected{ChangeKind::Draw,     ChangeKind::Draw,     ChangeKind::Draw,
                                           ChangeKind::CardMove, ChangeKind::Refill,   ChangeKind::Draw,
                                           ChangeKind::CardMove, ChangeKind::CardMove, ChangeKind::Draw,
                                           ChangeKind::CardMove};
    // The last card written in the stock is drawn first, so QS, KS and JS come up in that order.
    // After the QS is played, both black and red need a King; the KH lies open and goes before
    // another draw.
    EXPECT_EQ(kinds, expected);
    EXPECT_TRUE(mTable.CheckWin());
}

TEST_F(AutoPlayTest, WinAddsTheTimeBonusOnce) {
    SetTable(Table().Tableau({"KH"}).Foundation(
        {SuitRun('S', 13), SuitRun('H', 12), SuitRun('C', 13), SuitRun('D', 13)}));
    for (int s = 0; s < 120; ++s) mTable.AddSecond();
    // Moves and seconds are raised before the winning tap, so the bonus is worked out from
    // ordinary counts rather than from a fresh table.
    mTable.AddMove(60);
    TableChange change = mTable.TapCard(6, 0);
    EXPECT_TRUE(change.mWon);
    EXPECT_EQ(change.mWinBonus, 160);
    // The King's move to the foundation earns 2 units, or 20 points, and the bonus is added on
    // top: 180 in all.
    EXPECT_EQ(mTable.mScoreNum, 20 + 160);
    EXPECT_TRUE(mTable.mFinishedGame);
    // Dragging the King off and back does not pay the bonus again.
    ASSERT_TRUE(mTable.BeginDrag(3, 12));
    TableChange again = mTable.EndDragOn(3);
    EXPECT_FALSE(again.mWon);
    EXPECT_EQ(mTable.mScoreNum, 180);
}

TEST_F(AutoPlayTest, WinWithZeroMovesOrSecondsIsStillAWin) {
    SetTable(Table().Tableau({"KH"}).Foundation(
        {SuitRun('S', 13), SuitRun('H', 12), SuitRun('C', 13), SuitRun('D', 13)}));
    TableChange change = mTable.TapCard(6, 0);  // 0 s on the clock
    EXPECT_TRUE(change.mWon);
    // The clock stands at 0 and the tap is the first move, so neither count may spoil the bonus:
    // 52 / 1 * 300 = 15600.
    EXPECT_EQ(change.mWinBonus, (52 / 1) * 300);
}

class WandTest : public ModelTest {};

// Candidates are face-down cards that a foundation would take now. The lowest rank wins, so the AD
// in the second pile beats a fitting 3S in the first; between equal ranks the leftmost pile
// decides, then the lower card in it.
TEST_F(WandTest, Choice) {
    struct Case {
        const char* what;
        game_test::TableText table;
        std::string card;  // empty: no candidate
        // The win column is the slot of the foundation to fill: 2 when the first is free, 3 when
        // spades already occupy it.
        int slot, win;
    } cases[] = {
        {"two face-down Aces: the leftmost pile, lowest in it",
         Table().Tableau({"5C", "#9D #AH #AS 4C", "#AD 3H"}), "AH", 7, 2},
        {"a 2 of hearts qualifies only on the hearts Ace",
         Table().Tableau({"#2H 5C", "#2S 9D"}).Foundation({"AH"}), "2H", 6, 2},
        {"the 2 of hearts without its Ace", Table().Tableau({"#2H 5C"}).Foundation({"AS"}), "", 0, 0},
        {"the lowest rank wins over the first found",
         Table().Tableau({"#3S 5C", "#AD 9C"}).Foundation({SuitRun('S', 2)}), "AD", 7, 3},
        {"face-up cards are not the wand's", Table().Tableau({"AH"}), "", 0, 0},
    };
    for (const Case& c : cases) {
        SetTable(c.table);
        std::optional<MagicWandTarget> target = mTable.FindMagicWandCard();
        // The rows without a candidate must stop here, since dereferencing an empty optional below
        // would be undefined.
        if (c.card.empty()) {
            EXPECT_FALSE(target) << c.what;
            continue;
        }
        ASSERT_TRUE(target) << c.what;
        EXPECT_EQ(*target, (MagicWandTarget{CardId(c.card), c.slot, c.win})) << c.what;
    }
}

TEST_F(WandTest, MovesTheCardScoresOneUnitAndRecordsTheMarker) {
    SetTable(Table().Tableau({"5C", "#9D #AH #AS 4C"}));
    TableChange change = mTable.MagicWandCard(CardId("AH"));
    EXPECT_EQ(change.mKind, ChangeKind::MagicWand);
    // The Ace comes out of the middle of the pile, and the cards around it keep their order and
    // their facing.
    EXPECT_EQ(Pile(mTable, 7), "#9D #AS 4C");
    EXPECT_EQ(Pile(mTable, 2), "AH");
    // The recorded move is a fixed marker of zeros: it holds neither the piles involved nor the
    // unit scored, although the score did rise by 10.
    EXPECT_EQ(change.mMove, Move::CreateMove(0, 0, 0, false, 0, false));
    EXPECT_EQ(mTable.mScoreNum, 10);
    EXPECT_EQ(mTable.mMoveNum, 1);
}

TEST_F(WandTest, RefusesACardThatNoLongerFits) {
    SetTable(Table().Tableau({"#2H 5C", "3S"}).Foundation({"AH"}));
    // Shows that the 2H was a valid choice at first, so the refusal below comes from the change
    // made in between.
    ASSERT_TRUE(mTable.FindMagicWandCard());
    ASSERT_TRUE(mTable.BeginDrag(2, 0));  // the Ace leaves the foundation before the rocket lands
    // MagicWandCard checks the fit again when it is called. With the AH in hand the foundation is
    // empty, so the 2H is turned away, and the refusal adds no move and no history entry.
    EXPECT_EQ(mTable.MagicWandCard(CardId("2H")).mKind, ChangeKind::None);
    EXPECT_EQ(mTable.mMoveNum, 0);
    EXPECT_TRUE(mTable.GetMoveHistory().GetMoveList().empty());
    EXPECT_EQ(mTable.MagicWandCard(CardId("5C")).mKind, ChangeKind::None) << "a face-up card";
}

}  // namespace
