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

// The twins of a set of cards, of the same rank and colour and so with the same two parents; Kings
// left out, which need none.
constexpr uint64_t TwinsOf(uint64_t cards) {
    return (cards << 26 | cards >> 26) & ALL & ~KINGS;
}

// What a position fixes for the relaxed game, however it is played.
struct Setup {
    uint64_t founded = 0, talon = 0, tableau = 0, faceUp = 0, bottoms = 0, onFirst = 0, onSecond = 0;
    uint64_t reached = 0;  // could be free at once: tableau and foundation tops and the cards the draws bring
    bool emptyPile = false;
    uint64_t twins = 0;    // face-down cards with their twin above them, right on a face-down card
    uint64_t beneath[52];  // of each tableau card, the one beneath it
    uint64_t dealtOn[52];  // of each face-down card, the one dealt on it
    uint8_t slot[52];      // of a talon card
};

Setup SetUp(const State& s, int drawCount) {
    Setup g;
    for (int suit = 0; suit < 4; ++suit) {
        g.founded |= (Bit(s.found[suit]) - 1) << (suit * 13);
        if (s.found[suit] > 0) g.reached |= Bit(suit * 13 + s.found[suit] - 1);
    }
    for (int i = 0; i < s.talonSize; ++i) {
        g.talon |= Bit(s.talon[i]);
        g.slot[s.talon[i]] = static_cast<uint8_t>(i);
    }
    if (drawCount == 3) {
        // The draws alone bring up the cards on the way from the waste top to the end of the stock
        // and, after the waste turns over, every third card and the last.
        uint32_t seen = 0;
        for (int at = s.pos, n = s.talonSize; n > 0 && !(seen & (1u << at));) {
            seen |= 1u << at;
            if (at > 0) g.reached |= Bit(s.talon[at - 1]);
            at = at == n ? 0 : (at + 3 < n ? at + 3 : n);
        }
    } else {
        g.reached |= g.talon;  // the draws bring any talon card up
    }
    // Of each tableau card the one beneath it, and whether that is one of its parents, which it
    // cannot leave for.
    for (const Pile& pile : s.tab) {
        g.emptyPile = g.emptyPile || pile.size == 0;
        uint64_t under = 0, hidden = 0;  // the face-down cards below
        for (int i = 0; i < pile.size; ++i) {
            int card = pile.cards[i];
            uint64_t bit = Bit(card);
            if (i <= pile.down) g.twins |= hidden & TwinsOf(bit);
            if (i < pile.down) hidden |= bit;
            g.tableau |= bit;
            if (i >= pile.down) g.faceUp |= bit;
            g.beneath[card] = under;
            if (i <= pile.down && i > 0) g.dealtOn[pile.cards[i - 1]] = bit;
            uint64_t on = PARENTS.of[card] & under;
            g.onFirst |= (on & HALF) != 0 ? bit : 0;
            g.onSecond |= (on & ~HALF) != 0 ? bit : 0;
            under = bit;
        }
        if (pile.size > 0) {
            g.bottoms |= Bit(pile.cards[0]);
            g.reached |= under;
        }
    }
    return g;
}

// The card sets of the relaxed game, which only grow from round to round.
struct Sets {
    uint64_t reached;               // could be free: a tableau or foundation top, or in the talon
    uint64_t laid;                  // could lie in the tableau, so another card could be laid on it
    uint64_t gone = 0;              // could leave its place in the tableau, freeing the card beneath
    uint64_t out = 0;               // talon cards that could leave the talon
    uint32_t taken = 0, freed = 0;  // the talon slots of those, and of the cards they free
    bool emptyPile;
};

bool TwinsShareOneParent(const Setup& g, const State& s, Sets sets, int lower);
bool LostOnceFreed(const Setup& g, const State& s, Sets sets, int lower);

