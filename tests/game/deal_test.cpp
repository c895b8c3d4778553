/*
 * Checks how a list of card ids becomes a table: ids are dealt from the front of the list, pile k
 * + 1 taking k + 1 cards with its last one face up, and the rest form the stock. Shuffled supplies
 * a repeatable order that StartNewGame deals into the fixture's mTable. The later tests spoil two
 * ids in such a list, then play on a dealt table, retry it and give it up.
 */
#include <numeric>

#include "model_fixture.h"

namespace {

using namespace game;
using game_test::ModelTest;

std::vector<int> Shuffled(unsigned seed) {
    std::vector<int> ids(CARD_COUNT);
    std::iota(ids.begin(), ids.end(), 0);
    // A fixed permutation per seed, so the test reads the same everywhere.
    for (int i = CARD_COUNT - 1; i > 0; --i) {
        // Unsigned arithmetic wraps by definition, so overflow is harmless here. The shift skips
        // the low bits, which repeat quickly in a generator of this form.
        seed = seed * 1103515245u + 12345u;
        std::swap(ids[i], ids[(seed >> 8) % (i + 1)]);
    }
    return ids;
}

class DealTest : public ModelTest {};

TEST_F(DealTest, FullListLaysTheTableauFromTheFrontAndTheRestOnTheStock) {
    const std::vector<int> ids = Shuffled(7);
    ASSERT_TRUE(mTable.StartNewGame(ids, false));
    size_t next = 0;
    for (int k = 0; k < PLAY_SLOT_COUNT; ++k) {
        const SlotData& pile = mTable.GetSlotByUC(FIRST_PLAY_SLOT_ID + k);
        ASSERT_EQ(pile.Count(), k + 1);
        for (int i = 0; i <= k; ++i) {
            EXPECT_EQ(pile.mCardList[i].mId, ids[next++]) << "pile " << k + 1 << " card " << i;
            EXPECT_EQ(pile.mCardList[i].mFlip, i == k);
        }
        ASSERT_EQ(pile.GetOpenCardList().size(), 1u);
        EXPECT_EQ(pile.GetTopOpenCard()->mId, pile.mCardList.back().mId);
    }
    const SlotData& stock = mTable.GetSlotByUC(DECK_SLOT_ID);
    ASSERT_EQ(stock.Count(), 24);
    for (int i = 0; i < 24; ++i) {
        // The tableau uses 1 + 2 + ... + 7 = 28 ids, so stock card 0 is ids[28] and the last of
        // the 24 is ids[51], the one GetPeekCard returns.
        EXPECT_EQ(stock.mCardList[i].mId, ids[28 + i]);
        EXPECT_FALSE(stock.mCardList[i].mFlip);
    }
    EXPECT_EQ(mTable.GetSlotByUC(FIRST_PLAY_SLOT_ID).mCardList[0].mId, ids.front());
    EXPECT_EQ(stock.GetPeekCard()->mId, ids.back());
    EXPECT_TRUE(mTable.GetSlotByUC(DRAW_SLOT_ID).Empty());
    EXPECT_EQ(mTable.GetCurrentCardList(), ids);
    EXPECT_TRUE(mTable.isPlayingGame);
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(DealTest, RepeatedAndBadIdsTakeNoCard) {
    std::vector<int> ids = Shuffled(3);
    ids[5] = ids[2];  // a repeat
    ids[40] = 77;     // out of range
    // The call reports failure with one error for both bad ids, yet it still deals the valid
    // cards.
    EXPECT_FALSE(mTable.StartNewGame(ids, false));
    EXPECT_EQ(mErrors.size(), 1u);
    int total = 0;
    for (int k = 0; k < PLAY_SLOT_COUNT; ++k) total += mTable.GetSlotByUC(FIRST_PLAY_SLOT_ID + k).Count();
    EXPECT_EQ(total, 28);
    // The tableau took the first 28 valid cards, so pile 3 starts one card later in the list.
    EXPECT_EQ(mTable.GetSlotByUC(FIRST_PLAY_SLOT_ID + 2).mCardList[0].mId, ids[3]);
    // Piles 1 and 2 use ids[0] to ids[2]; pile 3 takes ids[3] and ids[4], skips the repeat at 5
    // and ends with ids[6].
    EXPECT_EQ(mTable.GetSlotByUC(FIRST_PLAY_SLOT_ID + 2).mCardList[2].mId, ids[6]);
    // 52 ids less 2 bad ones less 28 in the tableau.
    EXPECT_EQ(mTable.GetSlotByUC(DECK_SLOT_ID).Count(), 22);
}

TEST_F(DealTest, NewGameAndRetryStartFromZero) {
    const std::vector<int> ids = Shuffled(11);
    mTable.StartNewGame(ids, true);
    // Taken before the tap and the second, which give the retry something to reset.
    const auto dealt = game_test::Snapshot(mTable);
    mTable.TapStock();
    mTable.AddSecond();
    ASSERT_EQ(mTable.mMoveNum, 1);
    EXPECT_TRUE(mTable.GameRetry());
    EXPECT_EQ(game_test::Snapshot(mTable), dealt);
    EXPECT_EQ(mTable.mMoveNum, 0);
    EXPECT_EQ(mTable.mTimeNum, 0);
    EXPECT_TRUE(mTable.isDraw3Card);
    EXPECT_TRUE(mTable.GetMoveHistory().GetMoveList().empty());

    mTable.GameGiveUp();
    EXPECT_FALSE(mTable.isPlayingGame);
    for (int id = 0; id < SLOT_COUNT; ++id) EXPECT_TRUE(mTable.GetSlotByUC(id).Empty());
}

}  // namespace
