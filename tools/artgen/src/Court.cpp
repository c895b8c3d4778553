// Court figures: a bust drawn in the upper half of the frame and repeated turned half round below,
// like printed cards. Units: the figure is designed in a 100-wide box whose upper half is 70 tall.
#include <algorithm>
#include <cmath>

#include "Faces.h"
#include "Suits.h"

namespace artgen {

namespace {

// Colours and switches resolved for one suit, built once per DrawCourt call and used for both
// halves. MakePalette fills it by position, so the order of the fields here must match its
// initialiser. An outline of zero makes Paint fill shapes without an edge.
struct Palette {
    Rgb robe, robe2, trim, skin, hair, line, ink;
    double outline;
    bool hatch, geometric;
};

// The suit number indexes the robe and suitColor tables directly, with no range check, so callers
// must pass a valid one.
Palette MakePalette(const FaceDesign& d, int suit) {
    const CourtStyle& s = d.court;
    Palette p{s.robe[suit], s.robe2,           s.trim,    s.skin,  s.hair,
              s.line,       d.suitColor[suit], s.outline, s.hatch, s.geometric};
    // A mono style derives robe, robe2, trim, skin and hair from the suit colour alone; line, ink
    // and outline stay as the style set them. The reference c points into the design, not into p,
    // so overwriting p.robe first does not disturb the shades computed after it.
    if (s.mono) {
        const Rgb& c = d.suitColor[suit];
        p.robe = c;
        p.robe2 = Lighter(c, 0.55);
        p.trim = Lighter(c, 0.3);
        p.skin = Lighter(c, 0.88);
        p.hair = Darker(c, 0.25);
    }
    return p;
}

// Fills the current path and, if the style has outlines, strokes its edge on top. The path is
// consumed either way, so a caller that needs the shape again must copy it first. Source colour
// and, with an outline, line width are left changed, which is why callers set their own before
// each later stroke.
void Paint(cairo_t* cr, const Palette& p, const Rgb& fill) {
    SetColor(cr, fill);
    if (p.outline > 0) {
        // The plain fill would clear the path and leave the stroke below with nothing to draw.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, p.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, p.line);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// Diagonal engraving lines over the current path (consumed).
void Hatch(cairo_t* cr, const Palette& p, double alpha) {
    cairo_save(cr);
    // Clipping consumes the path, which leaves it empty for the engraving lines. The surrounding
    // save and restore keep the clip, width and colour from leaking into later shapes.
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.5);
    SetColor(cr, p.line, alpha);
    // Each line runs 80 across and 80 down, so the hatching slants at 45 degrees, with a line
    // every 3 units.
    for (double x = -120; x < 120; x += 3) {
        cairo_move_to(cr, x, -80);
        cairo_line_to(cr, x + 80, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A band of trim ornaments along a vertical centre panel; the motif depends on the suit.
void PanelOrnaments(cairo_t* cr, const Palette& p, int suit, double top, double bottom, double halfWidth) {
    SetColor(cr, p.trim);
    // Rows are 6.5 apart and stop short of the bottom edge. The king's panel from -28 to 0 gets
    // rows at -24, -17.5, -11 and -4.5. The loop runs only if bottom is more than 5 below top, so
    // the division in the next line never meets a zero height.
    for (double y = top + 4; y < bottom - 1; y += 6.5) {
        // The motif widens with the panel, from 55% of halfWidth at the top to 100% at the bottom.
        // For the king's first row this is 14 * (0.55 + 0.45 * 4 / 28), about 8.6.
        double w = halfWidth * (0.55 + 0.45 * (y - top) / (bottom - top));
        switch (suit) {
            case kSpades:  // diamonds
                cairo_move_to(cr, 0, y - 2.6);
                cairo_line_to(cr, w * 0.45, y);
                cairo_line_to(cr, 0, y + 2.6);
                cairo_line_to(cr, -w * 0.45, y);
                cairo_close_path(cr);
                break;
            case kHearts:  // dots
                // Without a new sub-path cairo would join the end of the previous shape to the
                // start of this arc with a straight line. The same call precedes the other arcs
                // that share a path.
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, y, 1.9, 0, 2 * M_PI);
                cairo_new_sub_path(cr);
                cairo_arc(cr, -w * 0.5, y + 3, 1.0, 0, 2 * M_PI);
                cairo_new_sub_path(cr);
                cairo_arc(cr, w * 0.5, y + 3, 1.0, 0, 2 * M_PI);
                break;
            case kClubs:  // chevrons
                cairo_move_to(cr, -w * 0.6, y - 1.5);
                cairo_line_to(cr, 0, y + 1.8);
                cairo_line_to(cr, w * 0.6, y - 1.5);
                cairo_line_to(cr, w * 0.6, y + 0.3);
                cairo_line_to(cr, 0, y + 3.6);
                cairo_line_to(cr, -w * 0.6, y + 0.3);
                cairo_close_path(cr);
                break;
            // Takes diamonds and any other value. The two bars of a cross overlap, but they run in
            // the same direction, so the default winding rule fills the middle as well.
            default:  // small crosses
                cairo_rectangle(cr, -0.9, y - 2.6, 1.8, 5.2);
                cairo_rectangle(cr, -2.6, y - 0.9, 5.2, 1.8);
                break;
        }
    }
    // All rows were gathered into one path, so the whole band is filled in a single call.
    cairo_fill(cr);
}

// Draws the clothing from the shoulders down to y = 0, the line where the two halves meet; y grows
// downwards, so everything above that line is negative. The layers build up in order: body, woven
// motif or plain fill, hatching, sleeves, then the parts that depend on rank. Each covers what
// lies below it, so moving one changes what stays visible.
void Robe(cairo_t* cr, const Palette& p, int suit, int rank) {
    double sh = -28;  // shoulder line
    // Body silhouette: shoulders that run out to the frame's sides, so wide frames stay filled.
    cairo_move_to(cr, -75, 0);
    cairo_line_to(cr, -75, sh + 9);
    // Geometric styles replace the shoulder curves with straight segments. The sleeves below
    // repeat the same points, so a change to the shoulder here must be made there too, or the
    // sleeve will no longer follow the body.
    if (p.geometric) {
        cairo_line_to(cr, -48, sh + 7);
        cairo_line_to(cr, -34, sh);
    } else {
        cairo_curve_to(cr, -60, sh + 9, -48, sh + 5, -34, sh);
    }
    cairo_line_to(cr, -10, sh - 3);
    cairo_line_to(cr, 10, sh - 3);
    cairo_line_to(cr, 34, sh);
    if (p.geometric) {
        cairo_line_to(cr, 48, sh + 7);
    } else {
        cairo_curve_to(cr, 48, sh + 5, 60, sh + 9, 75, sh + 9);
    }
    cairo_line_to(cr, 75, sh + 9);
    cairo_line_to(cr, 75, 0);
    cairo_close_path(cr);
    if (!p.geometric) {
        // Brocade: a small four-petal motif woven into the robe, clipped to it.
        cairo_path_t* robe = cairo_copy_path(cr);
        // Paint consumes the outline, so the copy taken above is what later clips the motif to the
        // robe. The copy belongs to this function and is destroyed at the end of the branch.
        Paint(cr, p, p.robe);
        cairo_save(cr);
        cairo_append_path(cr, robe);
        cairo_clip(cr);
        SetColor(cr, Lighter(p.robe, 0.35), 0.55);
        for (int row = 0; row < 6; ++row) {
            for (int col = -8; col <= 8; ++col) {
                // Odd rows shift by 4, half the column spacing, so the motifs are staggered like
                // bricks. The grid deliberately overshoots the robe, as the clip trims it: the
                // last row lies at -28 + 3 + 30 = 5, below the dividing line.
                double cx = col * 8 + (row % 2 ? 4 : 0), cy = sh + 3 + row * 6;
                for (int k = 0; k < 4; ++k) {
                    // The four petals sit a quarter turn apart, 1.3 from the motif's centre.
                    double a = k * M_PI / 2;
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, cx + 1.3 * std::cos(a), cy + 1.3 * std::sin(a), 0.9, 0, 2 * M_PI);
                }
            }
        }
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_path_destroy(robe);
    } else {
        Paint(cr, p, p.robe);
    }
    if (p.hatch) {
        // The rectangle covers the whole body, but the sleeves are painted afterwards, so the
        // hatching is covered wherever they lie.
        cairo_rectangle(cr, -75, sh - 3, 150, 32);
        Hatch(cr, p, 0.35);
    }

    // Sleeves: the outer part of each shoulder in the second tone, with a trim edge and a cuff band.
    for (int side = -1; side <= 1; side += 2) {
        // Multiplying each x by side mirrors the sleeve, so one set of numbers serves both arms.
        cairo_move_to(cr, side * 75, 0);
        cairo_line_to(cr, side * 75, sh + 9);
        if (p.geometric) {
            cairo_line_to(cr, side * 48, sh + 7);
            cairo_line_to(cr, side * 34, sh);
        } else {
            cairo_curve_to(cr, side * 60, sh + 9, side * 48, sh + 5, side * 34, sh);
        }
        cairo_curve_to(cr, side * 30, sh + 8, side * 30, -8, side * 31, 0);
        cairo_close_path(cr);
        Paint(cr, p, p.robe2);
        SetColor(cr, p.trim);
        // This has to follow Paint, which may have set the line width to the outline's. The stroke
        // repeats the sleeve's inner curve exactly, so the trim lies on its edge.
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, side * 34, sh);
        cairo_curve_to(cr, side * 30, sh + 8, side * 30, -8, side * 31, 0);
        cairo_stroke(cr);
        // Folds in the sleeve.
        cairo_set_line_width(cr, 0.7);
        SetColor(cr, Darker(p.robe2, 0.25));
        for (int k = 1; k <= 3; ++k) {
            // The folds start at 43, 52 and 61 units from the centre. Each begins slightly lower
            // than the one before, following the slope of the shoulder.
            double x = side * (34 + k * 9);
            cairo_move_to(cr, x, sh + 6 + k * 0.6);
            cairo_curve_to(cr, x - side * 2, sh + 14, x + side * 1, -8, x - side * 1, 0);
        }
        cairo_stroke(cr);
    }

    if (rank == 13) {
        // King: central panel with ornaments and an ermine collar over the shoulders.
        cairo_move_to(cr, -9, sh - 2);
        // The panel reaches 2 units above the shoulder line, and the collar painted after it
        // covers its top edge.
        cairo_line_to(cr, 9, sh - 2);
        cairo_line_to(cr, 15, 0);
        cairo_line_to(cr, -15, 0);
        cairo_close_path(cr);
        Paint(cr, p, p.robe2);
        PanelOrnaments(cr, p, suit, sh, 0, 14);
        cairo_move_to(cr, -30, sh + 2);
        cairo_curve_to(cr, -20, sh - 6, 20, sh - 6, 30, sh + 2);
        cairo_curve_to(cr, 20, sh + 9, -20, sh + 9, -30, sh + 2);
        cairo_close_path(cr);
        Paint(cr, p, Hex(0xFBFAF5));
        SetColor(cr, p.line);
        for (int i = -3; i <= 3; ++i) {
            // Seven marks sit 7 units apart, from -21 to 21. The outer ones are raised by up to
            // 0.9, which gives the row a slight curve.
            cairo_rectangle(cr, i * 7.0 - 0.8, sh + 1 - 0.3 * std::abs(i), 1.6, 2.6);
        }
        cairo_fill(cr);
    } else if (rank == 12) {
        // Queen: square neckline with trim and a bead necklace.
        cairo_move_to(cr, -14, sh - 2);
        cairo_line_to(cr, 14, sh - 2);
        cairo_line_to(cr, 10, sh + 9);
        cairo_line_to(cr, -10, sh + 9);
        cairo_close_path(cr);
        Paint(cr, p, p.skin);
        // The panel starts at the neckline's lower edge, and the ornaments below begin at the same
        // height. From -19 to 0 there is room for three rows, at -15, -8.5 and -2.
        cairo_move_to(cr, -10, sh + 9);
        cairo_line_to(cr, 10, sh + 9);
        cairo_line_to(cr, 13, 0);
        cairo_line_to(cr, -13, 0);
        cairo_close_path(cr);
        Paint(cr, p, p.robe2);
        PanelOrnaments(cr, p, suit, sh + 9, 0, 11);
        SetColor(cr, p.trim);
        for (int i = -4; i <= 4; ++i) {
            // The divisor must be a double, since integer division would put the seven inner beads
            // on one spot. The value runs from -1 to 1 and the parabola hangs the string: the ends
            // lie at y = -26 and the middle bead at -21.5.
            double a = i / 4.0;
            cairo_new_sub_path(cr);
            cairo_arc(cr, a * 10, sh + 2 + 4.5 * (1 - a * a), 1.3, 0, 2 * M_PI);
        }
        cairo_fill(cr);
        // The trim colour set for the beads is still the current source, so only the width is
        // needed here. The stroke is left open at the top, where the neck enters.
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, -14, sh - 2);
        cairo_line_to(cr, -10, sh + 9);
        cairo_line_to(cr, 10, sh + 9);
        cairo_line_to(cr, 14, sh - 2);
        cairo_stroke(cr);
    } else {
        // Jack: striped tunic and a pointed collar.
        cairo_save(cr);
        // The stripes are drawn slightly too wide and cut by this clip, which leaves clean ends at
        // 28 units on each side. The clip is released before the collar, because the collar rises
        // above the shoulder line where the clip begins.
        cairo_move_to(cr, -28, sh);
        cairo_line_to(cr, 28, sh);
        cairo_line_to(cr, 28, 0);
        cairo_line_to(cr, -28, 0);
        cairo_close_path(cr);
        cairo_clip(cr);
        SetColor(cr, p.robe2);
        // The stripes start at -24, -18, -12 and -6.
        for (double y = sh + 4; y < 0; y += 6) cairo_rectangle(cr, -30, y, 60, 2.6);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_move_to(cr, -16, sh - 3);
        cairo_line_to(cr, 0, sh + 8);
        cairo_line_to(cr, 16, sh - 3);
        cairo_line_to(cr, 8, sh - 3);
        cairo_line_to(cr, 0, sh + 2);
        cairo_line_to(cr, -8, sh - 3);
        cairo_close_path(cr);
        Paint(cr, p, p.trim);
        SetColor(cr, p.trim);
        for (int i = 0; i < 3; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, sh + 12 + i * 6, 1.4, 0, 2 * M_PI);
        }
        cairo_fill(cr);
    }
}

// The head's ellipse in design units: its centre and its two radii. Features, hair and headgear
// are placed as fractions of these, so they follow the head's scale. They measure x from 0 and not
// from cx, so cx has to stay 0 for them to line up with the ellipse.
struct Head {
    double cx, cy, rx, ry;
};

void Face(cairo_t* cr, const Palette& p, const Head& h, int rank) {
    // Neck.
    cairo_rectangle(cr, -h.rx * 0.45, h.cy + h.ry * 0.6, h.rx * 0.9, -28 - (h.cy + h.ry * 0.6) + 1);
    // The neck is painted before the head, which hides its upper end. Its height is computed so
    // that it ends at y = -27 for every head size: with a centre at -46 and a vertical radius of
    // 13 it runs from -38.2 down for 11.2 units.
    Paint(cr, p, Darker(p.skin, 0.06));
    // Head.
    cairo_save(cr);
    cairo_translate(cr, h.cx, h.cy);
    // A unit circle under this scale becomes the ellipse. The transform is undone before Paint,
    // since cairo keeps the path's shape but would otherwise stretch the outline's width with it.
    cairo_scale(cr, h.rx, h.ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Paint(cr, p, p.skin);

    double ex = h.rx * 0.42, ey = h.cy - h.ry * 0.08;
    Rgb eye = Hex(0x2A1E18);
    // The eyebrows use this source too, as nothing in the loop changes the colour.
    SetColor(cr, eye);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * ex, ey);
        cairo_scale(cr, 1.5, 1.0);
        cairo_arc(cr, 0, 0, 1.2, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        // Eyebrow.
        cairo_set_line_width(cr, 0.9);
        cairo_move_to(cr, side * (ex - 2.6), ey - 3.4);
        cairo_curve_to(cr, side * (ex - 1), ey - 4.6, side * (ex + 1.5), ey - 4.4, side * (ex + 2.8),
                       ey - 3.2);
        cairo_stroke(cr);
    }
    // Nose.
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, Darker(p.skin, 0.35));
    cairo_move_to(cr, 0.3, ey - 0.5);
    cairo_curve_to(cr, -0.5, ey + 3, -1.6, ey + 4.6, 0.2, ey + 5.2);
    cairo_stroke(cr);
    // Cheeks.
    SetColor(cr, Hex(0xE8827A, 0.35));
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, side * h.rx * 0.55, ey + h.ry * 0.38, h.rx * 0.18, 0, 2 * M_PI);
    }
    cairo_fill(cr);
    // Mouth.
    double my = h.cy + h.ry * 0.5;
    SetColor(cr, Hex(0xB5323A));
    cairo_move_to(cr, -2.6, my - 0.4);
    // Two curves between the same corners, the upper one flatter, enclose a thin crescent that is
    // filled and not stroked.
    cairo_curve_to(cr, -1, my + 1.4, 1, my + 1.4, 2.6, my - 0.4);
    cairo_curve_to(cr, 1, my + 0.2, -1, my + 0.2, -2.6, my - 0.4);
    cairo_fill(cr);
    (void)rank;
}

