// The table of seen positions: growth keeps every key and its waste marks, the budget ends it full
// without losing what it holds, and threads inserting at once through views lose no key.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "solver/VisitedSet.h"

namespace {

using klondike_solver::VisitedSet;

constexpr size_t MB = size_t(1) << 20;

uint64_t KeyOf(uint64_t i) {  // distinct for distinct i, spread over every bit
    uint64_t z = i + 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

uint16_t BitOf(uint64_t i) {
    return static_cast<uint16_t>(1u << (i % 16));
}

TEST(VisitedSet, GrowthKeepsEveryKeyAndMark) {
    for (bool marks : {false, true}) {
        SCOPED_TRACE(marks ? "with marks" : "keys only");
        VisitedSet set(64 * MB, marks);
        const uint64_t n = 400'000;  // many growths of every shard
        for (uint64_t i = 0; i < n; ++i) ASSERT_TRUE(set.Insert(KeyOf(i), BitOf(i), BitOf(i)));
        EXPECT_EQ(set.Count(), n);
        EXPECT_FALSE(set.Full());
        for (uint64_t i = 0; i < n; ++i) {
            ASSERT_TRUE(set.Contains(KeyOf(i)));
            // The bit recorded covers itself; with marks another bit is new once.
            ASSERT_FALSE(set.Insert(KeyOf(i), BitOf(i), BitOf(i)));
            if (marks) {
                uint16_t other = BitOf(i + 1);
                ASSERT_TRUE(set.Insert(KeyOf(i), other, other));
                ASSERT_FALSE(set.Insert(KeyOf(i), other, other));
            }
        }
        for (uint64_t i = n; i < n + 1'000; ++i) EXPECT_FALSE(set.Contains(KeyOf(i)));
        EXPECT_EQ(set.Count(), n);
    }
}

TEST(VisitedSet, KeyZeroIsAKey) {
    VisitedSet set(MB, false);
    EXPECT_FALSE(set.Contains(0));
    EXPECT_TRUE(set.Insert(0, 0, 0));
    EXPECT_TRUE(set.Contains(0));
    EXPECT_FALSE(set.Insert(0, 0, 0));
}

// A full table still answers for what it holds and calls a key it could not take new, never seen;
// a larger budget lets it grow again.
TEST(VisitedSet, BudgetEndsItFullAndAllowLetsItGrow) {
    for (bool marks : {false, true}) {
        SCOPED_TRACE(marks ? "with marks" : "keys only");
        const size_t budget = 2 * MB;
        VisitedSet set(budget, marks);
        uint64_t n = 0;
        while (!set.Full()) ASSERT_TRUE(set.Insert(KeyOf(n++), 1, 1));
        const size_t slotBytes = marks ? 10 : 8;
        EXPECT_LE(n * slotBytes, budget);
        EXPECT_GE(n * slotBytes * 10, budget * 8);  // most of the budget holds keys
        for (uint64_t i = n; i < n + 5'000; ++i) ASSERT_TRUE(set.Insert(KeyOf(i), 1, 1));
        for (uint64_t i = 0; i < n; ++i) ASSERT_FALSE(set.Insert(KeyOf(i), 1, 1));
        set.Allow(8 * budget);
        EXPECT_FALSE(set.Full());
        const uint64_t held = set.Count();
        for (uint64_t i = n + 5'000; !set.Full(); ++i) ASSERT_TRUE(set.Insert(KeyOf(i), 1, 1));
        EXPECT_GT(set.Count(), 3 * held);
        for (uint64_t i = 0; i < n; ++i) ASSERT_TRUE(set.Contains(KeyOf(i)));
    }
}

// Threads insert overlapping keys through views; a round that crowds the table ends and the table
// grows before the next, as the solver does. Every key ends up there once, with all its marks.
TEST(VisitedSet, SharedInsertsLoseNoKey) {
    for (bool marks : {false, true}) {
        SCOPED_TRACE(marks ? "with marks" : "keys only");
        constexpr unsigned THREADS = 4;
        const uint64_t n = 300'000;
        VisitedSet set(256 * MB, marks);
        for (uint64_t i = 0; i < 1'000; ++i) set.Insert(KeyOf(i), BitOf(i), BitOf(i));
        std::vector<uint64_t> next(THREADS, 0);  // where each thread goes on in its round
        int rounds = 0;
        for (bool done = false; !done; ++rounds) {
            set.Share(THREADS);
            std::vector<VisitedSet> views;
            for (unsigned t = 1; t < THREADS; ++t) views.push_back(set.View());
            auto run = [&](VisitedSet& table, unsigned t) {
                // Each thread takes every key, starting at its own place, with its own mark.
                for (; next[t] < n && !table.Full(); ++next[t]) {
                    uint64_t i = (next[t] + t * n / THREADS) % n;
                    table.Insert(KeyOf(i), BitOf(i + t), BitOf(i + t));
                }
                table.Flush();
            };
            std::vector<std::thread> running;
            for (unsigned t = 1; t < THREADS; ++t) running.emplace_back(run, std::ref(views[t - 1]), t);
            run(set, 0);
            for (std::thread& thread : running) thread.join();
            views.clear();
            set.Unshare();
            ASSERT_FALSE(set.Full());
            done = true;
            for (uint64_t at : next) done = done && at == n;
        }
        EXPECT_GT(rounds, 1);  // the table had to grow between rounds
        EXPECT_EQ(set.Count(), n);
        for (uint64_t i = 0; i < n; ++i) {
            ASSERT_FALSE(set.Insert(KeyOf(i), 1, 0xFFFF));
            if (!marks) continue;
            for (unsigned t = 0; t < THREADS; ++t) ASSERT_FALSE(set.Insert(KeyOf(i), 1, BitOf(i + t)));
        }
    }
}

}  // namespace
