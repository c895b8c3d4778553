// The solver on deals whose answer is known: a won deal's line passes the move checker in both
// modes, a deal built to be lost is proven lost, and a tiny budget leaves a hard deal undecided.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <numeric>
#include <thread>

#include "solver/Deals.h"
#include "solver/PlainSearch.h"
#include "solver/Solver.h"
#include "support/MoveChecker.h"
#include "support/solver_table.h"

namespace {

using klondike_solver::Outcome;

std::string Replay(const std::array<int, 52>& deal, int drawCount,
                   const std::vector<klondike_solver::Move>& moves) {
    levelgen_test::MoveChecker table(std::vector<int>(deal.begin(), deal.end()), drawCount);
    for (size_t i = 0; i < moves.size(); ++i) {
        std::string why;
        if (!table.Apply(moves[i].from, moves[i].to, moves[i].count, why))
            return std::to_string(i) + ": " + why;
    }
    return table.AllOnFoundations() ? "" : "not all cards up";
}

// A position by its tableau piles and stock (see solver_test::Table) that a test expects won.
struct WonPosition {
    const char* name;
    std::vector<std::string> tableau;
    std::string stock;
};

// Both the plain search and the solver must win it in each mode of `draws`.
void ExpectWon(const WonPosition& c, std::initializer_list<int> draws = {1, 3}) {
    klondike_solver::Piles piles = solver_test::Table(c.tableau, c.stock);
    klondike_solver::State state;
    std::array<int8_t, 4> suits;
    ASSERT_EQ(klondike_solver::PositionOf(piles, state, suits), "") << c.name;
    for (int draw : draws) {
        EXPECT_EQ(klondike_solver::PlainSearch(state, draw).outcome, Outcome::Won)
            << c.name << " draw " << draw;
        EXPECT_EQ(klondike_solver::SolvePosition(piles, draw).outcome, Outcome::Won)
            << c.name << " draw " << draw;
    }
}

// Also checks the two modes against each other: a checked draw-three win is a draw-one win too, so a
// draw-one "proof" of loss for that deal would be a fault of the search.
TEST(Solver, WonLinesPassTheMoveCheckerInBothModes) {
    klondike_solver::Random random(11);
    int won[2] = {0, 0};
    for (int i = 0; i < 16; ++i) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        Outcome outcome[2];
        for (int mode = 0; mode < 2; ++mode) {
            int draw = mode == 0 ? 1 : 3;
            klondike_solver::Result result = klondike_solver::Solve(deal, draw, {200'000, 0});
            outcome[mode] = result.outcome;
            if (result.outcome != Outcome::Won) continue;
            ++won[mode];
            EXPECT_EQ(Replay(deal, draw, result.moves), "") << "deal " << i << " draw " << draw;
        }
        if (outcome[1] == Outcome::Won) {
            EXPECT_NE(outcome[0], Outcome::Unwinnable) << "deal " << i;
        }
    }
    EXPECT_GT(won[0], 8);
    EXPECT_GT(won[1], 5);
}

// Won only through taking two cards back off one foundation: the top one comes down just so that
// the one under it can. The search once proved this draw-three deal lost.
TEST(Solver, WinsADealThatNeedsTwoCardsBackFromOneFoundation) {
    const std::array<int, 52> deal = {12, 41, 27, 14, 46, 47, 11, 23, 0,  22, 30, 40, 32, 25, 29, 10, 49, 48,
                                      50, 4,  34, 33, 5,  36, 3,  45, 15, 38, 2,  18, 35, 7,  6,  51, 26, 19,
                                      24, 20, 17, 39, 8,  21, 13, 28, 37, 9,  44, 16, 31, 1,  43, 42};
    for (int draw : {1, 3}) {
        klondike_solver::Result result = klondike_solver::Solve(deal, draw, {20'000'000, 0});
        ASSERT_EQ(result.outcome, Outcome::Won) << "draw " << draw;
        EXPECT_EQ(Replay(deal, draw, result.moves), "") << "draw " << draw;
    }
}

// No move but draws: the tableau tops are the four 2s and three Kings, and everything that could go
// on them (the Aces, the Queens of the Kings' other colour) lies face down. No top can go up, no
// empty pile ever appears, and no stock card fits anywhere.
std::array<int, 52> LostDeal() {
    auto id = [](int suit, int rank) { return suit * 13 + rank - 1; };                 // suits: s, h, c, d
    const int x = -1;                                                                  // any other card
    std::vector<int> tableau = {id(0, 2),                                              // pile 1
                                id(0, 1),  id(1, 2),                                   // pile 2
                                id(1, 1),  id(2, 1),  id(2, 2),                        // pile 3
                                id(3, 1),  id(1, 12), id(3, 12), id(3, 2),             // pile 4
                                id(0, 12), id(2, 12), x,         x,        id(0, 13),  // pile 5
                                x,         x,         x,         x,        x,         id(1, 13),  // pile 6
                                x,         x,         x,         x,        x,         x,
                                id(2, 13)};  // pile 7
    std::vector<bool> used(52, false);
    for (int c : tableau) {
        if (c >= 0) used[c] = true;
    }
    std::vector<int> rest;
    for (int c = 0; c < 52; ++c) {
        if (!used[c]) rest.push_back(c);
    }
    std::array<int, 52> deal{};
    size_t next = 0, i = 0;
    for (int c : tableau) deal[i++] = c >= 0 ? c : rest[next++];
    while (next < rest.size()) deal[i++] = rest[next++];
    return deal;
}

TEST(Solver, ProvesABuiltLostDealLost) {
    std::array<int, 52> deal = LostDeal();
    for (int draw : {1, 3}) {
        klondike_solver::Result result = klondike_solver::Solve(deal, draw, {5'000'000, 0});
        EXPECT_EQ(result.outcome, Outcome::Unwinnable) << "draw " << draw;
        EXPECT_TRUE(result.moves.empty());
    }
}

// Positions won only through a foundation card under a stock card coming down while that stock card
// waits: sending the stock card up as soon as it can go loses them.
TEST(Solver, WinsWhenACardUnderAStockCardMustComeDown) {
    const WonPosition cases[] = {
        // The 3S frees the 2S under it only on the 4H, which comes down onto the 5S; with the 5H up
        // too early the 4H is stuck under it, since no black 6 is free for the 5H to come down on.
        {"the card under it carries a card",
         {"KC- 6S- 2S- 3S", "KD- 6H- 5S", "KH- QS- JH- TS", "KS- QH- JS- TH", "9S- 8H", "9H- 8S", "7S- 7H"},
         "5H 4S"},
    };
    for (const WonPosition& c : cases) ExpectWon(c);
}

// Positions won only through a stock card that could go up coming down on the tableau, from the
// stock or from its foundation, to carry the card that turns the one under it.
TEST(Solver, WinsWhenAStockCardThatCanGoUpMustCarry) {
    const WonPosition cases[] = {
        // The 4H turns the 3H only on the 5S, laid on the 6H; the 5C that could carry it lies under them.
        {"it carries at once",
         {"5C- 3H- 4H", "KC QH JC TH 9C 8H 7C 6H", "KH QS JH TS 9H 8S 7H 6S 5H", "KS",
          "QC- JS- TC- 9S- 8C- 7S- 6C"},
         "5S"},
    };
    for (const WonPosition& c : cases) ExpectWon(c);
}

// Won only through a stock card laid on another stock card, with the card it waits for laid on it
// next: the position in between, with both stock cards on the tableau, must not count as covered by
// the one with them still in the stock, which is the one that laid them. The 7H must leave the 6H for
// the 8S, which only the 9H from the stock can carry, on the TS; every King lies face down, so the
// empty piles are of no use.
TEST(Solver, WinsWhenAStockCardMustCarryAnotherStockCard) {
    ExpectWon(
        {"two stock cards", {"KC- 9S- 7S- 6H- 7H", "KD- QS- JS- KS- TS", "KH- QH- JH- TH- 8H"}, "9H 8S"},
        {1});
}

// The seeded benchmark's deal `index` (seed 20261222).
std::array<int, 52> BenchDeal(int index) {
    klondike_solver::Random random(20261222);
    std::array<int, 52> deal{};
    for (int i = 0; i <= index; ++i) deal = klondike_solver::ShuffledDeal(random);
    return deal;
}

// A draw-three deal whose loss its draw-one search proves only with the whole table budget, more
// than the three quarters it has beside the draw-three search: deal 221 in draw one needs more than
// 1,280 KB and fits in 1,536, whose three quarters are 1,152. The draw-three search gives its table
// up to it.
TEST(Solver, DrawOneSearchOfADrawThreeDealTakesTheWholeTableWhenItNeedsIt) {
    const std::array<int, 52> deal = BenchDeal(221);
    klondike_solver::Limits limits{5'000'000, 0};
    limits.maxTableBytes = size_t(1280) << 10;
    ASSERT_EQ(klondike_solver::Solve(deal, 1, limits).outcome, Outcome::Undecided) << "fits in 1,280 KB now";
    limits.maxTableBytes = size_t(1536) << 10;
    ASSERT_EQ(klondike_solver::Solve(deal, 1, limits).outcome, Outcome::Unwinnable)
        << "needs more than 1,536 KB now";
    EXPECT_EQ(klondike_solver::Solve(deal, 3, limits).outcome, Outcome::Unwinnable);
}

// Deals whose full search runs long enough to be shared by the threads: they must get the answer one
// thread gets, and a won line must be a real one.
TEST(Solver, SeveralThreadsGiveOneThreadsAnswer) {
    struct Case {
        std::array<int, 52> deal;
        int draw;
        Outcome outcome;
    };
    const std::array<int, 52> twoBack = {12, 41, 27, 14, 46, 47, 11, 23, 0,  22, 30, 40, 32,
                                         25, 29, 10, 49, 48, 50, 4,  34, 33, 5,  36, 3,  45,
                                         15, 38, 2,  18, 35, 7,  6,  51, 26, 19, 24, 20, 17,
                                         39, 8,  21, 13, 28, 37, 9,  44, 16, 31, 1,  43, 42};
    const Case cases[] = {
        {twoBack, 3, Outcome::Won},
        {BenchDeal(71), 3, Outcome::Won},
        {BenchDeal(218), 1, Outcome::Unwinnable},
        {BenchDeal(102), 3, Outcome::Unwinnable},
        {LostDeal(), 3, Outcome::Unwinnable},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        klondike_solver::Limits one{20'000'000, 0};
        klondike_solver::Limits four = one;
        four.threads = 4;
        EXPECT_EQ(klondike_solver::Solve(c.deal, c.draw, one).outcome, c.outcome) << "case " << i;
        klondike_solver::Result result = klondike_solver::Solve(c.deal, c.draw, four);
        EXPECT_EQ(result.outcome, c.outcome) << "case " << i;
        if (result.outcome == Outcome::Won) {
            EXPECT_EQ(Replay(c.deal, c.draw, result.moves), "") << "case " << i;
        }
    }
}

TEST(Solver, ASetStopEndsAThreadedSearchOpen) {
    std::atomic<bool> stop{false};
    klondike_solver::Limits limits{UINT64_MAX, 0, &stop};
    limits.threads = 4;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    // Lost, but undecided after 10 s of one thread: far more than 50 ms on four.
    klondike_solver::Result result = klondike_solver::Solve(BenchDeal(810), 1, limits);
    stopper.join();
    EXPECT_EQ(result.outcome, Outcome::Undecided);
    EXPECT_TRUE(result.moves.empty());
}

TEST(Solver, ADealWithoutEachCardOnceIsLeftOpen) {
    std::array<int, 52> deal{};
    for (int i = 0; i < 52; ++i) deal[i] = i;
    for (int bad : {-1, 52, 7}) {  // 7 twice leaves out id 8
        std::array<int, 52> broken = deal;
        broken[8] = bad;
        klondike_solver::Result result = klondike_solver::Solve(broken, 1);
        EXPECT_EQ(result.outcome, Outcome::Undecided) << bad;
        EXPECT_EQ(result.nodes, 0u);
    }
}

TEST(Solver, TinyBudgetLeavesTheAnswerOpen) {
    // A win lies at least one position per move deep, so ten positions cannot reach one.
    klondike_solver::Random random(11);
    for (int i = 0; i < 10; ++i) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        if (klondike_solver::Solve(deal, 3, {200'000, 0}).outcome != Outcome::Won) continue;
        klondike_solver::Result tiny = klondike_solver::Solve(deal, 3, {10, 0});
        EXPECT_EQ(tiny.outcome, Outcome::Undecided);
        EXPECT_LE(tiny.nodes, 10u);
        EXPECT_TRUE(tiny.moves.empty());
        return;
    }
    FAIL() << "no deal won";
}

}  // namespace
