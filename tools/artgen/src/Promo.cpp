// Pictures of the eight other games the win dialog promotes: an app icon for the slot and a tall
// picture for the promotion dialog, both from one motif per game. No text: names and calls to
// action are localised by the dialog.
#include <cmath>
#include <string>

#include "Draw.h"
#include "Jobs.h"
#include "Suits.h"

namespace artgen {

namespace {

// The background runs from top to bottom; accent is the contrast colour that the motif picks out
// its main shapes with.
struct PromoLook {
    Rgb top, bottom, accent;
};

// The row number is the picture number: Motif switches on it and AddPromoJobs uses it as the file
// name, so moving a row means moving the matching case as well.
const PromoLook kLooks[8] = {
    {Hex(0x3B2A6B), Hex(0x140C2E), Hex(0xB9A7FF)},  // spider: night web
    {Hex(0x1F7A8C), Hex(0x0B3442), Hex(0xFFD166)},  // freecell: harbour
    {Hex(0xF2A541), Hex(0xB5542B), Hex(0xFFF1C9)},  // pyramid: dunes
    {Hex(0x5AA9E6), Hex(0x2B5D8C), Hex(0xFFFFFF)},  // tripeaks: summit
    {Hex(0x3E9B5A), Hex(0x1D4D2C), Hex(0xF4E3B5)},  // mahjong: garden
    {Hex(0xF4F1EA), Hex(0xCFC6B4), Hex(0x2E3B55)},  // sudoku: paper
    {Hex(0x8BC34A), Hex(0x3F7A1E), Hex(0xE53935)},  // golf: meadow
    {Hex(0x14324A), Hex(0x061421), Hex(0x5CF2B0)},  // yukon: aurora
};

// Draws a card of width w and height 1.4 w centred on (cx, cy) and turned by angle radians. The
// origin is moved to the card's centre before the rotation, so shadow, outline and suit symbol
// turn together. Every measure is a fraction of w, which lets the same code serve tiny pyramid
// cards and the large fan.
void MiniCard(cairo_t* cr, double cx, double cy, double w, double angle, int suit) {
    double h = w * 1.4;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    SoftShadow(cr, -w / 2, -h / 2, w, h, w * 0.1, w * 0.08, 0.35);
    RoundedRect(cr, -w / 2, -h / 2, w, h, w * 0.1);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xC9D3DE));
    cairo_set_line_width(cr, w * 0.02);
    cairo_stroke(cr);
    SuitPath(cr, suit, 0, 0, w * 0.5);
    SetColor(cr, suit == kHearts || suit == kDiamonds ? Hex(0xD62828) : Hex(0x1B1F27));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Each motif fills a square of side s at the origin.
void Motif(cairo_t* cr, int index, double s) {
    const PromoLook& look = kLooks[index];
    // The cap style and the line widths set below stay on cr after the return, which is why Icon
    // and View wrap the call in a save and restore.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (index) {
        case 0: {  // a web with a spade at its heart
            SetColor(cr, look.accent, 0.85);
            cairo_set_line_width(cr, s * 0.018);
            // Eight spokes, 45 degrees apart and 0.45 s long.
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4;
                cairo_move_to(cr, s / 2, s / 2);
                cairo_line_to(cr, s / 2 + s * 0.45 * std::cos(a), s / 2 + s * 0.45 * std::sin(a));
            }
            // The rings have radii of 0.1 to 0.4 s, so the spokes reach a little past the
            // outermost one.
            for (int ring = 1; ring <= 4; ++ring) {
                double r = s * 0.1 * ring;
                // Nine points for eight corners: i = 8 returns to the angle of i = 0 and closes
                // the octagon.
                for (int i = 0; i <= 8; ++i) {
                    double a = i * M_PI / 4;
                    double x = s / 2 + r * std::cos(a), y = s / 2 + r * std::sin(a);
                    if (i == 0)
                        cairo_move_to(cr, x, y);
                    else
                        cairo_line_to(cr, x, y);
                }
            }
            // Spokes and rings are stroked as one path. With an opacity of 0.85, separate strokes
            // would show brighter spots where the lines cross.
            cairo_stroke(cr);
            MiniCard(cr, s / 2, s / 2, s * 0.3, -0.12, kSpades);
            break;
        }
        case 1: {  // four free cells and an anchor of cards
            // The left edges fall at 0.1, 0.31, 0.52 and 0.73 s; the last cell ends at 0.9 s, so
            // both side margins are equal.
            for (int i = 0; i < 4; ++i) {
                RoundedRect(cr, s * (0.1 + i * 0.21), s * 0.12, s * 0.17, s * 0.24, s * 0.02);
                SetColor(cr, look.accent, 0.9);
                cairo_set_line_width(cr, s * 0.015);
                cairo_stroke(cr);
            }
            // The tilt runs from -0.3 to 0.3 radians from left to right, and i + 1 gives the suit
            // numbers 1 to 4.
            for (int i = 0; i < 4; ++i)
                MiniCard(cr, s * (0.3 + i * 0.13), s * 0.64, s * 0.24, -0.3 + i * 0.2, i + 1);
            break;
        }
        case 2: {  // a pyramid of cards under a sun
            cairo_arc(cr, s * 0.72, s * 0.22, s * 0.1, 0, 2 * M_PI);
            SetColor(cr, look.accent);
            cairo_fill(cr);
            for (int row = 0; row < 4; ++row) {
                for (int i = 0; i <= row; ++i) {
                    // Subtracting row / 2 centres the row: in row 3 the offsets are -1.5, -0.5,
                    // 0.5 and 1.5 steps, so x runs from 0.26 to 0.74 s.
                    double x = s / 2 + (i - row / 2.0) * s * 0.16;
                    // A card is 0.196 s tall but the rows are 0.16 s apart, so drawing from the
                    // top down lets each row cover the lower edge of the one above. The suit
                    // shifts with the row: row 3 shows 4, 1, 2, 3.
                    MiniCard(cr, x, s * (0.3 + row * 0.16), s * 0.14, 0, (row + i) % 4 + 1);
                }
            }
            break;
        }
        case 3: {  // three snowy peaks
            for (int p = 0; p < 3; ++p) {
                // The peaks stand at 0.22, 0.5 and 0.78 s, the middle one taller. Their bases are
                // 0.52 s wide and overlap, so each later, darker peak stands in front of the one
                // before.
                double cx = s * (0.22 + p * 0.28), top = s * (p == 1 ? 0.18 : 0.34);
                cairo_move_to(cr, cx - s * 0.26, s * 0.86);
                cairo_line_to(cr, cx, top);
                cairo_line_to(cr, cx + s * 0.26, s * 0.86);
                cairo_close_path(cr);
                SetColor(cr, Darker(look.bottom, 0.15 * p));
                cairo_fill(cr);
                cairo_move_to(cr, cx - s * 0.08, top + s * 0.12);
                cairo_line_to(cr, cx, top);
                cairo_line_to(cr, cx + s * 0.08, top + s * 0.12);
                cairo_close_path(cr);
                SetColor(cr, look.accent);
                cairo_fill(cr);
            }
            MiniCard(cr, s * 0.5, s * 0.7, s * 0.2, 0.1, kHearts);
            break;
        }
        case 4: {  // a stack of tiles with a bamboo mark
            // Counts down so that the rearmost tile, furthest right and down and darkest, is drawn
            // first and the plain accent tile ends up on top.
            for (int i = 2; i >= 0; --i) {
                double x = s * (0.24 + i * 0.06), y = s * (0.2 + i * 0.06);
                RoundedRect(cr, x, y, s * 0.4, s * 0.52, s * 0.05);
                SetColor(cr, Darker(look.accent, 0.12 * i));
                cairo_fill_preserve(cr);
                SetColor(cr, Hex(0x6B5B3E));
                cairo_set_line_width(cr, s * 0.012);
                cairo_stroke(cr);
            }
            // The bars belong to the front tile, which spans 0.24 to 0.64 s: at 0.34, 0.44 and
            // 0.54 s they are centred on it.
            SetColor(cr, look.bottom);
            cairo_set_line_width(cr, s * 0.04);
            for (int i = 0; i < 3; ++i) {
                double x = s * (0.34 + i * 0.1);
                cairo_move_to(cr, x, s * 0.3);
                cairo_line_to(cr, x, s * 0.64);
            }
            cairo_stroke(cr);
            break;
        }
        case 5: {  // a nine-by-nine grid with a few filled cells
            double g = s * 0.7, x0 = s * 0.15, y0 = s * 0.15;
            for (int i = 0; i <= 9; ++i) {
                cairo_set_line_width(cr, s * (i % 3 == 0 ? 0.014 : 0.005));
                cairo_move_to(cr, x0 + g * i / 9, y0);
                cairo_line_to(cr, x0 + g * i / 9, y0 + g);
                cairo_move_to(cr, x0, y0 + g * i / 9);
                cairo_line_to(cr, x0 + g, y0 + g * i / 9);
                SetColor(cr, look.accent);
                cairo_stroke(cr);
            }
            // Pairs of column and row counted from 0. Adding 0.5 finds the middle of a cell: {4,
            // 1} lands at x = 0.15 s + 0.7 s * 4.5 / 9 = 0.5 s.
            const int filled[][2] = {{0, 0}, {4, 1}, {8, 2}, {2, 4}, {6, 5}, {1, 7}, {5, 8}, {3, 3}};
            for (auto& f : filled) {
                cairo_arc(cr, x0 + g * (f[0] + 0.5) / 9, y0 + g * (f[1] + 0.5) / 9, g / 30, 0, 2 * M_PI);
                SetColor(cr, Hex(0xE07A5F));
                cairo_fill(cr);
            }
            break;
        }
        case 6: {  // a flag on a green
            // The squashed scale turns the circle into a flat ellipse. Points already in the path
            // keep their place when the matrix is restored, so the fill can follow afterwards.
            cairo_save(cr);
            cairo_translate(cr, s * 0.5, s * 0.78);
            cairo_scale(cr, 1, 0.3);
            cairo_arc(cr, 0, 0, s * 0.34, 0, 2 * M_PI);
            cairo_restore(cr);
            SetColor(cr, Lighter(look.top, 0.3));
            cairo_fill(cr);
            SetColor(cr, Hex(0xFFFFFF));
            cairo_set_line_width(cr, s * 0.025);
            cairo_move_to(cr, s * 0.5, s * 0.78);
            cairo_line_to(cr, s * 0.5, s * 0.16);
            cairo_stroke(cr);
            cairo_move_to(cr, s * 0.5, s * 0.16);
            cairo_line_to(cr, s * 0.78, s * 0.26);
            cairo_line_to(cr, s * 0.5, s * 0.36);
            cairo_close_path(cr);
            SetColor(cr, look.accent);
            cairo_fill(cr);
            MiniCard(cr, s * 0.28, s * 0.58, s * 0.18, -0.25, kClubs);
            break;
        }
        // Index 7 comes here. The bands fade from top to bottom with opacities of 0.7, 0.55 and
        // 0.4.
        default: {  // aurora bands over a card
            for (int band = 0; band < 3; ++band) {
                cairo_move_to(cr, 0, s * (0.3 + band * 0.1));
                cairo_curve_to(cr, s * 0.3, s * (0.1 + band * 0.1), s * 0.6, s * (0.5 + band * 0.08), s,
                               s * (0.2 + band * 0.1));
                SetColor(cr, band == 1 ? Hex(0x7FD1FF) : look.accent, 0.7 - band * 0.15);
                cairo_set_line_width(cr, s * 0.06);
                cairo_stroke(cr);
            }
            MiniCard(cr, s * 0.5, s * 0.66, s * 0.28, 0.08, kDiamonds);
            break;
        }
    }
}