// HalfFigure calls this twice: with behind set before the robe and face, and without it once the
// face is done. Only the queen has hair in the first pass; in the second, each rank gets its own
// shape over the face.
void Hair(cairo_t* cr, const Palette& p, const Head& h, int rank, bool behind) {
    if (rank == 12 && behind) {
        // Long hair falling to the shoulders.
        cairo_move_to(cr, -h.rx * 1.05, h.cy - h.ry * 0.4);
        // The mass ends at -22, below the shoulder line at -28. The robe is painted later and
        // covers the lower ends, so the hair seems to fall behind the shoulders.
        cairo_curve_to(cr, -h.rx * 1.7, h.cy + h.ry * 0.6, -h.rx * 1.9, -28, -h.rx * 2.1, -22);
        cairo_line_to(cr, h.rx * 2.1, -22);
        cairo_curve_to(cr, h.rx * 1.9, -28, h.rx * 1.7, h.cy + h.ry * 0.6, h.rx * 1.05, h.cy - h.ry * 0.4);
        cairo_curve_to(cr, h.rx * 0.9, h.cy - h.ry * 1.3, -h.rx * 0.9, h.cy - h.ry * 1.3, -h.rx * 1.05,
                       h.cy - h.ry * 0.4);
        cairo_close_path(cr);
        Paint(cr, p, p.hair);
        return;
    }
    if (behind) return;
    if (rank == 13) {
        // Beard and moustache.
        double top = h.cy + h.ry * 0.18;
        cairo_move_to(cr, -h.rx * 0.98, h.cy - h.ry * 0.1);
        // The outer edge dips to 1.7 radii below the head's centre, about -24 for a normal head,
        // so the beard hangs over the collar. The path then returns along a higher curve, which
        // leaves the middle of the face open.
        cairo_curve_to(cr, -h.rx * 1.0, h.cy + h.ry * 1.1, -h.rx * 0.4, h.cy + h.ry * 1.55, 0,
                       h.cy + h.ry * 1.7);
        cairo_curve_to(cr, h.rx * 0.4, h.cy + h.ry * 1.55, h.rx * 1.0, h.cy + h.ry * 1.1, h.rx * 0.98,
                       h.cy - h.ry * 0.1);
        cairo_curve_to(cr, h.rx * 0.7, top + 1, h.rx * 0.4, top + h.ry * 0.55, 0, top + h.ry * 0.55);
        cairo_curve_to(cr, -h.rx * 0.4, top + h.ry * 0.55, -h.rx * 0.7, top + 1, -h.rx * 0.98,
                       h.cy - h.ry * 0.1);
        cairo_close_path(cr);
        Paint(cr, p, p.hair);
        double my = h.cy + h.ry * 0.38;
        cairo_move_to(cr, 0, my - 1.2);
        cairo_curve_to(cr, -3, my - 2.4, -6, my - 0.5, -7.2, my + 1.6);
        cairo_curve_to(cr, -5, my + 0.6, -2.5, my + 0.6, 0, my + 0.6);
        cairo_curve_to(cr, 2.5, my + 0.6, 5, my + 0.6, 7.2, my + 1.6);
        cairo_curve_to(cr, 6, my - 0.5, 3, my - 2.4, 0, my - 1.2);
        cairo_close_path(cr);
        Paint(cr, p, Darker(p.hair, 0.15));
        // Redraw the mouth over the beard.
        SetColor(cr, Hex(0xB5323A));
        cairo_move_to(cr, -2.2, h.cy + h.ry * 0.62);
        cairo_curve_to(cr, -1, h.cy + h.ry * 0.75, 1, h.cy + h.ry * 0.75, 2.2, h.cy + h.ry * 0.62);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    } else if (rank == 12) {
        // Fringe parted in the middle.
        cairo_move_to(cr, -h.rx * 1.02, h.cy - h.ry * 0.05);
        // The first curve passes over the top of the head, and the next two come back from the
        // temples to a raised point at the centre, which forms the parting.
        cairo_curve_to(cr, -h.rx * 1.1, h.cy - h.ry * 1.2, h.rx * 1.1, h.cy - h.ry * 1.2, h.rx * 1.02,
                       h.cy - h.ry * 0.05);
        cairo_curve_to(cr, h.rx * 0.8, h.cy - h.ry * 0.6, h.rx * 0.3, h.cy - h.ry * 0.7, 0,
                       h.cy - h.ry * 0.85);
        cairo_curve_to(cr, -h.rx * 0.3, h.cy - h.ry * 0.7, -h.rx * 0.8, h.cy - h.ry * 0.6, -h.rx * 1.02,
                       h.cy - h.ry * 0.05);
        cairo_close_path(cr);
        Paint(cr, p, p.hair);
    } else {
        // Jack: curls at the sides under the cap.
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 3; ++i) {
                cairo_new_sub_path(cr);
                // Neighbouring curls overlap. They are painted as one path, so the outline is
                // stroked after the whole fill and each circle's edge stays visible.
                cairo_arc(cr, side * h.rx * 1.0, h.cy - h.ry * 0.35 + i * h.ry * 0.42, h.rx * 0.32, 0,
                          2 * M_PI);
            }
        }
        Paint(cr, p, p.hair);
    }
}

