/*
 * Builds the outline of a suit symbol in a fixed design box and maps it to the wanted place, size
 * and direction. SuitPath picks the shape and only adds to the current path; the caller sets the
 * colour and then fills or strokes it. The scaled matrix is undone before returning while the
 * points stay where they were put, so a later stroke is not scaled with the symbol.
 */
#include "Suits.h"

#include <cmath>

namespace artgen {

namespace {

// All shapes are drawn in a 100 x 100 box centred on the origin.
void Heart(cairo_t* cr) {
    cairo_move_to(cr, 0, 47);
    cairo_curve_to(cr, -9, 32, -50, 8, -50, -20);
    cairo_curve_to(cr, -50, -40, -36, -50, -24, -50);
    cairo_curve_to(cr, -12, -50, -3, -42, 0, -30);
    cairo_curve_to(cr, 3, -42, 12, -50, 24, -50);
    cairo_curve_to(cr, 36, -50, 50, -40, 50, -20);
    cairo_curve_to(cr, 50, 8, 9, 32, 0, 47);
    cairo_close_path(cr);
}

void Spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -50);
    cairo_curve_to(cr, 9, -34, 48, -14, 48, 10);
    cairo_curve_to(cr, 48, 28, 35, 36, 24, 36);
    cairo_curve_to(cr, 14, 36, 7, 31, 4, 25);
    cairo_curve_to(cr, 6, 38, 11, 45, 20, 50);
    cairo_line_to(cr, -20, 50);
    cairo_curve_to(cr, -11, 45, -6, 38, -4, 25);
    cairo_curve_to(cr, -7, 31, -14, 36, -24, 36);
    cairo_curve_to(cr, -35, 36, -48, 28, -48, 10);
    cairo_curve_to(cr, -48, -14, -9, -34, 0, -50);
    cairo_close_path(cr);
}

void Club(cairo_t* cr) {
    const double r = 21.5;
    // Starting a new sub-path keeps cairo from drawing a line from the last point to the start of
    // the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -27, r, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -26, 10, r, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 26, 10, r, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Fills the gap between the three lobes (same winding, so the union stays solid).
    cairo_move_to(cr, 0, -14);
    cairo_line_to(cr, 14, 8);
    cairo_line_to(cr, 0, 16);
    cairo_line_to(cr, -14, 8);
    cairo_close_path(cr);
    cairo_move_to(cr, -4, 8);
    cairo_curve_to(cr, -5, 30, -10, 44, -20, 50);
    cairo_line_to(cr, 20, 50);
    cairo_curve_to(cr, 10, 44, 5, 30, 4, 8);
    cairo_close_path(cr);
}

void Diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -50);
    cairo_curve_to(cr, 9, -33, 22, -15, 38, 0);
    cairo_curve_to(cr, 22, 15, 9, 33, 0, 50);
    cairo_curve_to(cr, -9, 33, -22, 15, -38, 0);
    cairo_curve_to(cr, -22, -15, -9, -33, 0, -50);
    cairo_close_path(cr);
}

}  // namespace

double SuitAspect(int suit) {
    // The diamond reaches 38 units to either side of its centre, hence 76 / 100.
    return suit == kDiamonds ? 0.76 : (suit == kClubs ? 0.96 : 1.0);
}

void SuitPath(cairo_t* cr, int suit, double cx, double cy, double size, bool upsideDown) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // With size 50 the coordinates are halved, so a tip at y = -50 lands 25 pixels above cy.
    cairo_scale(cr, size / 100.0, size / 100.0);
    if (upsideDown) cairo_rotate(cr, M_PI);
    switch (suit) {
        case kSpades:
            Spade(cr);
            break;
        case kHearts:
            Heart(cr);
            break;
        case kClubs:
            Club(cr);
            break;
        // Any number other than 1 to 3 draws a diamond.
        default:
            Diamond(cr);
            break;
    }
    cairo_restore(cr);
}

}  // namespace artgen
