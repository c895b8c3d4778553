#include "DeadEnd.h"

namespace klondike_solver {
namespace {

struct Relaxed {
    bool reached[52] = {};  // could be free: a tableau top, in the talon or on a foundation
    bool up[52] = {};       // could reach its foundation
    bool gone[52] = {};     // could leave its place in the tableau, freeing the card beneath
    bool laid[52] = {};     // could lie in the tableau, so another card could be laid on it
    bool emptyPile = false;
};

// Whether `card` could be laid on some free card of the other colour one rank up that could lie in
// the tableau, other than `beneath`, the card it lies on now; for a King, in an emptied pile.
bool HasPlace(int card, const Relaxed& r, int beneath) {
    int rank = RankOf(card);
    if (rank == 13) return r.emptyPile;
    for (int suit = 0; suit < 4; ++suit) {
        int parent = suit * 13 + rank;
        if ((suit & 1) != ColourOf(card) && parent != beneath && r.reached[parent] && r.laid[parent])
            return true;
    }
    return false;
}

}  // namespace

// Until a tableau card first becomes free, the card on it is the one dealt on it: nothing can be laid
// on a card that is not a top. So a card becomes free only once the card above it leaves, which it
// does by going up (when free itself) or, as the lowest card of the cards moved, onto another free
// card or into an emptied pile; a pile first empties when its bottom card leaves. A card in a face-up
// run does not free the card beneath by moving along with it: it has to leave it.
bool CannotBeWon(const State& s) {
    Relaxed r;
    for (int suit = 0; suit < 4; ++suit) {
        for (int i = 0; i < s.found[suit]; ++i) r.reached[suit * 13 + i] = r.up[suit * 13 + i] = true;
    }
    // Every talon card counts as free: more than the real game allows in draw three, never less.
    for (int i = 0; i < s.talonSize; ++i) r.reached[s.talon[i]] = true;
    for (const Pile& pile : s.tab) {
        for (int i = 0; i < pile.size; ++i) r.laid[pile.cards[i]] = true;
        if (pile.size > 0) r.reached[pile.Top()] = true;
        if (pile.size == 0) r.emptyPile = true;
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (const Pile& pile : s.tab) {
            if (pile.size > 0 && r.gone[pile.cards[0]]) r.emptyPile = true;
        }
        for (const Pile& pile : s.tab) {
            for (int i = pile.size - 1; i >= 0; --i) {
                int card = pile.cards[i];
                if (!r.reached[card] && i + 1 < pile.size && r.gone[pile.cards[i + 1]])
                    r.reached[card] = changed = true;
                if (r.reached[card] && !r.up[card] && (RankOf(card) == 1 || r.up[card - 1]))
                    r.up[card] = changed = true;
                if (r.gone[card]) continue;
                bool movable = i >= pile.down || r.reached[card];
                if (r.up[card] || (movable && HasPlace(card, r, i > 0 ? pile.cards[i - 1] : -1)))
                    r.gone[card] = changed = true;
            }
        }
        // Talon and foundation cards: free already, they go up in order or down onto a free card.
        for (int card = 0; card < 52; ++card) {
            if (!r.reached[card]) continue;
            if (!r.up[card] && (RankOf(card) == 1 || r.up[card - 1])) r.up[card] = changed = true;
            if (!r.laid[card] && HasPlace(card, r, -1)) r.laid[card] = changed = true;
        }
    }
    for (bool up : r.up) {
        if (!up) return true;
    }
    return false;
}

}  // namespace klondike_solver