// Headgear is drawn after the front hair and hides its top. Its width is 1.15 times the head's
// radius, and rank values other than 13 and 12 get the jack's cap, just as they get the jack's
// clothes in Robe.
void Crown(cairo_t* cr, const Palette& p, const Head& h, int rank, int suit) {
    double base = h.cy - h.ry * 0.62;  // the crown sits low on the forehead
    double w = h.rx * 1.15;
    if (rank == 13) {
        double top = base - 17;
        cairo_move_to(cr, -w, base);
        cairo_line_to(cr, -w * 1.08, top + 4);
        if (p.geometric) {
            // Each pass adds one valley and the point to its right, 0.54 of w apart. The leftmost
            // point was already placed before the loop; the pass with i equal to 1 ends at x = 0,
            // so the middle point is the one raised to top.
            for (int i = 0; i < 4; ++i) {
                double x0 = -w * 1.08 + i * w * 0.54;
                cairo_line_to(cr, x0 + w * 0.27, top + 10);
                cairo_line_to(cr, x0 + w * 0.54, top + (i == 1 ? 0 : 4));
            }
        } else {
            cairo_curve_to(cr, -w * 0.8, top + 9, -w * 0.6, top + 10, -w * 0.54, top + 2);
            cairo_curve_to(cr, -w * 0.35, top + 9, -w * 0.15, top + 9, 0, top - 2);
            cairo_curve_to(cr, w * 0.15, top + 9, w * 0.35, top + 9, w * 0.54, top + 2);
            cairo_curve_to(cr, w * 0.6, top + 10, w * 0.8, top + 9, w * 1.08, top + 4);
        }
        cairo_line_to(cr, w, base);
        cairo_close_path(cr);
        Paint(cr, p, p.trim);
        // Band with jewels, balls on the points.
        cairo_rectangle(cr, -w, base - 4.5, 2 * w, 4.5);
        Paint(cr, p, Darker(p.trim, 0.15));
        SetColor(cr, p.robe);
        for (int i = -1; i <= 1; ++i) {
            cairo_new_sub_path(cr);
            // Half the band's height of 4.5 is 2.25, which centres the jewels in it.
            cairo_arc(cr, i * w * 0.6, base - 2.25, 1.5, 0, 2 * M_PI);
        }
        cairo_fill(cr);
        for (double x : {-w * 1.08, -w * 0.54, 0.0, w * 0.54, w * 1.08}) {
            // These heights repeat the points of the curved outline: the middle at top - 2, the
            // inner pair at top + 2 and the outer pair at top + 4. Only the outer pair lies
            // further out than w, which is how it is told apart.
            double y = (x == 0.0) ? top - 2 : (std::abs(x) > w ? top + 4 : top + 2);
            if (p.geometric) y = top + ((std::abs(x - (-w * 0.54)) < 0.1) ? 0 : 4);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y - 1.2, 1.7, 0, 2 * M_PI);
        }
        Paint(cr, p, Lighter(p.trim, 0.3));
        // The suit on the crown's front.
        SuitPath(cr, suit, 0, top + 8, 6);
        SetColor(cr, p.robe);
        cairo_fill(cr);
    } else if (rank == 12) {
        // Tiara of three rounded arches and a veil behind.
        double top = base - 11;
        cairo_move_to(cr, -w * 0.95, base);
        cairo_curve_to(cr, -w * 0.95, top + 3, -w * 0.55, top + 3, -w * 0.45, top + 5);
        cairo_curve_to(cr, -w * 0.4, top - 2, w * 0.4, top - 2, w * 0.45, top + 5);
        cairo_curve_to(cr, w * 0.55, top + 3, w * 0.95, top + 3, w * 0.95, base);
        cairo_close_path(cr);
        Paint(cr, p, p.trim);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, top + 3.5, 2.2, 0, 2 * M_PI);
        Paint(cr, p, p.robe);
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, side * w * 0.68, top + 6.5, 1.3, 0, 2 * M_PI);
        }
        Paint(cr, p, Lighter(p.trim, 0.4));
    } else {
        // Jack: a soft cap with a brim and a feather.
        double top = base - 12;
        cairo_move_to(cr, -w * 1.2, base + 1);
        // The control points are uneven, so the cap bulges to the left, away from the feather.
        cairo_curve_to(cr, -w * 1.2, top - 2, w * 0.9, top - 4, w * 1.2, base + 1);
        cairo_close_path(cr);
        Paint(cr, p, p.robe);
        cairo_move_to(cr, -w * 1.3, base + 1.5);
        cairo_curve_to(cr, -w * 0.4, base - 2.5, w * 0.4, base - 2.5, w * 1.3, base + 1.5);
        cairo_curve_to(cr, w * 0.4, base + 0.5, -w * 0.4, base + 0.5, -w * 1.3, base + 1.5);
        cairo_close_path(cr);
        Paint(cr, p, p.trim);
        // Feather sweeping back.
        cairo_move_to(cr, w * 0.5, top + 3);
        // The tip lies at 2.9 times w, about 37 units out for a head scale of 1. DrawCourt's scale
        // leaves at least 40 units visible on each side.
        cairo_curve_to(cr, w * 1.5, top - 8, w * 2.6, top - 4, w * 2.9, top + 6);
        cairo_curve_to(cr, w * 2.2, top + 1, w * 1.4, top, w * 0.6, top + 6);
        cairo_close_path(cr);
        Paint(cr, p, p.robe2);
        // The quill uses its own width and a translucent line colour, so it appears even in styles
        // without outlines.
        cairo_set_line_width(cr, 0.6);
        SetColor(cr, p.line, 0.6);
        cairo_move_to(cr, w * 0.6, top + 4.5);
        cairo_curve_to(cr, w * 1.4, top - 3, w * 2.2, top - 2, w * 2.9, top + 6);
        cairo_stroke(cr);
    }
}

