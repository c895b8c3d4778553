/*
 * Builds the State a search starts from, either from a fresh deal or from piles in mid-game.
 * StartOf copies ids without checking them, so its caller must pass each id from 0 to 51 once, as
 * Solve ensures. PositionOf checks while it fills and returns at the first fault, so its outputs
 * are usable only when the returned text is empty.
 */
#include "Position.h"

namespace klondike_solver {

State StartOf(const std::array<int, 52>& deal) {
    State s;
    int next = 0;
    for (int k = 0; k < TABLEAU; ++k) {
        Pile& pile = s.tab[k];
        for (int i = 0; i <= k; ++i) pile.cards[pile.size++] = static_cast<uint8_t>(deal[next++]);
        pile.down = pile.size - 1;
    }
    // The tableau used deal[0..27], so talon[0] is deal[51] and talon[23] is deal[28].
    for (int j = 0; j < TALON; ++j) s.talon[j] = static_cast<uint8_t>(deal[51 - j]);
    s.talonSize = TALON;
    s.talonMask = (1u << TALON) - 1;
    return s;
}

namespace {

std::string Name(int card) {
    return std::string(1, "A23456789TJQK"[RankOf(card) - 1]) + "SHCD"[SuitOf(card)];
}

}  // namespace

std::string PositionOf(const Piles& piles, State& state, std::array<int8_t, 4>& suitOfPile) {
    state = State{};
    suitOfPile = {-1, -1, -1, -1};
    bool seen[52] = {};
    int count = 0;
    for (const auto& pile : piles) {
        for (const PlacedCard& placed : pile) {
            // Must come first: the id indexes seen here and the suit and rank tables later.
            if (placed.id < 0 || placed.id >= 52) return "no card has id " + std::to_string(placed.id);
            if (seen[placed.id]) return Name(placed.id) + " twice";
            seen[placed.id] = true;
            ++count;
        }
    }
    // With repeats already refused, a count of 52 means that no card is missing.
    if (count != 52) return std::to_string(count) + " cards, not 52";

    // The talon in draw order: the waste bottom first, then the stock from its next card down.
    if (piles[0].size() + piles[1].size() > TALON) return "more than 24 cards in the stock and waste";
    for (const PlacedCard& placed : piles[1])
        state.talon[state.talonSize++] = static_cast<uint8_t>(placed.id);
    // Three waste cards and five stock cards give pos 3, talonSize 8 and a mask of 0xFF.
    state.pos = state.talonSize;
    for (auto it = piles[0].rbegin(); it != piles[0].rend(); ++it)
        state.talon[state.talonSize++] = static_cast<uint8_t>(it->id);
    state.talonMask = (1u << state.talonSize) - 1;

    for (int f = 0; f < 4; ++f) {
        const auto& pile = piles[2 + f];
        if (pile.empty()) continue;
        int suit = SuitOf(pile[0].id);
        for (size_t i = 0; i < pile.size(); ++i) {
            // A pile starting with a Two fails at i = 0, where the Ace's id is expected.
            if (pile[i].id != suit * 13 + static_cast<int>(i))
                return "foundation " + std::to_string(2 + f) + " is not one suit from its Ace up";
        }
        suitOfPile[f] = static_cast<int8_t>(suit);
        state.found[suit] = static_cast<uint8_t>(pile.size());
    }

    for (int k = 0; k < TABLEAU; ++k) {
        const auto& cards = piles[6 + k];
        if (cards.size() > MAX_PILE) return "tableau pile " + std::to_string(6 + k) + " holds too many cards";
        Pile& pile = state.tab[k];
        pile.size = static_cast<uint8_t>(cards.size());
        pile.down = 0;
        while (pile.down < pile.size && !cards[pile.down].faceUp) ++pile.down;
        if (pile.down == pile.size && pile.size > 0) pile.down = pile.size - 1;  // a top is turned at once
        for (size_t i = 0; i < cards.size(); ++i) {
            pile.cards[i] = static_cast<uint8_t>(cards[i].id);
            // Face-down cards may lie in any order, and the lowest face-up one need not fit the
            // card beneath. Since down is at least 0, this also keeps cards[i - 1] in range.
            if (i <= pile.down) continue;
            if (!cards[i].faceUp)
                return "tableau pile " + std::to_string(6 + k) + " has a face-down card on a face-up one";
            int below = cards[i - 1].id, card = cards[i].id;
            if (ColourOf(below) == ColourOf(card) || RankOf(below) != RankOf(card) + 1)
                return "tableau pile " + std::to_string(6 + k) + " has " + Name(card) + " on " + Name(below);
        }
    }
    return "";
}

}  // namespace klondike_solver
