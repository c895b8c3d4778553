// The four suit symbols as vector paths, so they stay crisp at every size.
#pragma once

#include <cairo.h>

namespace artgen {

// Suit numbers as in the card model: 1 spades, 2 hearts, 3 clubs, 4 diamonds.
enum Suit { kSpades = 1, kHearts = 2, kClubs = 3, kDiamonds = 4 };

inline bool IsRed(int suit) {
    return suit % 2 == 0;
}

// Adds the symbol's outline to the current path, centred on (cx, cy), `size` pixels tall.
// `upsideDown` turns it 180 degrees, as pips in the lower half of a card are drawn.
void SuitPath(cairo_t* cr, int suit, double cx, double cy, double size, bool upsideDown = false);

// Width of the symbol relative to its height.
double SuitAspect(int suit);

}  // namespace artgen