// What each figure holds: the king a sword, the queen a flower, the jack a halberd.
// Variations by suit so the four kings, queens and jacks each hold something of their own.
void Scepter(cairo_t* cr, const Palette& p, double x, double top, bool orb) {
    // The height cancels top out, so the shaft ends at y = -8 however tall the scepter is. With
    // top at -66 it starts at -60 and is 52 long. The hand painted by Item at y = -12 then covers
    // the lower end.
    cairo_rectangle(cr, x - 1.4, top + 6, 2.8, -top - 14);
    Paint(cr, p, Darker(p.trim, 0.1));
    if (orb) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, top + 3, 4.2, 0, 2 * M_PI);
        Paint(cr, p, p.trim);
        cairo_rectangle(cr, x - 0.7, top - 5, 1.4, 5);
        cairo_rectangle(cr, x - 2.6, top - 3.4, 5.2, 1.4);
        Paint(cr, p, p.trim);
    } else {
        // Fleur-de-lis top.
        cairo_move_to(cr, x, top - 4);
        cairo_curve_to(cr, x + 3, top, x + 2, top + 4, x, top + 6);
        cairo_curve_to(cr, x - 2, top + 4, x - 3, top, x, top - 4);
        cairo_close_path(cr);
        for (int side = -1; side <= 1; side += 2) {
            // The side petals join the centre petal in one path, so a single Paint fills all three
            // before outlining them.
            cairo_move_to(cr, x, top + 5);
            cairo_curve_to(cr, x + side * 6, top + 4, x + side * 6, top - 1, x + side * 4, top - 1);
            cairo_curve_to(cr, x + side * 4, top + 2, x + side * 2, top + 4, x, top + 6);
            cairo_close_path(cr);
        }
        Paint(cr, p, p.trim);
    }
}