// Takes `sets` to the relaxed game's fixpoint with the tableau cards of `pinned` never leaving their
// place; whether every card could go up. `twins`, `hidden`: lower twins and face-down cards to check
// as they first could leave; false when one of them makes the position lost. Stops, true, as soon as a
// card of `watch` could take a card.
[[gnu::always_inline]] inline bool Relax(const Setup& g, const State& s, Sets& sets, uint64_t pinned,
                                         uint64_t twins, uint64_t hidden, uint64_t watch = 0) {
    // Locals, so that the loop keeps them in registers.
    const uint64_t founded = g.founded, talon = g.talon, tableau = g.tableau, faceUp = g.faceUp;
    const uint64_t bottoms = g.bottoms, onFirst = g.onFirst, onSecond = g.onSecond;
    uint64_t reached = sets.reached, laid = sets.laid, gone = sets.gone, out = sets.out;
    uint32_t taken = sets.taken, freed = sets.freed;
    bool emptyPile = sets.emptyPile;
    auto keep = [&] { sets = {reached, laid, gone, out, taken, freed, emptyPile}; };
    for (;;) {
        uint64_t up = Climbed(founded | (reached & ~pinned));
        if (up == ALL) {
            keep();
            return true;  // a twin not yet looked at could go up
        }
        if ((reached & laid & watch) != 0) return true;
        const uint64_t wasReached = reached, wasLaid = laid, wasGone = gone;
        Places on = PlacesOn(reached & laid);
        uint64_t kings = emptyPile ? KINGS : 0;
        uint64_t placed = (on.first & ~onFirst) | (on.second & ~onSecond) | kings;
        uint64_t leave = tableau & ~gone & ~pinned & (up | ((faceUp | reached) & placed));
        // Up to here the game with such a twin held in place has gone the same way.
        for (uint64_t first = leave & twins; first != 0; first &= first - 1) {
            int lower = __builtin_ctzll(first);
            if ((up & (Bit(lower) | TwinsOf(Bit(lower)))) != 0) continue;
            if (__builtin_popcountll(PARENTS.of[lower] & reached & laid) > 1) continue;
            keep();
            if (TwinsShareOneParent(g, s, sets, lower)) return false;
        }
        // Only where the card dealt on it has had no parent to go to so far (see LostOnceFreed).
        for (uint64_t first = leave & hidden; first != 0; first &= first - 1) {
            int lower = __builtin_ctzll(first);
            int card = __builtin_ctzll(g.dealtOn[lower]);
            if ((PARENTS.of[card] & reached & laid) != 0 || (Bit(card) & kings) != 0) continue;
            keep();
            if (LostOnceFreed(g, s, sets, lower)) return false;
        }
        twins &= ~leave;
        hidden &= ~leave;
        gone |= leave;
        for (; leave != 0; leave &= leave - 1) reached |= g.beneath[__builtin_ctzll(leave)];
        emptyPile = emptyPile || (gone & bottoms) != 0;
        // A card taken out of the talon makes the one under it the waste top and shifts the cards
        // after it by one, so that any of them may come on the way of the draws.
        if ((talon & ~reached) != 0 && ((up | laid) & talon & ~out) != 0) {
            for (uint64_t fresh = (up | laid) & talon & ~out; fresh != 0; fresh &= fresh - 1)
                taken |= 1u << g.slot[__builtin_ctzll(fresh)];
            out = (up | laid) & talon;
            uint32_t more = (taken >> 1 | -((taken & -taken) << 1)) & ((1u << s.talonSize) - 1) & ~freed;
            freed |= more;
            for (; more != 0; more &= more - 1) reached |= Bit(s.talon[__builtin_ctz(more)]);
        }
        // Free talon and foundation cards may come down onto a free card.
        uint64_t down = reached & ~laid & ~tableau & (on.first | on.second | kings);
        laid |= down;
        reached |= founded & ((down & ~ACES) >> 1);
        if (reached == wasReached && laid == wasLaid && gone == wasGone) {
            keep();
            return false;
        }
    }
}

// A face-down card and its twin above it, which has to leave before it is free and does not ride on
// a face-up run to do so (it lies right on a face-down card). While the lower one stays, a card may
// only go where the relaxed game with the lower one held in place lets it. If there neither could go
// up and only one of their parents could be free to take them, the upper one goes onto that parent and
// cannot leave it again before the lower one leaves, which needs that same parent: lost. `sets`: the
// relaxed game up to the round in which the lower one could first leave.
bool TwinsShareOneParent(const Setup& g, const State& s, Sets sets, int lower) {
    Relax(g, s, sets, Bit(lower), 0, 0);
    uint64_t up = Climbed(g.founded | sets.reached);  // `lower` too: it may leave by going up
    if ((up & (Bit(lower) | TwinsOf(Bit(lower)))) != 0) return false;
    return __builtin_popcountll(PARENTS.of[lower] & sets.reached & sets.laid) <= 1;
}

// The cards of `card`'s suit up to it.
uint64_t SuitUpTo(int card) {
    return ((Bit(card) << 1) - 1) & (SUIT << (SuitOf(card) * 13));
}

