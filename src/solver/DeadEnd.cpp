#include "DeadEnd.h"

#include <cstdint>

namespace klondike_solver {
namespace {

constexpr uint64_t Bit(int card) {
    return uint64_t(1) << card;
}
constexpr uint64_t ALL = (uint64_t(1) << 52) - 1;
constexpr uint64_t ACES = Bit(0) | Bit(13) | Bit(26) | Bit(39);

// The cards `card` could be laid on: the other colour, one rank up.
struct Parents {
    uint64_t of[52] = {};
    constexpr Parents() {
        for (int card = 0; card < 52; ++card) {
            int rank = card % 13 + 1, colour = card / 13 & 1;  // as RankOf and ColourOf
            for (int suit = 0; suit < 4 && rank < 13; ++suit) {
                if ((suit & 1) != colour) of[card] |= Bit(suit * 13 + rank);
            }
        }
    }
};
constexpr Parents PARENTS;

// Card sets of the relaxed game, one bit per card id.
struct Relaxed {
    uint64_t reached = 0;  // could be free: a tableau or foundation top, or in the talon
    uint64_t up = 0;       // could reach its foundation
    uint64_t gone = 0;     // could leave its place in the tableau, freeing the card beneath
    uint64_t laid = 0;     // could lie in the tableau, so another card could be laid on it
    bool emptyPile = false;

    // Whether `card` could be laid on a free card that could lie in the tableau, other than
    // `beneath`, the card it lies on now; a King, in an emptied pile.
    bool HasPlace(int card, uint64_t beneath) const {
        if (RankOf(card) == 13) return emptyPile;
        return (PARENTS.of[card] & reached & laid & ~beneath) != 0;
    }
    // Sends up every free card whose foundation could reach it; true when one went.
    bool Climb() {
        uint64_t before = up;
        for (uint64_t next; (next = up | (reached & (ACES | ((up << 1) & ~ACES)))) != up;) up = next;
        return up != before;
    }
};

}  // namespace

// Until a tableau card first becomes free, the card on it is the one dealt on it: nothing can be laid
// on a card that is not a top. So a card becomes free only once the card above it leaves, which it
// does by going up (when free itself) or, as the lowest card of the cards moved, onto another free
// card or into an emptied pile; a pile first empties when its bottom card leaves. A card in a face-up
// run does not free the card beneath by moving along with it: it has to leave it.
bool CannotBeWon(const State& s, int drawCount) {
    Relaxed r;
    for (int suit = 0; suit < 4; ++suit) r.up |= (Bit(s.found[suit]) - 1) << (suit * 13);
    // A foundation card is free once every card above it has come down.
    const uint64_t founded = r.up;
    for (int suit = 0; suit < 4; ++suit) {
        if (s.found[suit] > 0) r.reached |= Bit(suit * 13 + s.found[suit] - 1);
    }
    uint64_t talon = 0;
    for (int i = 0; i < s.talonSize; ++i) talon |= Bit(s.talon[i]);
    if (drawCount == 3) {
        // The draws alone bring up the cards on the way from the waste top to the end of the stock
        // and, after the waste turns over, every third card and the last.
        uint32_t seen = 0;
        for (int at = s.pos, n = s.talonSize; n > 0 && !(seen & (1u << at));) {
            seen |= 1u << at;
            if (at > 0) r.reached |= Bit(s.talon[at - 1]);
            at = at == n ? 0 : (at + 3 < n ? at + 3 : n);
        }
    } else {
        r.reached |= talon;  // the draws bring any talon card up
    }
    for (const Pile& pile : s.tab) {
        for (int i = 0; i < pile.size; ++i) r.laid |= Bit(pile.cards[i]);
        if (pile.size > 0) r.reached |= Bit(pile.Top());
        if (pile.size == 0) r.emptyPile = true;
    }
    const uint64_t tableau = r.laid;
    for (bool changed = true; changed;) {
        changed = r.Climb();
        if (r.up == ALL) return false;
        for (const Pile& pile : s.tab) {
            if (pile.size > 0 && (r.gone & Bit(pile.cards[0]))) r.emptyPile = true;
        }
        for (const Pile& pile : s.tab) {
            for (int i = pile.size - 1; i >= 0; --i) {
                int card = pile.cards[i];
                uint64_t bit = Bit(card);
                if (!(r.reached & bit)) {
                    if (i + 1 < pile.size && (r.gone & Bit(pile.cards[i + 1]))) {
                        r.reached |= bit;
                        changed = true;
                        if (RankOf(card) == 1 || (r.up & Bit(card - 1))) r.up |= bit;
                    } else if (i < pile.down) {
                        break;  // face down and covered, and so is every card beneath
                    }
                }
                if (r.gone & bit) continue;
                uint64_t beneath = i > 0 ? Bit(pile.cards[i - 1]) : 0;
                bool movable = i >= pile.down || (r.reached & bit);
                if ((r.up & bit) || (movable && r.HasPlace(card, beneath))) {
                    r.gone |= bit;
                    changed = true;
                }
            }
        }
        // A card taken out of the talon makes the one under it the waste top and shifts the cards after
        // it by one, so that any of them may come on the way of the draws.
        if ((talon & ~r.reached) != 0) {
            uint64_t left = (r.up | r.laid) & talon;
            bool shifted = false;
            for (int i = 0; i < s.talonSize; ++i) {
                uint64_t bit = Bit(s.talon[i]);
                bool freed = shifted || (i + 1 < s.talonSize && (left & Bit(s.talon[i + 1])));
                if (freed && !(r.reached & bit)) {
                    r.reached |= bit;
                    changed = true;
                }
                shifted = shifted || (left & bit);
            }
        }
        // Free talon and foundation cards may come down onto a free card.
        for (uint64_t rest = r.reached & ~r.laid & ~tableau; rest != 0; rest &= rest - 1) {
            int card = __builtin_ctzll(rest);
            if (r.HasPlace(card, 0)) {
                r.laid |= Bit(card);
                if (RankOf(card) > 1) r.reached |= founded & Bit(card - 1);
                changed = true;
            }
        }
    }
    return r.up != ALL;
}

}  // namespace klondike_solver