// The shaft runs from -70 to -10, where the hand drawn by Item hides its end.
void Axe(cairo_t* cr, const Palette& p, double x) {
    cairo_rectangle(cr, x - 1.4, -70, 2.8, 60);
    Paint(cr, p, Hex(0x8A5A2B));
    cairo_move_to(cr, x + 1, -68);
    cairo_curve_to(cr, x + 9, -72, x + 11, -58, x + 9, -50);
    cairo_curve_to(cr, x + 6, -54, x + 3, -56, x + 1, -55);
    cairo_close_path(cr);
    Paint(cr, p, Hex(0xC9CFD8));
}

void Leaf(cairo_t* cr, const Palette& p, double x, double y) {
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0x3F7A3A));
    cairo_move_to(cr, x, -10);
    cairo_curve_to(cr, x - 1, -20, x + 1, -30, x, y);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        // Leaves alternate left, right, left down the stem. With y at -46 they attach at -42, -35
        // and -28.
        double ly = y + 4 + k * 7, side = k % 2 ? 1 : -1;
        cairo_move_to(cr, x, ly);
        cairo_curve_to(cr, x + side * 4, ly - 6, x + side * 9, ly - 5, x + side * 10, ly - 2);
        cairo_curve_to(cr, x + side * 7, ly + 1, x + side * 3, ly + 1, x, ly);
        cairo_close_path(cr);
        Paint(cr, p, Hex(0x4E9A45));
    }
}