// `lower`, face down, must leave some time; the relaxed game with it held in place (game H) takes in all
// that can happen before it first does. The card dealt on a card must leave it before that card is free,
// so the card on `lower`, on each face-down card above it and on each tableau card that must go up
// before then must leave its place (one that H never lets leave makes the position lost); one that H
// gives no free parent to go to (a King: no empty pile) must go up, and the cards of its suit below it
// with it. Once up, a card X that H gives no free parent to come down onto stays up until `lower`
// leaves: the foundation of X's suit then stands at X at least. A card C that cannot go up before then
// still lies in the tableau, on one of its parents that H gives free or on the one it lies on now,
// unless it still lies on a card that is not one. If it cannot (that card is above `lower` or kept up),
// and all those parents but one, P, are kept up, C lies on P when `lower` leaves, and no other card can
// (two such on one P: lost). From that moment the relaxed game goes on with the cards kept up on the
// foundation, each such C held on its P and P covered (face up, as it was free before), and H's card
// sets for everything else, which take in all that could have happened before.
bool LostOnceFreed(const Setup& g, const State& s, Sets sets, int lower) {
    // Only where the card on `lower` is kept up, as it is in play: H stops once a parent of it is free.
    int dealt = __builtin_ctzll(g.dealtOn[lower]);
    if (Relax(g, s, sets, Bit(lower), 0, 0, PARENTS.of[dealt])) return false;
    if ((Bit(dealt) & KINGS) != 0 && sets.emptyPile) return false;
    const uint64_t bases = sets.reached & sets.laid;
    const uint64_t up = Climbed(g.founded | (sets.reached & ~Bit(lower)));
    const uint64_t faceDown = g.tableau & ~g.faceUp;
    uint64_t on[52];     // of each tableau card, the one dealt on it
    uint64_t above = 0;  // the cards now above `lower`
    for (const Pile& pile : s.tab) {
        for (int i = 1; i < pile.size; ++i) on[pile.cards[i - 1]] = Bit(pile.cards[i]);
        if (pile.size > 0) on[pile.Top()] = 0;
    }
    for (uint64_t card = on[lower]; card != 0; card = on[__builtin_ctzll(card)]) above |= card;
    auto canLand = [&](int card, uint64_t from) {
        return (Bit(card) & KINGS) != 0 ? sets.emptyPile : (PARENTS.of[card] & bases & ~from) != 0;
    };
    uint64_t mustFree = Bit(lower) | (above & faceDown), mustLeave = 0, mustUp = 0, seen = 0;
    while ((mustFree & ~seen) != 0) {
        uint64_t fresh = 0;
        for (uint64_t free = mustFree & ~seen; free != 0; free &= free - 1)
            fresh |= on[__builtin_ctzll(free)];
        seen = mustFree;
        for (fresh &= ~mustLeave; fresh != 0; fresh &= fresh - 1) {
            int card = __builtin_ctzll(fresh);
            mustLeave |= Bit(card);
            if ((sets.gone & Bit(card)) == 0) return true;
            if (canLand(card, g.beneath[card])) continue;
            if ((up & Bit(card)) == 0) return true;
            mustUp |= Bit(card);
            mustFree |= SuitUpTo(card) & g.tableau & ~g.founded;
        }
    }
    uint64_t kept = 0;
    for (uint64_t x = mustUp; x != 0; x &= x - 1) {
        int card = __builtin_ctzll(x);
        if (!canLand(card, 0)) kept |= SuitUpTo(card) & ~g.founded;
    }
    if (kept == 0) return false;
    Setup h = g;
    Sets t = sets;
    uint64_t held = 0, covered = 0;
    for (uint64_t cards = g.tableau & ~up & ~KINGS & ~kept; cards != 0; cards &= cards - 1) {
        int card = __builtin_ctzll(cards);
        uint64_t bit = Bit(card), under = g.beneath[card], base = PARENTS.of[card] & (bases | under) & ~kept;
        bool moved = (above & bit) != 0 || ((PARENTS.of[card] | kept) & under) != 0;
        if (!moved || __builtin_popcountll(base) != 1) continue;
        if ((base & covered) != 0) return true;
        held |= bit;
        covered |= base;
        h.beneath[card] = base;
        h.onFirst = (h.onFirst & ~bit) | ((base & HALF) != 0 ? bit : 0);
        h.onSecond = (h.onSecond & ~bit) | ((base & ~HALF) != 0 ? bit : 0);
    }
    uint64_t tops = 0;  // what may stand on top of the foundations kept up
    for (int suit = 0; suit < 4; ++suit) {
        uint64_t ofSuit = kept & (SUIT << (suit * 13));
        if (ofSuit != 0) tops |= Bit(63 - __builtin_clzll(ofSuit));
    }
    h.founded |= kept;
    h.tableau &= ~kept;
    h.faceUp |= covered;  // turned before, and a run's base could still move
    t.gone = (t.gone | (kept & g.tableau)) & ~held;
    for (uint64_t gone = kept & g.tableau; gone != 0; gone &= gone - 1)
        t.reached |= g.beneath[__builtin_ctzll(gone)];
    t.reached = (t.reached & ~kept & ~covered) | tops;
    t.laid &= ~kept;
    t.emptyPile = t.emptyPile || (t.gone & g.bottoms) != 0;
    return !Relax(h, s, t, 0, 0, 0);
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
    Setup g = SetUp(s, drawCount);
    Sets sets{g.reached, g.tableau, 0, 0, 0, 0, g.emptyPile};
    return !Relax(g, s, sets, 0, g.twins, g.tableau & ~g.faceUp);
}

}  // namespace klondike_solver
