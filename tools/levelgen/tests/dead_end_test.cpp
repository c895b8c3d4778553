// The quick loss proof: it finds a deal whose top card can never leave the cards it buries, and it
// never condemns a deal the search wins.
#include <gtest/gtest.h>

#include <sstream>

#include "LevelReplay.h"
#include "solver/DeadEnd.h"
#include "solver/Deals.h"
#include "solver/Solver.h"

namespace {

int Id(int suit, int rank) {  // suits: spades, hearts, clubs, diamonds
    return suit * 13 + rank - 1;
}

// The last tableau pile holds, face down under its top card the Six of spades, the Five of spades and
// both red Sevens: the Six can neither go up nor be laid anywhere, so the Five never comes free.
std::array<int, 52> BuriedDeal() {
    std::array<int, 52> deal{};
    std::vector<bool> used(52, false);
    const int buried[] = {Id(0, 5), Id(1, 7), Id(3, 7), Id(0, 6)};
    for (int c : buried) used[c] = true;
    int next = 0;
    for (int i = 0; i < 52; ++i) {
        if (i >= 24 && i <= 27) continue;  // pile 7 is ids 21..27, its top at 27
        while (used[next]) ++next;
        deal[i] = next++;
    }
    for (int i = 0; i < 4; ++i) deal[24 + i] = buried[i];
    return deal;
}

TEST(DeadEnd, ProvesABuriedDealLostWithoutSearching) {
    std::array<int, 52> deal = BuriedDeal();
    EXPECT_TRUE(klondike_solver::CannotBeWon(klondike_solver::StartOf(deal), 1));
    for (int draw : {1, 3}) {
        klondike_solver::Result result = klondike_solver::Solve(deal, draw, {1'000, 0});
        EXPECT_EQ(result.outcome, klondike_solver::Outcome::Unwinnable) << "draw " << draw;
        EXPECT_EQ(result.nodes, 0u);
    }
}

// The solver's position for the checker's table: the waste, bottom first, then the stock from its top.
klondike_solver::State PositionOf(const levelgen_test::MoveChecker& table) {
    klondike_solver::State s;
    for (int k = 0; k < klondike_solver::TABLEAU; ++k) {
        const auto& cards = table.Pile(6 + k);
        klondike_solver::Pile& pile = s.tab[k];
        for (const auto& c : cards) {
            pile.cards[pile.size++] = static_cast<uint8_t>(c.card);
            if (!c.up) pile.down = pile.size;
        }
    }
    for (int f = 2; f <= 5; ++f) {
        const auto& cards = table.Pile(f);
        if (!cards.empty()) s.found[cards.back().card / 13] = static_cast<uint8_t>(cards.size());
    }
    for (const auto& c : table.Pile(1)) s.talon[s.talonSize++] = static_cast<uint8_t>(c.card);
    s.pos = s.talonSize;
    const auto& stock = table.Pile(0);
    for (auto c = stock.rbegin(); c != stock.rend(); ++c)
        s.talon[s.talonSize++] = static_cast<uint8_t>(c->card);
    return s;
}

// Every position along a delivered winning line (checked move by move elsewhere) can still be won.
TEST(DeadEnd, NeverCondemnsAPositionOnAWinningLine) {
    levelgen_test::DeliveredLevels levels;
    ASSERT_FALSE(levels.rows.empty());
    int positions = 0, condemned = 0;
    for (size_t row = 0; row < levels.rows.size(); row += 25) {
        std::istringstream both(levels.solutions[row]);
        std::string line[2];
        both >> line[0] >> line[1];
        for (int mode = 0; mode < 2; ++mode) {
            std::string replay = levelgen_test::ReplayLine(
                levels.rows[row], line[mode], mode == 0 ? 1 : 3,
                [&](const levelgen_test::MoveChecker& table) {
                    ++positions;
                    if (klondike_solver::CannotBeWon(PositionOf(table), mode == 0 ? 1 : 3)) ++condemned;
                });
            ASSERT_EQ(replay, "") << "row " << row;
        }
    }
    EXPECT_GT(positions, 10'000);
    EXPECT_EQ(condemned, 0);
}

}  // namespace
