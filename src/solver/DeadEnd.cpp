#include "DeadEnd.h"

namespace klondike_solver {
namespace {

struct Relaxed {
    bool reached[52] = {};  // could be on top of a pile or in the waste at some point
    bool up[52] = {};       // could reach its foundation
    bool gone[52] = {};     // could leave its place in the tableau, freeing the card beneath
    bool laid[52] = {};     // could lie in the tableau, so another card could be laid on it
};

// A pile could be emptied when every card in it could leave.
bool SomePileEmpties(const State& s, const Relaxed& r) {
    for (const Pile& pile : s.tab) {
        bool all = true;
        for (int i = 0; i < pile.size && all; ++i) all = r.gone[pile.cards[i]];
        if (all) return true;
    }
    return false;
}

// Face-down cards come into reach from the top down, each once everything above it could leave.
// A face-up run leaves with its lowest card.
bool Uncover(const State& s, Relaxed& r) {
    bool changed = false;
    for (const Pile& pile : s.tab) {
        if (pile.size > pile.down && !r.gone[pile.cards[pile.down]]) continue;
        for (int i = pile.down - 1; i >= 0; --i) {
            int card = pile.cards[i];
            if (!r.reached[card]) r.reached[card] = changed = true;
            if (!r.gone[card]) break;
        }
    }
    return changed;
}

// Whether `card` could be laid on some reachable card of the other colour one rank up that could lie
// in the tableau, or, for a King, in an emptied pile.
bool HasPlace(int card, const Relaxed& r, bool emptyPile) {
    int rank = RankOf(card);
    if (rank == 13) return emptyPile;
    for (int suit = 0; suit < 4; ++suit) {
        int parent = suit * 13 + rank;
        if ((suit & 1) != ColourOf(card) && r.reached[parent] && r.laid[parent]) return true;
    }
    return false;
}

}  // namespace

bool CannotBeWon(const State& s) {
    Relaxed r;
    for (int suit = 0; suit < 4; ++suit) {
        for (int i = 0; i < s.found[suit]; ++i) r.reached[suit * 13 + i] = r.up[suit * 13 + i] = true;
    }
    // Every talon card counts as reachable: more than the real game allows in draw three, never less.
    for (int i = 0; i < s.talonSize; ++i) r.reached[s.talon[i]] = true;
    for (const Pile& pile : s.tab) {
        for (int i = 0; i < pile.size; ++i) {
            int card = pile.cards[i];
            r.laid[card] = true;
            if (i >= pile.down) r.reached[card] = true;
            if (i > pile.down) r.gone[card] = true;  // moves along with the run's lowest card
        }
    }
    for (bool changed = true; changed;) {
        changed = Uncover(s, r);
        bool emptyPile = SomePileEmpties(s, r);
        for (int card = 0; card < 52; ++card) {
            if (!r.reached[card]) continue;
            if (!r.up[card] && (RankOf(card) == 1 || r.up[card - 1])) r.up[card] = changed = true;
            if (r.gone[card] && r.laid[card]) continue;
            bool place = HasPlace(card, r, emptyPile);
            if (!r.gone[card] && (r.up[card] || place)) r.gone[card] = changed = true;
            if (!r.laid[card] && place) r.laid[card] = changed = true;
        }
    }
    for (bool up : r.up) {
        if (!up) return true;
    }
    return false;
}

}  // namespace klondike_solver
