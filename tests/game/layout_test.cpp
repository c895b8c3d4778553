/*
 * Pins down where cards lie on screen by comparing computed coordinates with worked numbers. Piles
 * are built from card text, spacing comes from a screen scale, and the position functions combine
 * the two with a pile origin. The last test chains these steps with a dealt table, so drop targets
 * and the drop rules are checked together.
 */
#include "game/model/SlotLayout.h"

#include "model_fixture.h"

namespace {

using namespace game;

SlotData MakePile(int id, const std::string& cards) {
    SlotData pile(id, SlotTypeOf(id));
    for (const std::string& w : game_test::Words(cards))
        pile.AddCard(Card::FromId(game_test::CardId(w), w[0] != '#'));
    return pile;
}

std::vector<float> Ys(const std::vector<TablePoint>& points) {
    std::vector<float> ys;
    for (const TablePoint& p : points) ys.push_back(p.y);
    return ys;
}
std::vector<float> Xs(const std::vector<TablePoint>& points) {
    std::vector<float> xs;
    for (const TablePoint& p : points) xs.push_back(p.x);
    return xs;
}

TEST(SlotLayoutTest, SpacingFollowsTheLayoutScale) {
    const SlotSpacing base = SlotSpacing::ForScreenRateMax(1);
    EXPECT_FLOAT_EQ(base.flipCardSpace, 52);
    EXPECT_FLOAT_EQ(base.unflipCardSpace, 20);
    EXPECT_NEAR(base.mCorrectionFactor, 3.9f, 1e-4);
    // Spacing does not grow evenly: at 1.2 the face-up step widens to 52 * 1.2 = 62.4, while the
    // face-down step shrinks to 20 / 1.2 = 16.67.
    const SlotSpacing big = SlotSpacing::ForScreenRateMax(1.2f);
    EXPECT_NEAR(big.flipCardSpace, 62.4f, 1e-4);
    EXPECT_NEAR(big.unflipCardSpace, 16.67f, 0.01);
    EXPECT_NEAR(big.mCorrectionFactor, 16.9f, 1e-4);
    EXPECT_NEAR(big.cardSpace, 38.4f, 1e-4);
    // Below scale 1 the correction stays at its scale-1 value.
    EXPECT_NEAR(SlotSpacing::ForScreenRateMax(0.9f).mCorrectionFactor, 3.9f, 1e-4);
    const TablePoint pos = SlotPosition({100, -200}, base);
    EXPECT_FLOAT_EQ(pos.x, 100);
    EXPECT_NEAR(pos.y, -267.9f, 1e-4);
}

TEST(SlotLayoutTest, TableauStepsByFaces) {
    const SlotSpacing s = SlotSpacing::ForScreenRateMax(1);
    const SlotData pile = MakePile(6, "#AS #2S #3S #4S #5S #6S 7H");
    const TablePoint y0{0, 0};
    const std::vector<TablePoint> next = GetEmptyPosition(pile, 2, y0, s);
    // Each card lies below the one before it by that card's own step: 20 under a face-down card,
    // 52 under a face-up one. Six hidden cards and 7H put the next place at -172, the one after at
    // -224.
    EXPECT_EQ(Ys(next), (std::vector<float>{-6 * 20 - 52, -6 * 20 - 52 - 52}));
    EXPECT_EQ(Ys(CardPositions(MakePile(6, "#AS 9H 8S 7H"), y0, s)), (std::vector<float>{0, -20, -72, -124}));
    // The target is the place of the top card, not the free place below it; an empty pile gives
    // its own origin.
    EXPECT_FLOAT_EQ(DropTarget(MakePile(6, "#AS 9H"), y0, s).y, -20);
    EXPECT_FLOAT_EQ(DropTarget(MakePile(6, ""), {5, 7}, s).y, 7);
}

TEST(SlotLayoutTest, WasteFansLeft) {
    const SlotSpacing s = SlotSpacing::ForScreenRateMax(1);
    const TablePoint x{100, 0};
    // Only the top three waste cards fan, 32 apart with the top one at the pile's x; older cards
    // stay under the leftmost.
    EXPECT_EQ(Xs(CardPositions(MakePile(1, "AS 2S 3S 4S 5S"), x, s)),
              (std::vector<float>{36, 36, 36, 68, 100}));
    EXPECT_EQ(Xs(CardPositions(MakePile(1, "AS"), x, s)), (std::vector<float>{100}));
    EXPECT_EQ(Xs(GetEmptyPosition(MakePile(1, "AS 2S"), 3, x, s)), (std::vector<float>{36, 68, 100}));
    EXPECT_EQ(Xs(CardPositions(MakePile(0, "#AS #2S"), x, s)), (std::vector<float>{100, 100}));
}

TEST(SlotLayoutTest, DropOnALaidOutTable) {
    // A drag released just over the next place of a tableau pile lands there; one pile's width away it does
    // not.
    const SlotSpacing s = SlotSpacing::ForScreenRateMax(1);
    TableModel table;
    table.StartLastGame(game_test::RecordOf(game_test::Table().Tableau({"#4C 9H", "#3D TC"})));
    DropTargets targets{};
    for (int id = 0; id < SLOT_COUNT; ++id) {
        const TablePoint pos = SlotPosition({-300.0f + 100 * (id - 6), 400}, s);
        targets[id] = DropTarget(table.GetSlotByUC(id), pos, s);
    }
    ASSERT_TRUE(table.BeginDrag(6, 1));
    const TablePoint onTen = {targets[7].x - 40, targets[7].y - 30};
    EXPECT_EQ(table.GetDropSlot(table.GetDragCards().front(), onTen, targets), 7);
    // This point is over empty pile 8, which refuses a 9.
    EXPECT_EQ(table.GetDropSlot(table.GetDragCards().front(), {targets[7].x + 100, targets[7].y}, targets),
              -1);
}

}  // namespace