// Called twice per figure: first with front false, before the robe, then with front true, after
// everything else. Parts drawn in the first pass disappear behind the shoulder, while the second
// adds the hand that grips them. The special cases come first and return in both passes, so the
// usual item for that rank is not drawn as well.
void Item(cairo_t* cr, const Palette& p, int rank, int suit, bool front) {
    if (rank == 13 && suit == kClubs) {
        if (!front) Scepter(cr, p, 34, -66, true);
        if (front) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 34, -12, 4.2, 0, 2 * M_PI);
            Paint(cr, p, p.skin);
        }
        return;
    }
    if (rank == 13 && suit == kDiamonds) {
        if (!front) Axe(cr, p, 29);
        if (front) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 29, -12, 4.2, 0, 2 * M_PI);
            Paint(cr, p, p.skin);
        }
        return;
    }
    if (rank == 12 && suit == kSpades) {
        if (front) {
            Scepter(cr, p, -27, -58, false);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -27, -12, 4.0, 0, 2 * M_PI);
            Paint(cr, p, p.skin);
        }
        return;
    }
    // The return also has to cover the pass with front false, or the halberd further down would be
    // drawn behind this jack.
    if (rank == 11 && suit == kHearts) {
        if (front) {
            Leaf(cr, p, -30, -46);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -30, -12, 4.2, 0, 2 * M_PI);
            Paint(cr, p, p.skin);
        }
        return;
    }
    if (rank == 13 && !front) {
        double x = 34;
        cairo_move_to(cr, x - 2.4, -18);
        // The blade continues below the shoulder line, where the robe covers it. The guard added
        // in the front pass spans -19 to -15.6 and so hides the blade's lower end at -18.
        cairo_line_to(cr, x - 2.4, -66);
        cairo_line_to(cr, x, -72);
        cairo_line_to(cr, x + 2.4, -66);
        cairo_line_to(cr, x + 2.4, -18);
        cairo_close_path(cr);
        Paint(cr, p, Hex(0xD8DDE4));
        cairo_set_line_width(cr, 0.5);
        SetColor(cr, Hex(0x8A929C));
        cairo_move_to(cr, x, -20);
        cairo_line_to(cr, x, -67);
        cairo_stroke(cr);
    } else if (rank == 13 && front) {
        double x = 34;
        cairo_rectangle(cr, x - 8, -19, 16, 3.4);
        Paint(cr, p, p.trim);
        cairo_rectangle(cr, x - 1.8, -16, 3.6, 8);
        Paint(cr, p, Darker(p.trim, 0.3));
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, -10, 4.2, 0, 2 * M_PI);
        Paint(cr, p, p.skin);
    } else if (rank == 12 && front) {
        // A rose on a stem held at the chest.
        double x = -27, y = -40;
        cairo_set_line_width(cr, 1.4);
        SetColor(cr, Hex(0x3F7A3A));
        cairo_move_to(cr, x + 4, -8);
        cairo_curve_to(cr, x + 2, -16, x - 1, -24, x, y);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 2, -20);
        cairo_curve_to(cr, x + 8, -24, x + 10, -20, x + 10, -18);
        cairo_curve_to(cr, x + 6, -18, x + 4, -18, x + 2, -20);
        Paint(cr, p, Hex(0x4E9A45));
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5;
            cairo_new_sub_path(cr);
            // The five petals sit 72 degrees apart. Their centres are about 3.8 apart and their
            // radius is 3, so they overlap into one flower, and the disc painted next covers the
            // middle.
            cairo_arc(cr, x + 3.2 * std::cos(a), y + 3.2 * std::sin(a), 3.0, 0, 2 * M_PI);
        }
        Paint(cr, p, Lighter(p.robe, 0.15));
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 2.0, 0, 2 * M_PI);
        Paint(cr, p, p.trim);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 4, -9, 4.0, 0, 2 * M_PI);
        Paint(cr, p, p.skin);
    } else if (rank == 11 && !front) {
        double x = -34;
        cairo_rectangle(cr, x - 1.3, -70, 2.6, 70);
        Paint(cr, p, Hex(0x8A5A2B));
        cairo_move_to(cr, x, -75);
        cairo_line_to(cr, x + 2.5, -69);
        cairo_line_to(cr, x - 2.5, -69);
        cairo_close_path(cr);
        // Spike, blade and hook are separate closed shapes in a single path, all painted in the
        // same steel colour.
        cairo_move_to(cr, x + 1, -67);
        cairo_curve_to(cr, x + 9, -68, x + 11, -61, x + 9, -55);
        cairo_curve_to(cr, x + 6, -59, x + 3, -60, x + 1, -59);
        cairo_close_path(cr);
        cairo_move_to(cr, x - 1, -65);
        cairo_line_to(cr, x - 6, -62);
        cairo_line_to(cr, x - 1, -60);
        cairo_close_path(cr);
        Paint(cr, p, Hex(0xC9CFD8));
    } else if (rank == 11 && front) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, -34, -12, 4.2, 0, 2 * M_PI);
        Paint(cr, p, p.skin);
    }
}

