/*
 * Lays out a deal as the solver's starting state, ready for its first move.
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
    // Filled backwards: deal[51], the stock's top card, becomes talon[0].
    for (int j = 0; j < TALON; ++j) s.talon[j] = static_cast<uint8_t>(deal[51 - j]);
    s.talonSize = TALON;
    s.talonMask = (1u << TALON) - 1;
    return s;
}

}  // namespace klondike_solver
