#pragma once
// A table position as the solver sees it: plain bytes, cheap to copy and hash.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace klondike_solver {

constexpr int TABLEAU = 7;
constexpr int TALON = 24;
constexpr int MAX_PILE = 19;  // six face-down cards under a full King-to-Ace run
constexpr uint8_t NO_CARD = 0xFF;

// Card ids run suit by suit, Ace to King. The search asks a card's suit and rank all the time, and a
// table answers at less than the division costs.
struct CardFacts {
    uint8_t suit[52];
    uint8_t rank[52];
};
inline constexpr CardFacts CARD_FACTS = [] {
    CardFacts facts{};
    for (int card = 0; card < 52; ++card) {
        facts.suit[card] = static_cast<uint8_t>(card / 13);
        facts.rank[card] = static_cast<uint8_t>(card % 13 + 1);
    }
    return facts;
}();
constexpr int SuitOf(int card) {
    return CARD_FACTS.suit[card];
}
constexpr int RankOf(int card) {
    return CARD_FACTS.rank[card];
}
// Suit indexes 0 and 2 (spades, clubs) are black, 1 and 3 (hearts, diamonds) red.
constexpr int ColourOf(int card) {
    return SuitOf(card) & 1;
}

struct Pile {
    uint8_t size = 0;
    uint8_t down = 0;  // cards[0..down) lie face down
    uint8_t cards[MAX_PILE] = {};
    int Top() const { return cards[size - 1]; }
};

// The stock and waste together are one sequence in draw order: the waste is talon[0..pos) with its
// top at pos - 1, the stock is talon[pos..size) with talon[pos] drawn next. A refill only resets
// pos, because the waste turns over as a whole and the stock then yields the same order again.
struct State {
    Pile tab[TABLEAU];
    uint8_t found[4] = {};  // cards on the foundation of each suit
    uint8_t talon[TALON] = {};
    uint8_t talonSize = 0;
    uint8_t pos = 0;
    // In draw one, a stock card the last move laid down to carry a card, which the next move must lay
    // on it; NO_CARD when none.
    uint8_t waiting = NO_CARD;
    uint32_t talonMask = 0;  // which of the dealt talon cards are still there
};

// The position a level row deals: tableau pile k takes the next k + 1 ids bottom first with its top
// card face up, the remaining 24 go to the stock with the last id on top, drawn first.
State StartOf(const std::array<int, 52>& deal);

// A position in play as the game holds it: the 13 piles by the game's ids (0 stock, 1 waste, 2-5
// foundations, 6-12 tableau), each bottom card first, so the stock's next card and the waste's top
// card come last.
struct PlacedCard {
    int id = 0;
    bool faceUp = false;
};
using Piles = std::array<std::vector<PlacedCard>, 13>;

// The solver's position for `piles` and the suit each foundation pile holds (-1 none). Faces count
// only in the tableau, where a face-down top is turned, as the game turns it. Returns why the piles
// are no position a deal can reach (a card missing or twice, a foundation out of order, a face-up
// card under a face-down one, a face-up run out of sequence, too many cards), or "" when they are.
std::string PositionOf(const Piles& piles, State& state, std::array<int8_t, 4>& suitOfPile);

}  // namespace klondike_solver
