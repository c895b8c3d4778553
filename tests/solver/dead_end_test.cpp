// The relaxed proof of loss on small positions near the end of a game: it must see a pile locked by
// its own face-up run, foundation cards that cannot come down, Kings with no pile to go to, stock cards
// the draws never bring and a card that must be up before the one under it leaves, and must not call
// lost a position where they still can. The plain search, which cuts no move, settles each case, and
// the solver agrees with it; on many random such positions every loss the relaxed game proves is one
// the plain search cannot win.
#include <gtest/gtest.h>

#include <algorithm>

#include "solver/DeadEnd.h"
#include "solver/Deals.h"
#include "solver/PlainSearch.h"
#include "solver/Solver.h"
#include "support/solver_table.h"

namespace {

using klondike_solver::Outcome;

using solver_test::Table;

struct Case {
    const char* name;
    std::vector<std::string> tableau;
    std::string stock;
    bool lost;             // in draw one
    bool lostInDrawThree;  // as `lost` unless the order of the stock decides
};

// A suit stands on its foundation up to the lowest card of it a case places.
const Case CASES[] = {
    // The 8S can leave the 9H only for the 9D under it or by going up after the 7S under it; the
    // run cannot move, both black tens lie under it too. Lost, though every card lies in a run that
    // could move if a card on a run card freed the card beneath by moving along with it.
    {"run locked over its own way out",
     {"TS- TC- 7S- 9D- 9H 8S", "KS QH JC TH 9S", "KH QS JD", "KC QD JS TD", "KD QC JH"},
     "",
     true,
     true},
    // The same, but the 9D is free: the 8S goes over to it, the 9H goes up, the 7S turns.
    {"top card of the run leaves for the twin base",
     {"TS- TC- 7S- 9H 8S", "9D", "KS QH JC TH 9S", "KH QS JD", "KC QD JS TD", "KD QC JH"},
     "",
     false,
     false},
    // The same, but the 10S is free: the whole run moves onto it and the 9D turns.
    {"the whole run moves away",
     {"TC- 7S- 9D- 9H 8S", "TS", "KS QH JC TH 9S", "KH QS JD", "KC QD JS TD", "KD QC JH"},
     "",
     false,
     false},
    // The 10S comes from the stock, the run moves onto it.
    {"the way out comes from the stock",
     {"TC- 7S- 9D- 9H 8S", "KS QH JC TH 9S", "KH QS JD", "KC QD JS TD", "KD QC JH"},
     "TS",
     false,
     false},
    // Hearts are all up. The 8S needs the 9H, but the QH above it can only come down onto a black
    // King, and both lie face down under the 8S: lost, though every card on a foundation would be free
    // if it could come down whenever the cards above it could not.
    {"foundation card under cards that cannot come down",
     {"KC- KS- 7S- 9D- 8S", "TS", "KD QS JD", "QD JS TD 9S"},
     "",
     true,
     true},
    // The same with the KS free: the hearts come down from the King to the 9H, each onto a card the
    // one before freed, and the 8S goes over to the 9H.
    {"foundation cards come down one by one",
     {"KC- 7S- 9D- 8S", "TS", "KD QS JD", "QD JS TD 9S", "KS"},
     "",
     false,
     false},
    // Every pile is taken and no bottom card can leave before a King does: each King lies on a card
    // it needs, or one another King needs, and could only go into an emptied pile. Lost, though every
    // card would come free if a King could always find a place.
    {"kings with no pile that could empty",
     {"TS- QD- KD", "TH- QS- KH", "QH- KC", "TC- QC- KS", "JS", "JC", "JH"},
     "",
     true,
     true},
    // The same with the JH on the JC: the KD goes into the spare pile and the rest follows.
    {"kings with a pile to spare",
     {"TS- QD- KD", "TH- QS- KH", "QH- KC", "TC- QC- KS", "JS", "JC- JH"},
     "",
     false,
     false},
    // In draw three the draws reach only the QD and the QS. Once the QS goes up the QD is the waste
    // top, and it can neither go up (the JD needs the TD under it) nor down (the KC lies face down,
    // the KS under the KD in the stock), so the KS and KD never come. In draw one the KD comes out for
    // the QS to come down on.
    {"stock cards the draws never bring", {"TD- KH- QC- KC- JD"}, "KS KD QD QS", false, true},
    // Here the KD, which the draws reach, fills an empty pile and so makes the QD under it the waste
    // top: a card taken out of the stock brings others within reach.
    {"a card taken out brings the one under it", {"TD- KH- QC- KC- JD"}, "KS QD KD QS", false, false},
    // The JS can only go onto the QH: the QD lies under the JC, the TS under both. Once there it stays,
    // so the JC, which needs a red Queen as well, has none: lost, though each could leave if a parent
    // once free stayed free for every card.
    {"twins that need the one parent",
     {"TC- TS- QD- JC- JS", "KC QH", "KH QS", "KD QC", "KS"},
     "",
     true,
     true},
    // The same with the QD free: each black Jack takes a red Queen of its own.
    {"twins with a parent each", {"TC- TS- JC- JS", "QD", "KC QH", "KH QS", "KD QC", "KS"}, "", false, false},
    // The same with the QD in the stock, which comes down for the JC.
    {"the other parent comes from the stock",
     {"TC- TS- JC- JS", "KC QH", "KH QS", "KD QC", "KS"},
     "QD",
     false,
     false},
    // The same with the TC free: the JC goes up instead.
    {"the lower twin goes up", {"TS- QD- JC- JS", "TC", "KC QH", "KH QS", "KD QC", "KS"}, "", false, false},
    // The same with the TS free: the JS goes up and leaves the QH to the JC.
    {"the upper twin goes up", {"TC- QD- JC- JS", "TS", "KC QH", "KH QS", "KD QC", "KS"}, "", false, false},
    // The JS lies on the QD, not on the JC: the two go over to the KS together and the JC takes the QH.
    {"the upper twin rides on a run",
     {"TC- TS- JC- QD JS", "KC QH", "KH QS", "KD QC", "KS"},
     "",
     false,
     false},
    // The QD on the face-down JC can only go up, both black Kings lying under the JC, and cannot come
    // down again before the JC leaves. The JS cannot go up before then (the TS lies under the JC), so
    // it lies on the QH by then, its other parent being up: the JC has nowhere to go. Lost, though a
    // card free once stays free in the relaxed game, and the JC could go onto the QD there.
    {"a card up before the card under it leaves",
     {"TS- TC- KC- KS- JC- QD", "QH- JS", "KH QC", "KD QS"},
     "",
     true,
     true},
    // The same with the KC free: the QD goes onto it and takes the JC.
    {"the card on it has a parent to go to",
     {"TS- TC- KS- JC- QD", "QH- JS", "KH QC", "KD QS", "KC"},
     "",
     false,
     false},
    // The same with the JS beside the QH, not on it: the JC goes onto the QH.
    {"the other parent is free", {"TS- TC- KC- KS- JC- QD", "QH", "JS", "KH QC", "KD QS"}, "", false, false},
    // The same with the TS free: the JS goes up and leaves the QH to the JC.
    {"the card on the other parent goes up",
     {"TC- KC- KS- JC- QD", "QH- JS", "KH QC", "KD QS", "TS"},
     "",
     false,
     false},
    // The same with the TC free: the JC goes up itself.
    {"the card left without a parent goes up",
     {"TS- KC- KS- JC- QD", "QH- JS", "KH QC", "KD QS", "TC"},
     "",
     false,
     false},
};

TEST(DeadEnd, SmallPositionsAgreeWithThePlainSearch) {
    for (const Case& c : CASES) {
        klondike_solver::Piles piles = Table(c.tableau, c.stock);
        klondike_solver::State state;
        std::array<int8_t, 4> suits;
        ASSERT_EQ(klondike_solver::PositionOf(piles, state, suits), "") << c.name;
        for (int draw : {1, 3}) {
            bool lost = draw == 1 ? c.lost : c.lostInDrawThree;
            Outcome truth = lost ? Outcome::Unwinnable : Outcome::Won;
            EXPECT_EQ(klondike_solver::CannotBeWon(state, draw), lost) << c.name << " draw " << draw;
            EXPECT_EQ(klondike_solver::PlainSearch(state, draw).outcome, truth) << c.name << " draw " << draw;
            EXPECT_EQ(klondike_solver::SolvePosition(piles, draw).outcome, truth)
                << c.name << " draw " << draw;
        }
    }
}

// A random position late in a game: every suit up to a random card, the rest dealt at random to the
// stock (with the waste at a random place) and to up to seven piles of at most twelve, a card going onto a
// pile whose top takes it as often as not, so that face-up runs form; everything under a pile's top run lies
// face down.
klondike_solver::State RandomLatePosition(klondike_solver::Random& random) {
    klondike_solver::State s;
    std::vector<int> rest;
    int lowest = 2 + static_cast<int>(random.Below(6));
    for (int suit = 0; suit < 4; ++suit) {
        s.found[suit] = static_cast<uint8_t>(lowest + random.Below(13 - lowest + 1));
        for (int rank = s.found[suit]; rank < 13; ++rank) rest.push_back(suit * 13 + rank);
    }
    for (size_t i = rest.size(); i > 1; --i)
        std::swap(rest[i - 1], rest[random.Below(static_cast<uint32_t>(i))]);
    size_t stock = random.Below(static_cast<uint32_t>(std::min<size_t>(rest.size(), 8) + 1));
    for (size_t i = 0; i < stock; ++i) s.talon[s.talonSize++] = static_cast<uint8_t>(rest[i]);
    s.pos = static_cast<uint8_t>(random.Below(s.talonSize + 1u));
    s.talonMask = (1u << s.talonSize) - 1;
    int piles = 1 + static_cast<int>(random.Below(7));
    for (size_t i = stock; i < rest.size(); ++i) {
        int card = rest[i], k = -1;
        for (int j = 0; j < piles && k < 0 && random.Below(2); ++j) {
            const klondike_solver::Pile& pile = s.tab[j];
            if (pile.size > 0 && (pile.Top() / 13 & 1) != (card / 13 & 1) && pile.Top() % 13 == card % 13 + 1)
                k = j;
        }
        bool onRun = k >= 0;
        if (!onRun) k = static_cast<int>(random.Below(piles));
        while (s.tab[k].size >= 12) {  // a full pile passes the card on
            k = (k + 1) % klondike_solver::TABLEAU;
            onRun = false;
        }
        klondike_solver::Pile& pile = s.tab[k];
        pile.cards[pile.size++] = static_cast<uint8_t>(card);
        if (!onRun) pile.down = pile.size - 1;
    }
    return s;
}

TEST(DeadEnd, EveryLossItProvesInRandomLatePositionsHoldsInThePlainSearch) {
    klondike_solver::Random random(20261224);
    klondike_solver::PlainLimits limits;
    limits.maxNodes = 200'000;
    int confirmed[2] = {0, 0};
    for (int i = 0; i < 3000; ++i) {
        klondike_solver::State s = RandomLatePosition(random);
        for (int draw : {1, 3}) {
            if (!klondike_solver::CannotBeWon(s, draw)) continue;
            Outcome check = klondike_solver::PlainSearch(s, draw, limits).outcome;
            EXPECT_NE(check, Outcome::Won) << "position " << i << " draw " << draw;
            confirmed[draw == 3] += check == Outcome::Unwinnable;
        }
    }
    EXPECT_GT(confirmed[0], 200);
    EXPECT_GT(confirmed[1], 200);
}

}  // namespace
