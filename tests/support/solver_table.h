#pragma once
// Small solver positions written by hand: cards by name (rank "A23456789TJQK", suit "SHCD").
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "solver/Position.h"

namespace solver_test {

inline int CardOf(const std::string& name) {
    int rank = static_cast<int>(std::string("A23456789TJQK").find(name[0])) + 1;
    int suit = static_cast<int>(std::string("SHCD").find(name[1]));
    return suit * 13 + rank - 1;
}

// Tableau piles as card names bottom first, a trailing '-' marking a face-down card, and the stock
// from its next card down; every other card lies on its foundation, so each suit's missing cards
// must all rank above those there.
inline klondike_solver::Piles Table(const std::vector<std::string>& tableau, const std::string& stock = "") {
    klondike_solver::Piles piles;
    bool placed[52] = {};
    auto read = [&](const std::string& text, std::vector<klondike_solver::PlacedCard>& pile) {
        std::istringstream in(text);
        for (std::string name; in >> name;) {
            int card = CardOf(name);
            placed[card] = true;
            pile.push_back({card, name.size() < 3});
        }
    };
    for (size_t k = 0; k < tableau.size(); ++k) read(tableau[k], piles[6 + k]);
    read(stock, piles[0]);
    std::reverse(piles[0].begin(), piles[0].end());  // the next card is the pile's last
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13 && !placed[suit * 13 + rank - 1]; ++rank)
            piles[2 + suit].push_back({suit * 13 + rank - 1, true});
    }
    return piles;
}

}  // namespace solver_test