// Draws the badge with a margin of 3 percent, then the motif in the middle 80 percent. View reuses
// it at a smaller size, so all measures depend on size alone.
void Icon(cairo_t* cr, int index, double size) {
    const PromoLook& look = kLooks[index];
    RoundedRect(cr, size * 0.03, size * 0.03, size * 0.94, size * 0.94, size * 0.2);
    FillVertical(cr, 0, size, look.top, look.bottom);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xFFFFFF), 0.25);
    cairo_set_line_width(cr, size * 0.02);
    cairo_stroke(cr);
    cairo_save(cr);
    // The stroke above used up the path, so the shape is built again as a clip; it cuts off motif
    // parts and card shadows that reach past the rounded corners.
    RoundedRect(cr, size * 0.03, size * 0.03, size * 0.94, size * 0.94, size * 0.2);
    cairo_clip(cr);
    cairo_translate(cr, size * 0.1, size * 0.1);
    Motif(cr, index, size * 0.8);
    cairo_restore(cr);
}

// Paints from back to front: gradient, glow, motif, card fan, icon. The first four stay inside a
// rounded clip, and the icon is drawn after that clip has been lifted. The five fan cards tilt
// from -0.36 to 0.36 radians and use suits 1, 2, 3, 4, 1.
void View(cairo_t* cr, int index, double w, double h) {
    const PromoLook& look = kLooks[index];
    RoundedRect(cr, 0, 0, w, h, w * 0.06);
    FillVertical(cr, 0, h, look.top, look.bottom);
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRect(cr, 0, 0, w, h, w * 0.06);
    cairo_clip(cr);
    // Soft light behind the motif.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h * 0.36, 0, w / 2, h * 0.36, w * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    // Paint covers the whole clip; past the outer radius the gradient keeps its last stop, which
    // is fully transparent.
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_save(cr);
    cairo_translate(cr, w * 0.1, h * 0.06);
    Motif(cr, index, w * 0.8);
    cairo_restore(cr);
    // A fan of cards along the bottom.
    for (int i = 0; i < 5; ++i)
        MiniCard(cr, w * (0.22 + i * 0.14), h * 0.84, w * 0.2, (i - 2) * 0.18, i % 4 + 1);
    cairo_restore(cr);
    // The icon in the corner, as on a store page.
    cairo_save(cr);
    // For the 540 x 760 picture this puts a badge of about 119 pixels at (21.6, 418).
    cairo_translate(cr, w * 0.04, h * 0.55);
    Icon(cr, index, w * 0.22);
    cairo_restore(cr);
}

}  // namespace

// Empties both folders at once but only queues the drawing. The lambdas take i by value because
// they run after the loop has ended. Each index gives two files of the same name, such as
// PromoIcon/3.png and PromoView/3.png.
void AddPromoJobs(JobList& jobs, const std::string& imagesDir) {
    std::string icons = FolderPath(imagesDir, "PromoIcon"), views = FolderPath(imagesDir, "PromoView");
    for (int i = 0; i < 8; ++i) {
        jobs.push_back({icons + "/" + std::to_string(i) + ".png", [i](const std::string& path) {
                            return RenderPng(160, 160, path, [i](cairo_t* cr) { Icon(cr, i, 160); });
                        }});
        jobs.push_back({views + "/" + std::to_string(i) + ".png", [i](const std::string& path) {
                            return RenderPng(540, 760, path, [i](cairo_t* cr) { View(cr, i, 540, 760); });
                        }});
    }
}

}  // namespace artgen
