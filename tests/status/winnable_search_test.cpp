// The background search over positions whose verdicts are known: its answers, the newest position
// winning over older ones, a hold while the app is in the background, and its end while a search
// runs.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>
#include <vector>

#include "game/status/WinnableBadge.h"
#include "game/status/WinnableSearch.h"
#include "solver/Deals.h"
#include "status/losing_line.h"

namespace {

using game::Verdict;
using game::WinnableSearch;

// Waits (without a deadline that could fail a slow machine) for the search to answer.
game::SearchAnswer Await(WinnableSearch& search) {
    for (;;) {
        if (std::optional<game::SearchAnswer> answer = search.Take()) return *answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

klondike_solver::Piles After(size_t taps, bool losing) {
    game::TableModel table;
    table.StartNewGame(status_test::LOSING_DEAL, false);
    for (size_t i = 0; i < taps; ++i) {
        EXPECT_TRUE(status_test::Play(table, status_test::WINNABLE_LINE[i]));
    }
    if (losing) {
        EXPECT_TRUE(status_test::Play(table, status_test::LOSING_TAP));
    }
    return game::WinnableBadge::PilesOf(table);
}

TEST(WinnableSearch, AnswersWhatTheSolverProves) {
    const size_t line = status_test::WINNABLE_LINE.size();
    struct Case {
        const char* name;
        klondike_solver::Piles piles;
        uint64_t maxNodes;
        Verdict verdict;
    } cases[] = {
        {"dealt", After(0, false), WinnableSearch::MAX_NODES, Verdict::Winnable},
        {"before the losing tap", After(line, false), WinnableSearch::MAX_NODES, Verdict::Winnable},
        {"after it", After(line, true), WinnableSearch::MAX_NODES, Verdict::Lost},
        {"out of budget", After(0, false), 1, Verdict::Unknown},
    };
    for (const Case& c : cases) {
        WinnableSearch search;
        search.SetMaxNodes(c.maxNodes);
        const uint64_t ticket = search.Submit(c.piles, 1);
        game::SearchAnswer answer = Await(search);
        EXPECT_EQ(answer.mTicket, ticket) << c.name;
        EXPECT_EQ(answer.mVerdict, c.verdict) << c.name;
        EXPECT_FALSE(search.Take()) << c.name << ": an answer is handed out once";
    }
}

TEST(WinnableSearch, OnlyTheNewestPositionIsAnswered) {
    const klondike_solver::Piles winnable = After(status_test::WINNABLE_LINE.size(), false);
    const klondike_solver::Piles lost = After(status_test::WINNABLE_LINE.size(), true);
    WinnableSearch search;
    uint64_t last = 0;
    for (int i = 0; i < 40; ++i) {
        last = search.Submit(i % 2 ? winnable : lost, 1);
        if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (std::optional<game::SearchAnswer> early = search.Take()) {
            EXPECT_EQ(early->mTicket, last) << "an older position's answer";
        }
    }
    game::SearchAnswer answer = Await(search);
    EXPECT_EQ(answer.mTicket, last);
    EXPECT_EQ(answer.mVerdict, Verdict::Winnable);

    // Cancelled work is never answered; the next position is.
    search.Submit(lost, 1);
    search.Cancel();
    last = search.Submit(winnable, 1);
    answer = Await(search);
    EXPECT_EQ(answer.mTicket, last);
    EXPECT_EQ(answer.mVerdict, Verdict::Winnable);
}

TEST(WinnableSearch, AHeldSearchWaitsForTheRelease) {
    const klondike_solver::Piles dealt = After(0, false);
    // Held before the position comes: nothing runs, so nothing is answered.
    WinnableSearch search;
    search.Hold(true);
    uint64_t ticket = search.Submit(dealt, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(search.Take());
    search.Hold(false);
    game::SearchAnswer answer = Await(search);
    EXPECT_EQ(answer.mTicket, ticket);
    EXPECT_EQ(answer.mVerdict, Verdict::Winnable);

    // Held while it runs (a deal whose draw-three search takes seconds): it stops there and waits
    // for the release, never answered as unknown.
    klondike_solver::Random random(20261222);
    std::array<int, 52> slow{};
    for (int i = 0; i <= 56; ++i) slow = klondike_solver::ShuffledDeal(random);
    game::TableModel table;
    table.StartNewGame(std::vector<int>(slow.begin(), slow.end()), true);
    search.Submit(game::WinnableBadge::PilesOf(table), 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    search.Hold(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(search.Take()) << "a search stopped by the hold was answered";
    search.Hold(false);
    ticket = search.Submit(dealt, 1);
    answer = Await(search);
    EXPECT_EQ(answer.mTicket, ticket);
    EXPECT_EQ(answer.mVerdict, Verdict::Winnable);
}

TEST(WinnableSearch, EndsWhileSearching) {
    // An unbounded search of a draw-three deal: the end must stop it, not wait for its verdict.
    for (int i = 0; i < 4; ++i) {
        WinnableSearch search;
        search.SetMaxNodes(UINT64_MAX);
        search.Submit(After(0, false), 3);
        if (i % 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace
