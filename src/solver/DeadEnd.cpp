#include "DeadEnd.h"

#include <cstdint>

namespace klondike_solver {
namespace {

// Sets of cards are 52-bit masks, 13 bits a suit from the Ace: the same rank of the four suits lies 13
// bits apart, a card's successor in its suit one bit above it.
constexpr uint64_t Bit(int card) {
    return uint64_t(1) << card;
}
constexpr uint64_t ALL = (uint64_t(1) << 52) - 1;
constexpr uint64_t ACES = Bit(0) | Bit(13) | Bit(26) | Bit(39);
constexpr uint64_t KINGS = ACES << 12;
constexpr uint64_t SUIT = (uint64_t(1) << 13) - 1;
constexpr uint64_t HALF = (uint64_t(1) << 26) - 1;  // spades and hearts

// The cards `card` could be laid on: the other colour, one rank up.
struct Parents {
    uint64_t of[52] = {};
    constexpr Parents() {
        for (int card = 0; card < 52; ++card) {
            for (int suit = 0; suit < 4 && RankOf(card) < 13; ++suit) {
                if ((suit & 1) != ColourOf(card)) of[card] |= Bit(suit * 13 + RankOf(card));
            }
        }
    }
};
constexpr Parents PARENTS;

// The cards that could reach their foundation, of the foundation cards and those that could be free:
// the run of each suit from the Ace.
uint64_t Climbed(uint64_t free) {
    uint64_t low = free & ~KINGS;
    uint64_t gap = (low + ACES) & ~low;  // the lowest card of each suit not in `low`
    uint64_t run = gap - ACES;           // the cards below it
    return run | (free & KINGS & (run << 1));
}

// The cards that could be laid on a card of `bases`, one rank below it in the other colour, split by
// which of the two parents: `first` on the spade or heart, `second` on the club or diamond.
struct Places {
    uint64_t first, second;
};
Places PlacesOn(uint64_t bases) {
    uint64_t spades = bases & SUIT, hearts = bases >> 13 & SUIT;
    uint64_t clubs = bases >> 26 & SUIT, diamonds = bases >> 39 & SUIT;
    // Black cards fill the spade and club halves, red the heart and diamond ones.
    uint64_t first = hearts >> 1 | (spades >> 1) << 13;
    uint64_t second = diamonds >> 1 | (clubs >> 1) << 13;
    return {first | first << 26, second | second << 26};
}

}  // namespace

// Until a tableau card first becomes free, the card on it is the one dealt on it: nothing can be laid
// on a card that is not a top. So a card becomes free only once the card above it leaves, which it
// does by going up (when free itself) or, as the lowest card of the cards moved, onto another free
// card or into an emptied pile; a pile first empties when its bottom card leaves. A card in a face-up
// run does not free the card beneath by moving along with it: it has to leave it.
// The card sets only grow, so each round takes every rule at once over whole masks, until a round adds
// nothing; only a card leaving the tableau or the talon is looked at on its own, once.
bool CannotBeWon(const State& s, int drawCount) {
    uint64_t founded = 0;
    uint64_t reached = 0;  // could be free: a tableau or foundation top, or in the talon
    for (int suit = 0; suit < 4; ++suit) {
        founded |= (Bit(s.found[suit]) - 1) << (suit * 13);
        if (s.found[suit] > 0) reached |= Bit(suit * 13 + s.found[suit] - 1);
    }
    uint64_t talon = 0;
    uint8_t slot[52];  // of a talon card
    for (int i = 0; i < s.talonSize; ++i) {
        talon |= Bit(s.talon[i]);
        slot[s.talon[i]] = static_cast<uint8_t>(i);
    }
    if (drawCount == 3) {
        // The draws alone bring up the cards on the way from the waste top to the end of the stock
        // and, after the waste turns over, every third card and the last.
        uint32_t seen = 0;
        for (int at = s.pos, n = s.talonSize; n > 0 && !(seen & (1u << at));) {
            seen |= 1u << at;
            if (at > 0) reached |= Bit(s.talon[at - 1]);
            at = at == n ? 0 : (at + 3 < n ? at + 3 : n);
        }
    } else {
        reached |= talon;  // the draws bring any talon card up
    }
    // Of each tableau card the one beneath it, and whether that is one of its parents, which it
    // cannot leave for.
    uint64_t beneath[52];
    uint64_t tableau = 0, faceUp = 0, bottoms = 0, onFirst = 0, onSecond = 0;
    bool emptyPile = false;
    for (const Pile& pile : s.tab) {
        emptyPile = emptyPile || pile.size == 0;
        uint64_t under = 0;
        for (int i = 0; i < pile.size; ++i) {
            int card = pile.cards[i];
            uint64_t bit = Bit(card);
            tableau |= bit;
            if (i >= pile.down) faceUp |= bit;
            beneath[card] = under;
            uint64_t on = PARENTS.of[card] & under;
            onFirst |= (on & HALF) != 0 ? bit : 0;
            onSecond |= (on & ~HALF) != 0 ? bit : 0;
            under = bit;
        }
        if (pile.size > 0) {
            bottoms |= Bit(pile.cards[0]);
            reached |= under;
        }
    }
    uint64_t laid = tableau;        // could lie in the tableau, so another card could be laid on it
    uint64_t gone = 0;              // could leave its place in the tableau, freeing the card beneath
    uint64_t out = 0;               // talon cards that could leave the talon
    uint32_t taken = 0, freed = 0;  // the talon slots of those, and of the cards they free
    for (;;) {
        uint64_t up = Climbed(founded | reached);
        if (up == ALL) return false;
        const uint64_t wasReached = reached, wasLaid = laid, wasGone = gone;
        Places on = PlacesOn(reached & laid);
        uint64_t kings = emptyPile ? KINGS : 0;
        uint64_t placed = (on.first & ~onFirst) | (on.second & ~onSecond) | kings;
        uint64_t leave = tableau & ~gone & (up | ((faceUp | reached) & placed));
        gone |= leave;
        for (; leave != 0; leave &= leave - 1) reached |= beneath[__builtin_ctzll(leave)];
        emptyPile = emptyPile || (gone & bottoms) != 0;
        // A card taken out of the talon makes the one under it the waste top and shifts the cards
        // after it by one, so that any of them may come on the way of the draws.
        if ((talon & ~reached) != 0 && ((up | laid) & talon & ~out) != 0) {
            for (uint64_t fresh = (up | laid) & talon & ~out; fresh != 0; fresh &= fresh - 1)
                taken |= 1u << slot[__builtin_ctzll(fresh)];
            out = (up | laid) & talon;
            uint32_t more = (taken >> 1 | -((taken & -taken) << 1)) & ((1u << s.talonSize) - 1) & ~freed;
            freed |= more;
            for (; more != 0; more &= more - 1) reached |= Bit(s.talon[__builtin_ctz(more)]);
        }
        // Free talon and foundation cards may come down onto a free card.
        uint64_t down = reached & ~laid & ~tableau & (on.first | on.second | kings);
        laid |= down;
        reached |= founded & ((down & ~ACES) >> 1);
        if (reached == wasReached && laid == wasLaid && gone == wasGone) return true;
    }
}

}  // namespace klondike_solver