// Paints back to front; the order of these calls is the only thing that decides what covers what.
void HalfFigure(cairo_t* cr, const FaceDesign& d, const Palette& p, int suit, int rank) {
    double hs = d.court.headScale;
    // At scale 1 the head is centred at -46 with radii 11 and 13. A larger head is also raised, so
    // less of the growth goes into the chin: at 1.2 the centre moves to -47 and the chin drops
    // from -33 to -31.4, still above the shoulders.
    Head h{0, -46 - (hs - 1) * 5, 11 * hs, 13 * hs};
    Item(cr, p, rank, suit, false);
    Hair(cr, p, h, rank, true);
    Robe(cr, p, suit, rank);
    Face(cr, p, h, rank);
    Hair(cr, p, h, rank, false);
    Crown(cr, p, h, rank, suit);
    Item(cr, p, rank, suit, true);
}

}  // namespace

// Draws a complete court panel into the given rectangle. The palette is resolved once, the
// background goes in under a rounded clip, the half figure is drawn twice, and the border comes
// last.
void DrawCourt(cairo_t* cr, const FaceDesign& d, int suit, int rank, double x, double y, double w, double h) {
    Palette p = MakePalette(d, suit);
    const CourtStyle& s = d.court;
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, 4);
    if (s.frameFill.a > 0) {
        SetColor(cr, s.frameFill);
        // The path must survive the fill, because the clip that follows uses the same rounded
        // rectangle.
        cairo_fill_preserve(cr);
    }
    cairo_clip(cr);
    if (s.framePattern) {
        cairo_set_line_width(cr, 0.6);
        SetColor(cr, s.frameLine, 0.16);
        // Both diagonals move right by h as they cross the frame, so starting at -h is needed to
        // cover its left side. Inside this loop d is a distance and hides the design parameter of
        // the same name.
        for (double d = -h; d < w + h; d += 7) {
            cairo_move_to(cr, x + d, y);
            cairo_line_to(cr, x + d + h, y + h);
            cairo_move_to(cr, x + d, y + h);
            cairo_line_to(cr, x + d + h, y);
        }
        cairo_stroke(cr);
    }

    // Fill the frame's height; a narrow frame crops the robe at the sides rather than shrinking the figure.
    double scale = std::min((h / 2) / 74.0, w / 80.0);
    double cx = x + w / 2, cy = y + h / 2;
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The turn is about the frame's centre, so the same clip rectangle and drawing calls land
        // in the lower half on the second pass.
        if (half == 1) cairo_rotate(cr, M_PI);
        // The clip is set before scaling, while units are still those of the frame. It keeps each
        // half from painting across the dividing line into the other.
        cairo_rectangle(cr, -w / 2, -h / 2, w, h / 2);
        cairo_clip(cr);
        cairo_scale(cr, scale, scale);
        HalfFigure(cr, d, p, suit, rank);
        // The suit in the frame's corner.
        double sx = -(w / 2) / scale + 9, sy = -(h / 2) / scale + 10;
        SuitPath(cr, suit, sx, sy, 11);
        SetColor(cr, p.ink);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Dividing line between the halves.
    cairo_set_line_width(cr, 1.0);
    // Styles without outlines may still need a visible divider, so it falls back to a darker shade
    // of the robe.
    SetColor(cr, p.outline > 0 ? p.line : Darker(p.robe, 0.3));
    cairo_move_to(cr, x, cy);
    cairo_line_to(cr, x + w, cy);
    cairo_stroke(cr);
    cairo_restore(cr);

    if (s.frameLine.a > 0) {
        // The border is drawn after the clip is released, as the wider stroke reaches slightly
        // beyond the rectangle. The inset of half a unit makes the 1.0 stroke end exactly on the
        // rectangle's edge.
        RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 4);
        cairo_set_line_width(cr, s.outline >= 1.5 ? 1.6 : 1.0);
        SetColor(cr, s.frameLine);
        cairo_stroke(cr);
    }
}

}  // namespace artgen
