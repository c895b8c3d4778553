/*
 * Checks the card rules as pure functions, without a running table: card numbering, which pile
 * takes which card, the overlap box, move scores and the win bonus. Most tests are tables of cases
 * run through one loop, with the case printed on failure. Piles come from card text, and a pile's
 * state or its record of open cards is set separately because some rules read those and not the
 * cards alone.
 */
#include "game/model/Rules.h"

#include "model_fixture.h"

namespace {

using game::Card;
using game::CardAnchor;
using game::SlotData;
using game::SlotState;
using game_test::CardId;

// Ids run suit by suit, 13 to a suit, while suits and ranks count from 1: id = (suit - 1) * 13 +
// rank - 1. King of suit 4 is 3 * 13 + 12 = 51. Suits go S, H, C, D, so the odd ones are black and
// the even ones red.
TEST(CardTest, IdsSuitsRanksAndColours) {
    for (int id : {0, 13, 26, 39}) EXPECT_EQ(Card::FromId(id).mRank, 1);
    for (int id : {12, 25, 38, 51}) EXPECT_EQ(Card::FromId(id).mRank, 13);
    EXPECT_EQ(Card::FromId(13).mSuit, 2);
    EXPECT_EQ(Card::IdOf(4, 13), 51);
    const Card spade = Card::FromId(CardId("5S")), heart = Card::FromId(CardId("5H"));
    const Card club = Card::FromId(CardId("9C")), diamond = Card::FromId(CardId("9D"));
    EXPECT_TRUE(spade.IsSameColor(club));
    EXPECT_TRUE(heart.IsSameColor(diamond));
    EXPECT_FALSE(spade.IsSameColor(heart));
    EXPECT_FALSE(club.IsSameColor(diamond));
    EXPECT_FALSE(spade.IsSameSuit(club));
}

// The state is set last, once the pile holds its cards, so a busy pile can be described like any
// other.
SlotData MakePile(int id, const std::string& cards, SlotState state = SlotState::None) {
    SlotData pile(id, game::SlotTypeOf(id));
    for (const std::string& w : game_test::Words(cards)) pile.AddCard(Card::FromId(CardId(w), w[0] != '#'));
    pile.mCurrentSlotState = state;
    return pile;
}

struct DropCase {
    int slotId;
    std::string pile;
    std::string card;
    SlotState state;
    bool takes;
};

TEST(CanDropCardTest, EachPileTypeAcceptsByItsRule) {
    const DropCase cases[] = {
        // tableau: alternating colours, one rank down; empty takes only a King; busy takes nothing
        {6, "8S", "7H", SlotState::None, true},
        {6, "8C", "7D", SlotState::None, true},
        {6, "8H", "7H", SlotState::None, false},
        {6, "8D", "7H", SlotState::None, false},
        {6, "9S", "7H", SlotState::None, false},
        {6, "6S", "7H", SlotState::None, false},
        {6, "", "KH", SlotState::None, true},
        {12, "", "KS", SlotState::None, true},
        {6, "", "QH", SlotState::None, false},
        {6, "", "AS", SlotState::None, false},
        {6, "8S", "7H", SlotState::Animation, false},
        {6, "8S", "7H", SlotState::Drop, false},
        {6, "", "KH", SlotState::Drag, false},
        // foundation: any Ace on an empty one, then same suit one up; its state is not examined
        {2, "", "AS", SlotState::None, true},
        {5, "", "AD", SlotState::None, true},
        {2, "", "2S", SlotState::None, false},
        {2, "AH", "2H", SlotState::None, true},
        {3, "AH 2H", "3H", SlotState::Drag, true},
        {2, "AH", "2D", SlotState::None, false},
        {2, "AH", "3H", SlotState::None, false},
        {2, "AH 2H", "2H", SlotState::None, false},
        // stock and waste never take a card by hand
        {0, "", "KH", SlotState::None, false},
        {1, "", "AS", SlotState::None, false},
        {1, "8S", "7H", SlotState::None, false},
    };
    for (const DropCase& c : cases) {
        // The dropped card is always face up here; only the pile, its state and the card's suit
        // and rank vary.
        SlotData pile = MakePile(c.slotId, c.pile, c.state);
        EXPECT_EQ(game::CanDropCard(pile, Card::FromId(CardId(c.card), true)), c.takes)
            << "pile " << c.slotId << " [" << c.pile << "] state " << static_cast<int>(c.state) << " card "
            << c.card;
    }
}

// Sixty and 110 are the reach to each side of the target, not the full width and height. Both axes
// must be inside, and a distance of exactly 60 or 110 already misses. In the last case x is near
// enough at 30, but y at 200 is not.
TEST(IsOverlapTest, StrictBoxOfSixtyByHundredTen) {
    struct {
        float dx, dy;
        bool overlaps;
    } cases[] = {{0, 0, true},    {59.9f, 109.9f, true}, {-59.9f, -109.9f, true}, {60, 0, false},
                 {-60, 0, false}, {0, 110, false},       {0, -110, false},        {30, 200, false}};
    // A target away from the origin makes sure that the difference of the two points is measured.
    const game::TablePoint target{100, -300};
    for (const auto& c : cases) {
        EXPECT_EQ(game::IsOverlap({target.x + c.dx, target.y + c.dy}, target), c.overlaps)
            << c.dx << "," << c.dy;
    }
}

TEST(ScoreTest, EveryKindOfHandMove) {
    struct Case {
        int from;
        std::string source;  // before the move; the open record is taken from its faces
        int toType;
        int moved;  // top cards moved
        int units;
    } cases[] = {
        {1, "3S 4H", CardAnchor::WIN_SLOT_TYPE, 1, 2},
        {1, "3S 4H", CardAnchor::PLAY_SLOT_TYPE, 1, 1},
        {6, "#2S 5H", CardAnchor::WIN_SLOT_TYPE, 1, 2},
        {2, "AS 2S", CardAnchor::PLAY_SLOT_TYPE, 1, -2},
        {2, "AS", CardAnchor::WIN_SLOT_TYPE, 1, 0},
        // tableau -> tableau: the whole open run scores, part of it does not
        {6, "#2S 9H 8S 7H", CardAnchor::PLAY_SLOT_TYPE, 3, 1},
        {6, "#2S 9H 8S 7H", CardAnchor::PLAY_SLOT_TYPE, 2, 0},
        {6, "#2S 9H 8S 7H", CardAnchor::PLAY_SLOT_TYPE, 1, 0},
        {6, "9H", CardAnchor::PLAY_SLOT_TYPE, 1, 1},
        // a King that leaves its pile empty only changes places; with a card below it scores
        {6, "KH QS", CardAnchor::PLAY_SLOT_TYPE, 2, 0},
        {6, "KH", CardAnchor::PLAY_SLOT_TYPE, 1, 0},
        {6, "#4C KH QS", CardAnchor::PLAY_SLOT_TYPE, 2, 1},
    };
    for (const Case& c : cases) {
        SlotData source = MakePile(c.from, c.source);
        // Tableau scoring compares the moved cards with this record, so it has to be taken before
        // ScoreMove. For "#2S 9H 8S 7H" it holds three cards: moving all three scores 1, moving
        // two scores 0.
        source.RecordOpenCard();
        const std::vector<Card> moved = source.GetPeekCards(c.moved);
        EXPECT_EQ(game::ScoreMove(source, c.toType, moved), c.units)
            << c.from << " [" << c.source << "] " << c.moved;
    }
}

TEST(ScoreTest, TableauMoveWithoutRecordedOpenCardsScores) {
    // The record lags the cards: a pile with nothing recorded scores any run it gives.
    SlotData source = MakePile(6, "#2S 9H 8S 7H");
    // The same single 7H scores 0 in the cases above, where three open cards were recorded first.
    EXPECT_EQ(game::ScorePlayToPlay(source, source.GetPeekCards(1)), 1);
}

// The cases fit 80 * (300 / seconds) + 300 * (52 / moves) in whole-number division. So 150 seconds
// gives 2 * 80 = 160, 151 drops to 80, and 53 moves with 301 seconds earns nothing. A zero divisor
// makes its own term 0 and leaves the other one standing.
TEST(WinBonusTest, IntegerTermsAndZeroDivisors) {
    struct {
        int moves, seconds, bonus;
    } cases[] = {{100, 120, 160}, {53, 301, 0},    {100, 300, 80},  {100, 151, 80},
                 {100, 150, 160}, {100, 100, 240}, {52, 1000, 300}, {26, 1000, 600},
                 {0, 120, 160},   {100, 0, 0},     {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(game::WinBonus(c.moves, c.seconds), c.bonus) << c.moves << " " << c.seconds;
}

}  // namespace
