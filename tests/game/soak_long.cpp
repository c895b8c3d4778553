// Many seeded games of hinted and random actions: the table keeps its 52 cards, the counters agree
// with the undo stack, and the automatic finish always reaches the win once it is offered.
#include <random>
#include <set>

#include "model_fixture.h"

namespace {

using namespace game;

void CheckInvariants(const TableModel& table, unsigned seed, int step) {
    std::set<int> seen;
    int total = 0;
    for (int id = 0; id < SLOT_COUNT; ++id) {
        for (const Card& card : table.GetSlotByUC(id).mCardList) {
            seen.insert(card.mId);
            ++total;
            // Stock cards lie face down, waste and foundation cards face up.
            if (id < FIRST_PLAY_SLOT_ID) {
                ASSERT_EQ(card.mFlip, id != DECK_SLOT_ID) << "seed " << seed << " step " << step;
            }
        }
        const SlotData& pile = table.GetSlotByUC(id);
        // A tableau top lies face up, except on the pile whose run is in the hand.
        if (id >= FIRST_PLAY_SLOT_ID && !pile.Empty() && id != table.GetDragSlot()) {
            ASSERT_TRUE(pile.mCardList.back().mFlip) << "seed " << seed << " step " << step;
        }
    }
    for (const Card& card : table.GetDragCards()) seen.insert(card.mId), ++total;
    ASSERT_EQ(total, CARD_COUNT) << "seed " << seed << " step " << step;
    ASSERT_EQ(seen.size(), 52u) << "seed " << seed << " step " << step;
}

// Plays what the hint shows: the card it names is tapped (a tap picks its own destination), or the
// stock is drawn or refilled.
TableChange FollowHint(TableModel& table) {
    const HintResult hint = table.Hint();
    if (hint.mKind == HintKind::Deck) {
        TableChange change = table.TapStock();
        return change.Applied() ? change : table.ResetDeckCard();
    }
    const SlotData& pile = table.GetSlotByUC(hint.mFrom);
    return table.TapCard(hint.mFrom, pile.IndexOf(hint.mCards.front().mId));
}

TEST(SoakLongTest, RandomGamesKeepTheTableWhole) {
    int finished = 0;
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        std::mt19937 rng(seed);
        std::vector<int> ids(CARD_COUNT);
        for (int i = 0; i < CARD_COUNT; ++i) ids[i] = i;
        std::shuffle(ids.begin(), ids.end(), rng);
        TableModel table;
        table.StartNewGame(ids, seed % 2 == 1);
        int scoreUnits = 0;
        for (int step = 0; step < 600 && !table.mFinishedGame; ++step) {
            TableChange change;
            const int pick = rng() % 20;
            if (pick == 0) {
                change = table.Undo();
            } else if (pick < 10) {
                change = FollowHint(table);
            } else if (pick == 10) {
                if (auto target = table.FindMagicWandCard()) change = table.MagicWandCard(target->mCardId);
            } else if (pick < 16) {
                const int slot = rng() % SLOT_COUNT;
                const int count = table.GetSlotByUC(slot).Count();
                if (count > 0) change = table.TapCard(slot, rng() % count);
            } else {
                const int slot = 1 + rng() % (SLOT_COUNT - 1);
                const int count = table.GetSlotByUC(slot).Count();
                if (count > 0 && table.BeginDrag(slot, rng() % count)) {
                    CheckInvariants(table, seed, step);
                    change = table.EndDragOn(rng() % SLOT_COUNT);
                }
            }
            if (change.mKind == ChangeKind::Undo) {
                scoreUnits -= change.mMove->score;
            } else if (change.mKind == ChangeKind::MagicWand) {
                scoreUnits += SCORE_MAGIC_WAND;
            } else if (change.mMove) {
                scoreUnits += change.mMove->score;
            }
            CheckInvariants(table, seed, step);
            if (!table.mFinishedGame) {
                ASSERT_EQ(table.mScoreNum, scoreUnits * POINTS_PER_SCORE)
                    << "seed " << seed << " step " << step;
            }
            ASSERT_EQ(table.mMoveNum, static_cast<int>(table.GetMoveHistory().GetMoveList().size()));
            ASSERT_FALSE(table.IsDragging());

            if (table.CheckCanAutoPlay() && !table.mFinishedGame) {
                ASSERT_TRUE(table.StartAutoPlay());
                for (int guard = 0; guard < 2000 && !table.mFinishedGame; ++guard) {
                    ASSERT_TRUE(table.AutoPlayOneMove().Applied()) << "seed " << seed << " stalled";
                }
                ASSERT_TRUE(table.CheckWin()) << "seed " << seed;
                ++finished;
                CheckInvariants(table, seed, step);
            }
        }
    }
    // Random play reaches the automatic finish now and then; make sure this run saw it.
    EXPECT_GT(finished, 0);
}

}  // namespace
