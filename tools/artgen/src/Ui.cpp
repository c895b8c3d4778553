// The UI kit: buttons, icons, dialog panels, calendar cells, particles, language badges and the
// other pictures the screens use. Texts stay out of the pictures (they are localised at run time),
// except the language badges, which name each language in its own script.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Draw.h"
#include "Faces.h"
#include "Jobs.h"
#include "Suits.h"

namespace artgen {

namespace {

// The member order matters: the item list fills it by position, and WriteUiIndex writes the
// borders in the same order.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// One picture of the kit. The name serves as file name and as index entry, w and h are pixels, and
// draw works in those pixels with the origin at the top left. RunJobs may call draw on another
// thread long after the list was built, so it must own whatever it captures.
struct UiItem {
    std::string name;
    int w, h;
    Insets slice;  // nine-slice borders; all zero for plain pictures
    std::string note;
    std::function<void(cairo_t*)> draw;
};

const Rgb kWhite = Hex(0xFFFFFF);
const Rgb kGold = Hex(0xF2B630);
const Rgb kInk = Hex(0x24313F);

// --- Icons: white glyphs in a 64 x 64 box.

void IconGear(cairo_t* cr) {
    // Each tooth takes four points, which makes 32 points at steps of 11.25 degrees.
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * M_PI / (teeth * 4);
        // Of each four points the first two lie on the tip radius and the next two on the root
        // radius, so straight lines between them give sloped flanks.
        double r = (i % 4 == 0 || i % 4 == 1) ? 27 : 21;
        cairo_line_to(cr, 32 + r * std::cos(a), 32 + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // This circle runs against the direction of the outline, so the default winding rule leaves it
    // as a hole. With cairo_arc the hub would be filled.
    cairo_arc_negative(cr, 32, 32, 9, 2 * M_PI, 0);
    cairo_fill(cr);
}

void IconPalette(cairo_t* cr) {
    // The scale flattens the circle to a half height of about 23. It is undone before the thumb
    // hole is added so that the hole stays round.
    cairo_save(cr);
    cairo_translate(cr, 32, 33);
    cairo_scale(cr, 1.0, 0.86);
    cairo_arc(cr, 0, 0, 27, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 40, 44, 6, 2 * M_PI, 0);
    cairo_fill(cr);
    // Paint wells, knocked out of the white palette in the button's own colour would need it; use dots.
    const Rgb wells[] = {Hex(0xE53935), Hex(0xFDD835), Hex(0x43A047), Hex(0x1E88E5)};
    for (int i = 0; i < 4; ++i) {
        // The angles run from about 200 to 307 degrees. As y grows downwards, that places the
        // wells from left to right along the upper edge.
        double a = M_PI + i * 0.62 + 0.35;
        cairo_arc(cr, 32 + 16 * std::cos(a), 31 + 13 * std::sin(a), 4.6, 0, 2 * M_PI);
        SetColor(cr, wells[i]);
        cairo_fill(cr);
    }
}

void IconMenu(cairo_t* cr) {
    // The bars start at y = 16, 29 and 42.
    for (int i = 0; i < 3; ++i) RoundedRect(cr, 12, 16 + i * 13, 40, 7, 3.5);
    cairo_fill(cr);
}

void IconHint(cairo_t* cr) {
    // Light bulb.
    cairo_arc(cr, 32, 26, 16, M_PI * 0.8, M_PI * 2.2);
    // The arc covers 252 degrees over the top and leaves the bottom open; these lines narrow the
    // glass to the neck, 16 units wide like the first base strip below.
    cairo_line_to(cr, 40, 46);
    cairo_line_to(cr, 24, 46);
    cairo_close_path(cr);
    cairo_fill(cr);
    RoundedRect(cr, 24, 49, 16, 4, 2);
    RoundedRect(cr, 26, 55, 12, 4, 2);
    cairo_fill(cr);
}

void IconUndo(cairo_t* cr) {
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The arc starts at 135 degrees to the upper left, about (23, 25), which is where the
    // arrowhead below is placed, and runs clockwise from there.
    cairo_arc(cr, 34, 36, 16, -M_PI * 0.75, M_PI * 0.6);
    cairo_stroke(cr);
    cairo_move_to(cr, 8, 20);
    cairo_line_to(cr, 28, 14);
    cairo_line_to(cr, 24, 34);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    // Stroking the triangle before filling it rounds its corners and makes it 1.5 units larger on
    // each side.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void IconPlay(cairo_t* cr) {
    cairo_move_to(cr, 22, 14);
    cairo_line_to(cr, 50, 32);
    cairo_line_to(cr, 22, 50);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    // Same rounding as for the undo arrowhead; half of the 5-unit line lies outside, so the left
    // edge moves from 22 to 19.5.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void IconClose(cairo_t* cr) {
    // Half the line width extends past the end points as round caps, so the cross spans 13.5 to
    // 50.5.
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 18, 18);
    cairo_line_to(cr, 46, 46);
    cairo_move_to(cr, 46, 18);
    cairo_line_to(cr, 18, 46);
    cairo_stroke(cr);
}

void IconArrow(cairo_t* cr, bool right) {
    cairo_save(cr);
    // The arrow is designed pointing left. Moving by 64 and flipping x mirrors it inside the box:
    // the tip at x = 18 goes to 64 - 18 = 46.
    if (right) {
        cairo_translate(cr, 64, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 36, 14);
    cairo_line_to(cr, 18, 32);
    cairo_line_to(cr, 36, 50);
    cairo_move_to(cr, 20, 32);
    cairo_line_to(cr, 50, 32);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void IconStats(cairo_t* cr) {
    const double h[] = {18, 30, 40};
    // Subtracting the height from 52 makes the three bars stand on a common line just above the
    // base strip.
    for (int i = 0; i < 3; ++i) RoundedRect(cr, 12 + i * 15, 52 - h[i], 11, h[i], 2.5);
    cairo_fill(cr);
    RoundedRect(cr, 8, 54, 48, 4, 2);
    cairo_fill(cr);
}

void IconCalendar(cairo_t* cr) {
    RoundedRect(cr, 10, 14, 44, 40, 6);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 15, 28, 34, 21);
    // Even-odd turns the inner rectangle into a hole whatever direction it is drawn in. The rule
    // would stay on the context, so it is set back to winding before the next shapes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    RoundedRect(cr, 19, 8, 5, 12, 2.5);
    RoundedRect(cr, 40, 8, 5, 12, 2.5);
    // Six day marks inside the window: columns at x = 18, 29 and 40, rows at y = 31 and 40.
    for (int i = 0; i < 6; ++i) cairo_rectangle(cr, 18 + (i % 3) * 11, 31 + (i / 3) * 9, 6, 5);
    cairo_fill(cr);
}

void IconSound(cairo_t* cr) {
    cairo_move_to(cr, 10, 25);
    cairo_line_to(cr, 20, 25);
    cairo_line_to(cr, 32, 13);
    cairo_line_to(cr, 32, 51);
    cairo_line_to(cr, 20, 39);
    cairo_line_to(cr, 10, 39);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The two waves are stroked one by one; in a shared path cairo would join the end of the first
    // to the start of the second with a line.
    cairo_arc(cr, 32, 32, 10, -0.8, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, 32, 32, 19, -0.8, 0.8);
    cairo_stroke(cr);
}

void IconMusic(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 20, 46);
    cairo_scale(cr, 1.3, 1);
    cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
    // The note head is stretched only while its path is built. It reaches about 9 units to the
    // side, so the stem at x = 25 to 29.5 sits on its right edge.
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 44, 40);
    cairo_scale(cr, 1.3, 1);
    cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 25, 14, 4.5, 32);
    cairo_rectangle(cr, 49, 8, 4.5, 32);
    cairo_fill(cr);
    cairo_move_to(cr, 25, 14);
    cairo_line_to(cr, 53.5, 8);
    cairo_line_to(cr, 53.5, 17);
    cairo_line_to(cr, 25, 23);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void IconHand(cairo_t* cr) {
    // An open hand: palm and four fingers plus thumb.
    RoundedRect(cr, 18, 28, 28, 26, 10);
    cairo_fill(cr);
    // The outer two fingers start 5 units lower. All four reach below y = 28, the top of the palm,
    // so no gap shows, and the last one ends at 45.6, just within the palm's edge at 46.
    for (int i = 0; i < 4; ++i) RoundedRect(cr, 18 + i * 7.2, 10 + (i == 0 || i == 3 ? 5 : 0), 6, 26, 3);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 46, 38);
    // The thumb is built upright around its own origin and then leans outwards by 0.7 radians from
    // the right side of the palm.
    cairo_rotate(cr, 0.7);
    RoundedRect(cr, -3, -14, 6.5, 18, 3.2);
    cairo_restore(cr);
    cairo_fill(cr);
}

void IconGlobe(cairo_t* cr) {
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, 32, 32, 22, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
    // The restore comes before the stroke on purpose: a pen used under the 0.45 scale would give
    // thin sides and thick ends.
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 10, 32);
    cairo_line_to(cr, 54, 32);
    // At 11 units from the centre the circle is about 19 wide to either side, so a line from 14 to
    // 50 stays within it.
    cairo_move_to(cr, 14, 21);
    cairo_line_to(cr, 50, 21);
    cairo_move_to(cr, 14, 43);
    cairo_line_to(cr, 50, 43);
    cairo_stroke(cr);
}

void IconRefill(cairo_t* cr) {
    cairo_set_line_width(cr, 6.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 2; ++k) {
        // Two arcs half a turn apart, each 0.7 radians short of a half circle. The gap is about 13
        // units long and takes the arrowhead, which reaches 9 units ahead.
        double a0 = k * M_PI + 0.35, a1 = a0 + M_PI - 0.7;
        cairo_arc(cr, 32, 32, 19, a0, a1);
        cairo_stroke(cr);
        double ax = 32 + 19 * std::cos(a1), ay = 32 + 19 * std::sin(a1);
        // (tx, ty) points along the arc in its running direction and (nx, ny) away from the
        // centre. The tip lies 9 units ahead of the arc's end, the base 8 units to either side of
        // it.
        double tx = -std::sin(a1), ty = std::cos(a1);
        double nx = std::cos(a1), ny = std::sin(a1);
        cairo_move_to(cr, ax + tx * 9, ay + ty * 9);
        cairo_line_to(cr, ax + nx * 8, ay + ny * 8);
        cairo_line_to(cr, ax - nx * 8, ay - ny * 8);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// Uses the caller's colour. The finished medal, the selection tick and the check box all scale
// this same 64-unit glyph.
void IconCheck(cairo_t* cr) {
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 14, 34);
    cairo_line_to(cr, 27, 47);
    cairo_line_to(cr, 50, 19);
    cairo_stroke(cr);
}

void IconCards(cairo_t* cr) {
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 32, 34);
        // The two cards lean 0.25 radians in opposite directions. The first is drawn at 0.7
        // opacity so that it reads as lying behind the second.
        cairo_rotate(cr, i ? 0.25 : -0.25);
        RoundedRect(cr, -13 + (i ? 5 : -5), -19, 26, 36, 4);
        cairo_restore(cr);
        // This glyph sets its own colours, so the source chosen by the caller has no effect on it.
        cairo_set_source_rgba(cr, 1, 1, 1, i ? 1.0 : 0.7);
        cairo_fill(cr);
    }
    SuitPath(cr, kSpades, 37, 35, 15);
    SetColor(cr, kInk);
    cairo_fill(cr);
}

using IconFn = std::function<void(cairo_t*)>;

// The name becomes part of the file name and is also the key by which MakeItems finds the glyph
// for a round button.
struct Icon {
    std::string name;
    IconFn draw;
};

// Returns a new list on each call, so callers must copy what they want to keep. IconArrow takes a
// second argument and is wrapped in a lambda for each direction.
std::vector<Icon> Icons() {
    return {
        {"options", IconGear},
        {"themes", IconPalette},
        {"menu", IconMenu},
        {"hint", IconHint},
        {"undo", IconUndo},
        {"play", IconPlay},
        {"close", IconClose},
        {"back", [](cairo_t* cr) { IconArrow(cr, false); }},
        {"next", [](cairo_t* cr) { IconArrow(cr, true); }},
        {"stats", IconStats},
        {"daily", IconCalendar},
        {"sound", IconSound},
        {"music", IconMusic},
        {"hand", IconHand},
        {"language", IconGlobe},
        {"refill", IconRefill},
        {"check", IconCheck},
        {"newgame", IconCards},
    };
}

// --- Shared shapes.

void Glossy(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base) {
    // Shadow, darker rim, body gradient, top gloss.
    RoundedRect(cr, x, y + 4, w, h, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    // The rim lies 2 pixels below the body, which is also 2 shorter, so a dark edge shows
    // underneath. For y = 6 and h = 82 the body ends at 86, the rim at 90 and the shadow at 92.
    RoundedRect(cr, x, y + 2, w, h, r);
    SetColor(cr, Darker(base, 0.35));
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h - 2, r);
    FillVertical(cr, y, y + h, Lighter(base, 0.22), Darker(base, 0.08));
    cairo_fill(cr);
    // The gloss covers the upper 45 percent, inset by 4 at the sides, and fades almost to nothing
    // so that no hard edge shows.
    RoundedRect(cr, x + 4, y + 3, w - 8, (h - 2) * 0.45, r * 0.8);
    SetLinearGradient(cr, 0, y + 3, 0, y + 3 + (h - 2) * 0.45, {1, 1, 1, 0.38}, {1, 1, 1, 0.04});
    cairo_fill(cr);
}

// Draws shadow, rim, body, light ring, gloss and then the optional icon. For size 112 the radius
// is 52 and the centre (56, 54); moving the centre up by 2 leaves room for the shadow, which ends
// at 110.
void RoundButton(cairo_t* cr, double size, const Rgb& base, const IconFn& icon) {
    double r = size / 2 - 4;
    double cx = size / 2, cy = size / 2 - 2;
    cairo_arc(cr, cx, cy + 4, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + 2, r, 0, 2 * M_PI);
    SetColor(cr, Darker(base, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillVertical(cr, cy - r, cy + r, Lighter(base, 0.25), Darker(base, 0.1));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.45);
    // Scaling a unit circle gives the gloss ellipse, 0.7 r by 0.38 r, in the upper half of the
    // button.
    cairo_scale(cr, r * 0.7, r * 0.38);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
    // An empty function means a plain button, as btn_round asks for by passing nullptr; calling it
    // would throw.
    if (icon) {
        // Fits the 64-unit glyph into 52 percent of the button: at 112 pixels the factor is 0.91
        // and the glyph box is about 58 pixels wide.
        double s = size * 0.52 / 64;
        cairo_save(cr);
        cairo_translate(cr, cx - 32 * s, cy - 32 * s + 1.5);
        cairo_scale(cr, s, s);
        // The first pass goes into a group of its own, because only its alpha is needed for the
        // shadow. The group also saves and restores the drawing state, so caps and line widths set
        // by the glyph do not carry over into the second pass.
        cairo_push_group(cr);
        SetColor(cr, Hex(0x000000));
        icon(cr);
        cairo_pattern_t* shadow = cairo_pop_group(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_save(cr);
        cairo_translate(cr, 0, 2.5);
        // Masking paints the black source through the glyph's shape. A glyph with colours of its
        // own, such as the palette, therefore still casts a plain shadow. The inner save limits
        // the offset of 2.5 units to this step.
        cairo_mask(cr, shadow);
        cairo_restore(cr);
        // The popped group belongs to the caller and has to be released here.
        cairo_pattern_destroy(shadow);
        SetColor(cr, kWhite);
        icon(cr);
        cairo_restore(cr);
    }
}

// Draws a medal of radius r around (cx, cy), tails first so that the disc hides their upper ends.
// The tails hang down to cy + 1.7 r, which sets the picture height: with cy = 80 and r = 56 they
// end at 175.2 of 176.
void Medal(cairo_t* cr, double cx, double cy, double r, const Rgb& metal, const Rgb& ribbon) {
    // Ribbon tails.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * r * 0.25, cy);
        cairo_line_to(cr, cx + side * r * 0.95, cy + r * 1.5);
        cairo_line_to(cr, cx + side * r * 0.55, cy + r * 1.35);
        cairo_line_to(cr, cx + side * r * 0.4, cy + r * 1.7);
        // The factor of -0.15 crosses the centre line, so the two tails overlap and leave no gap
        // below the disc.
        cairo_line_to(cr, cx + side * r * -0.15, cy + r * 0.5);
        cairo_close_path(cr);
        SetColor(cr, side < 0 ? ribbon : Darker(ribbon, 0.15));
        cairo_fill(cr);
    }
    // A star with 16 points and two close radii, 1.06 r and 0.92 r, serves as the notched rim
    // around the disc.
    Star(cr, cx, cy, 16, r * 1.06, r * 0.92);
    SetColor(cr, Darker(metal, 0.25));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * M_PI);
    SetLinearGradient(cr, cx - r, cy - r, cx + r, cy + r, Lighter(metal, 0.45), Darker(metal, 0.1));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * M_PI);
    SetColor(cr, Darker(metal, 0.2), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// x and w describe the base. The outer points lean out by 4 percent of w and their balls add
// another 7, so callers need 11 percent of free width on each side: the crown at x = 14 with w =
// 84 spans about 4.8 to 107.2.
void CrownShape(cairo_t* cr, double x, double y, double w, double h, const Rgb& c) {
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x - w * 0.04, y + h * 0.25);
    cairo_line_to(cr, x + w * 0.27, y + h * 0.55);
    cairo_line_to(cr, x + w * 0.5, y);
    cairo_line_to(cr, x + w * 0.73, y + h * 0.55);
    cairo_line_to(cr, x + w * 1.04, y + h * 0.25);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    FillVertical(cr, y, y + h, Lighter(c, 0.35), Darker(c, 0.12));
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(c, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (double px : {x - w * 0.04, x + w * 0.5, x + w * 1.04}) {
        // The middle ball sits on the top point, the outer two on the lower points at a quarter of
        // the height.
        double py = px == x + w * 0.5 ? y : y + h * 0.25;
        cairo_arc(cr, px, py, w * 0.07, 0, 2 * M_PI);
        SetColor(cr, Lighter(c, 0.5));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x + w * 0.08, y + h * 0.78, w * 0.84, h * 0.12);
    SetColor(cr, Darker(c, 0.25));
    cairo_fill(cr);
    cairo_arc(cr, x + w * 0.5, y + h * 0.66, w * 0.07, 0, 2 * M_PI);
    SetColor(cr, Hex(0xD81B60));
    cairo_fill(cr);
}

// Both states share the same geometry and differ only in colours and highlight strength, so
// swapping the pictures does not make the star jump.
void StarShape(cairo_t* cr, double size, bool on) {
    double c = size / 2;
    Star(cr, c, c + 2, 5, size * 0.46, size * 0.22);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    Star(cr, c, c, 5, size * 0.46, size * 0.22);
    if (on) {
        FillVertical(cr, 0, size, Hex(0xFFE066), Hex(0xF59E0B));
    } else {
        FillVertical(cr, 0, size, Hex(0xD5DAE1), Hex(0xAAB2BD));
    }
    cairo_fill_preserve(cr);
    SetColor(cr, on ? Hex(0xC77700) : Hex(0x8A939E));
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // A small star moved up and to the left serves as the highlight.
    Star(cr, c - size * 0.06, c - size * 0.08, 5, size * 0.16, size * 0.07);
    cairo_set_source_rgba(cr, 1, 1, 1, on ? 0.55 : 0.35);
    cairo_fill(cr);
}

// Draws shadow, rim and body of a dialog. The rim ends 6 pixels above the lower edge and the
// shadow 2 pixels above it, so the picture must keep that margin.
void Panel(cairo_t* cr, double w, double h, double r, const Rgb& top, const Rgb& bottom, const Rgb& rim) {
    RoundedRect(cr, 4, 8, w - 8, h - 10, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 10, r);
    SetColor(cr, rim);
    cairo_fill(cr);
    // The body is inset by 5 on all sides of the rim and its radius is smaller by the same 5,
    // which keeps the rim equally wide around the corners.
    RoundedRect(cr, 9, 9, w - 18, h - 20, r - 5);
    FillVertical(cr, 9, h - 11, top, bottom);
    cairo_fill(cr);
}

// Fill and rim share one alpha. The 4-pixel margin and the radius of 14 are repeated in cal_today,
// so the two line up when laid over each other.
void CalendarCell(cairo_t* cr, double s, const Rgb& fill, const Rgb& rim, double alpha) {
    RoundedRect(cr, 4, 4, s - 8, s - 8, 14);
    SetColor(cr, fill, alpha);
    cairo_fill_preserve(cr);
    SetColor(cr, rim, alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Particle(cairo_t* cr, double s, int suit) {
    double c = s / 2;
    // The glow's radius is half the picture and it ends fully transparent, so the square edge of
    // the picture does not show.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.75, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds a reference of its own to the source, so ours can be dropped at once.
    cairo_pattern_destroy(g);
    SuitPath(cr, suit, c, c, s * 0.62);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 2.5);
    // The white line is stroked first and the fill then covers its inner half, which leaves a
    // border of 1.25 pixels outside the symbol.
    cairo_stroke_preserve(cr);
    SetColor(cr, IsRed(suit) ? Hex(0xE53935) : Hex(0x263238));
    cairo_fill(cr);
}

// The font has to contain the label's script, hence a separate entry for each of the CJK scripts.
struct Language {
    const char* label;
    Font font;
    uint32_t color;
};

// Each badge in the language's own script.
const Language kLanguages[11] = {
    {"EN", Font::SansBold, 0x2F5DA8},       {"简", Font::CjkSimplified, 0xD63A2F},
    {"繁", Font::CjkTraditional, 0x1E8A7A}, {"FR", Font::SansBold, 0x3A4FC0},
    {"DE", Font::SansBold, 0x2B2B2B},       {"한", Font::CjkKorean, 0x6A3FB5},
    {"PT", Font::SansBold, 0x1F8A4C},       {"РУ", Font::SansBold, 0xB8325A},
    {"ES", Font::SansBold, 0xE0901A},       {"あ", Font::CjkJapanese, 0xC2185B},
    {"ID", Font::SansBold, 0xB22222},
};

void LanguageBadge(cairo_t* cr, double s, const Language& lang) {
    double c = s / 2;
    cairo_arc(cr, c, c + 2, c - 3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, c, c, c - 3, 0, 2 * M_PI);
    Rgb base = Hex(lang.color);
    FillVertical(cr, 0, s, Lighter(base, 0.2), Darker(base, 0.12));
    cairo_fill_preserve(cr);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // CJK labels are set larger than the two-letter ones: 36.8 against 28.8 for a badge of 80
    // pixels.
    CenteredTextPath(cr, lang.font, IsCjk(lang.font) ? s * 0.46 : s * 0.36, lang.label, c, c, s * 0.7);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// Builds the whole list in the order in which it is later written to the index; nothing is drawn
// yet. The drawing functions outlive this call, so their lambdas capture by value.
std::vector<UiItem> MakeItems() {
    std::vector<UiItem> items;
    // Only this helper captures by reference, which works because it is not used after the
    // function returns.
    auto add = [&](std::string name, int w, int h, Insets slice, std::string note,
                   std::function<void(cairo_t*)> fn) {
        items.push_back({std::move(name), w, h, slice, std::move(note), std::move(fn)});
    };

    // Icons alone (white, for tinting or for drawing on any button) and on round buttons.
    struct ButtonColor {
        const char* name;
        uint32_t color;
    };
    // Only the icons listed here also get a round button. The others, such as sound, music and
    // check, exist as a plain glyph alone.
    const ButtonColor buttonColors[] = {{"options", 0x2E8BC0}, {"themes", 0x8E5BD0}, {"menu", 0x2E8BC0},
                                        {"hint", 0xF0A020},    {"undo", 0x2E8BC0},   {"play", 0x3DAA4A},
                                        {"close", 0xE0483A},   {"back", 0x2E8BC0},   {"next", 0x2E8BC0},
                                        {"stats", 0x2E8BC0},   {"daily", 0xE07A2A},  {"newgame", 0x3DAA4A}};
    for (const Icon& icon : Icons()) {
        // The icon is copied into the lambda because the list from Icons() is a temporary that is
        // gone after the loop.
        add("icon_" + icon.name, 64, 64, {}, "white glyph", [icon](cairo_t* cr) {
            SetColor(cr, kWhite);
            icon.draw(cr);
        });
    }
    for (const ButtonColor& bc : buttonColors) {
        IconFn fn;
        for (const Icon& icon : Icons()) {
            // A name with no match leaves fn empty, and RoundButton then draws a button without a
            // glyph and reports nothing. Keep the names in both lists the same.
            if (icon.name == bc.name) fn = icon.draw;
        }
        Rgb color = Hex(bc.color);
        add(std::string("btn_") + bc.name, 112, 112, {}, "round button",
            [color, fn](cairo_t* cr) { RoundButton(cr, 112, color, fn); });
    }
    add("btn_round", 112, 112, {}, "round button without icon",
        [](cairo_t* cr) { RoundButton(cr, 112, Hex(0x2E8BC0), nullptr); });

    // Wide buttons for dialogs (text is drawn over them at run time).
    const std::pair<const char*, uint32_t> wide[] = {{"btn_green", 0x3DAA4A},
                                                     {"btn_blue", 0x2E8BC0},
                                                     {"btn_orange", 0xF08A24},
                                                     {"btn_red", 0xE0483A},
                                                     {"btn_grey", 0x9AA3AE}};
    for (const auto& [name, color] : wide) {
        // A plain copy for the lambda, since structured bindings cannot be captured before C++20.
        Rgb c = Hex(color);
        // The button starts at x = 4 and has a radius of 36, so its round corners end at 40, the
        // border that nine-slicing leaves unstretched.
        add(name, 240, 96, {40, 40, 40, 40}, "wide button",
            [c](cairo_t* cr) { Glossy(cr, 4, 6, 232, 82, 36, c); });
    }

    // Magic wand with its count badge, and the rocket that carries a card up.
    add("wand", 112, 112, {}, "magic wand", [](cairo_t* cr) {
        cairo_save(cr);
        // The stick runs from under the star down to the lower right corner.
        cairo_translate(cr, 38, 38);
        // Turning by -45 degrees makes the local y axis point to the lower right, so the 98-long
        // stick ends near (107, 107) in a picture of 112.
        cairo_rotate(cr, -M_PI / 4);
        RoundedRect(cr, -7, 0, 14, 98, 6);
        // The gradient runs across the stick in the turned coordinates, from its left edge at -7
        // to its right edge at 7, and makes the flat shape look round.
        cairo_pattern_t* g = cairo_pattern_create_linear(-7, 0, 7, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.27, 0.62);
        cairo_pattern_add_color_stop_rgb(g, 0.45, 0.5, 0.42, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.16, 0.11, 0.32);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Two gold rings near the far end; their coordinates still count along the stick.
        RoundedRect(cr, -7, 70, 14, 8, 3);
        RoundedRect(cr, -7, 84, 14, 8, 3);
        SetColor(cr, kGold);
        cairo_fill(cr);
        cairo_restore(cr);
        // Drawn after the restore so that the star stands upright and covers the start of the
        // stick.
        Star(cr, 36, 36, 5, 26, 11);
        FillVertical(cr, 10, 62, Hex(0xFFF2A0), Hex(0xF5B40B));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0xC77700));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (auto [x, y, r] : {std::tuple{80.0, 20.0, 6.0}, {16.0, 76.0, 5.0}, {76.0, 50.0, 4.0}}) {
            // The inner radius is a quarter of the outer one, which gives slim four-pointed
            // sparkles.
            Star(cr, x, y, 4, r, r * 0.25);
            SetColor(cr, Hex(0xFFF6C0));
            cairo_fill(cr);
        }
    });
    add("wand_badge", 44, 44, {}, "count bubble for the wand", [](cairo_t* cr) {
        // The radius of 19 plus half the outline makes 20.5, just inside the half width of 22.
        cairo_arc(cr, 22, 22, 19, 0, 2 * M_PI);
        FillVertical(cr, 3, 41, Hex(0xFF6B5A), Hex(0xD62F22));
        cairo_fill_preserve(cr);
        SetColor(cr, kWhite);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    add("rocket", 96, 160, {}, "rocket, nose up", [](cairo_t* cr) {
        // Flame.
        cairo_move_to(cr, 36, 118);
        cairo_curve_to(cr, 34, 140, 44, 150, 48, 158);
        cairo_curve_to(cr, 52, 150, 62, 140, 60, 118);
        cairo_close_path(cr);
        // The flame starts at y = 118, where the body ends, and fades to 0.2 opacity at the tip.
        FillVertical(cr, 118, 158, Hex(0xFFE27A), Hex(0xFF5A1F, 0.2));
        cairo_fill(cr);
        // Fins.
        for (int side = -1; side <= 1; side += 2) {
            // The side factor mirrors the fin about x = 48. Fins come before the body so that it
            // covers their inner edges.
            cairo_move_to(cr, 48 + side * 14, 82);
            cairo_line_to(cr, 48 + side * 34, 118);
            cairo_line_to(cr, 48 + side * 30, 126);
            cairo_line_to(cr, 48 + side * 12, 114);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xD93A3A));
            cairo_fill(cr);
        }
        // Body.
        cairo_move_to(cr, 48, 6);
        cairo_curve_to(cr, 70, 26, 72, 70, 64, 118);
        cairo_line_to(cr, 32, 118);
        cairo_curve_to(cr, 24, 70, 26, 26, 48, 6);
        cairo_close_path(cr);
        // The brightest stop lies at 0.4, left of the middle, so the body looks like a tube lit
        // from the left.
        cairo_pattern_t* g = cairo_pattern_create_linear(26, 0, 70, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.8, 0.85);
        cairo_pattern_add_color_stop_rgb(g, 0.4, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.65, 0.72);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Nose cone and window.
        cairo_move_to(cr, 48, 6);
        // Starts from the same tip as the body, and its lower edge curves upwards to follow the
        // round shape.
        cairo_curve_to(cr, 58, 15, 63, 24, 65, 34);
        cairo_curve_to(cr, 54, 30, 42, 30, 31, 34);
        cairo_curve_to(cr, 33, 24, 38, 15, 48, 6);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xD93A3A));
        cairo_fill(cr);
        cairo_arc(cr, 48, 60, 11, 0, 2 * M_PI);
        SetColor(cr, Hex(0x5A6472));
        cairo_fill(cr);
        cairo_arc(cr, 48, 60, 8, 0, 2 * M_PI);
        FillVertical(cr, 52, 68, Hex(0x9ADCFF), Hex(0x2E7DC0));
        cairo_fill(cr);
        cairo_rectangle(cr, 41, 112, 14, 6);
        SetColor(cr, Hex(0x5A6472));
        cairo_fill(cr);
    });
    add("btn_autofinish", 220, 96, {}, "automatic-finish button (double chevron up into a card)",
        [](cairo_t* cr) {
            Glossy(cr, 4, 6, 212, 82, 36, Hex(0x8E5BD0));
            SetColor(cr, kWhite);
            // A small card with a lightning bolt.
            RoundedRect(cr, 26, 20, 36, 50, 5);
            cairo_fill(cr);
            cairo_move_to(cr, 47, 26);
            cairo_line_to(cr, 35, 47);
            cairo_line_to(cr, 44, 47);
            cairo_line_to(cr, 40, 64);
            cairo_line_to(cr, 53, 41);
            cairo_line_to(cr, 44, 41);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xF5B40B));
            cairo_fill(cr);
            cairo_set_line_width(cr, 7);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            SetColor(cr, kWhite);
            // Three chevrons pointing right, starting at x = 96, 130 and 164, are collected in one
            // path and stroked together. The last tip lies at 178, well within the button's right
            // edge at 216.
            for (int i = 0; i < 3; ++i) {
                double x = 96 + i * 34;
                cairo_move_to(cr, x, 30);
                cairo_line_to(cr, x + 14, 45);
                cairo_line_to(cr, x, 60);
            }
            cairo_stroke(cr);
        });

    // Rating stars, crown, medals.
    add("star_on", 88, 88, {}, "rate prompt star, chosen", [](cairo_t* cr) { StarShape(cr, 88, true); });
    add("star_off", 88, 88, {}, "rate prompt star, not chosen",
        [](cairo_t* cr) { StarShape(cr, 88, false); });
    add("crown", 112, 88, {}, "daily-challenge crown",
        [](cairo_t* cr) { CrownShape(cr, 14, 12, 84, 66, kGold); });
    add("badge_finished", 72, 72, {}, "finished date: medal with a check", [](cairo_t* cr) {
        Medal(cr, 36, 30, 24, kGold, Hex(0x2E8BC0));
        cairo_save(cr);
        // The check glyph is scaled to 28 pixels, so moving its origin back by 14 centres it on
        // the medal at (36, 30).
        cairo_translate(cr, 36 - 14, 30 - 14);
        cairo_scale(cr, 28.0 / 64, 28.0 / 64);
        SetColor(cr, kWhite);
        IconCheck(cr);
        cairo_restore(cr);
    });
    add("badge_record_all", 160, 176, {}, "win dialog: new best score of all time", [](cairo_t* cr) {
        Medal(cr, 80, 80, 56, kGold, Hex(0xD93A3A));
        // The crown is 56 wide starting at 52, which centres it on the medal's axis at x = 80.
        CrownShape(cr, 52, 54, 56, 44, Hex(0xFFF3C4));
    });
    add("badge_record_today", 160, 176, {}, "win dialog: new best score of today", [](cairo_t* cr) {
        Medal(cr, 80, 80, 56, Hex(0xC9D3DE), Hex(0x2E8BC0));
        Star(cr, 80, 80, 5, 30, 13);
        FillVertical(cr, 50, 110, Hex(0xFFE066), Hex(0xF59E0B));
        cairo_fill(cr);
    });
    add("win_light", 512, 512, {}, "rays behind the win title (rotate it)", [](cairo_t* cr) {
        for (int i = 0; i < 16; ++i) {
            // The rays start 22.5 degrees apart and are 10 degrees wide, leaving gaps of 12.5
            // degrees.
            double a0 = i * M_PI / 8, a1 = a0 + M_PI / 18;
            cairo_move_to(cr, 256, 256);
            // With a current point set, cairo_arc first draws a line to the start of the arc, and
            // closing the path completes the wedge. A radius of 256 just touches the picture's
            // edges, so the rays keep their shape when it is rotated.
            cairo_arc(cr, 256, 256, 256, a0, a1);
            cairo_close_path(cr);
        }
        // Inside the start radius of 20 the colour stays at its strongest; at the rim it has faded
        // out completely.
        cairo_pattern_t* g = cairo_pattern_create_radial(256, 256, 20, 256, 256, 256);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    add("ribbon_title", 480, 120, {}, "title ribbon of dialogs", [](cairo_t* cr) {
        // The tails point outwards and side * -70 leads back towards the middle. The left one runs
        // from 6 to 76 with its notch at 28, the right one from 474 to 404.
        for (int side = -1; side <= 1; side += 2) {
            double x = side < 0 ? 6 : 474;
            cairo_move_to(cr, x, 40);
            cairo_line_to(cr, x + side * -70, 40);
            cairo_line_to(cr, x + side * -70, 100);
            cairo_line_to(cr, x, 100);
            cairo_line_to(cr, x + side * -22, 70);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xA32A22));
            cairo_fill(cr);
        }
        cairo_move_to(cr, 50, 20);
        // The upper and lower edge bow by the same 14 units, so the band keeps a height of 68
        // along its length. It starts at x = 50 and covers the inner ends of the tails.
        cairo_curve_to(cr, 180, 6, 300, 6, 430, 20);
        cairo_line_to(cr, 430, 88);
        cairo_curve_to(cr, 300, 74, 180, 74, 50, 88);
        cairo_close_path(cr);
        FillVertical(cr, 10, 88, Hex(0xF0574A), Hex(0xC8352A));
        cairo_fill(cr);
    });

    // Calendar cells, one picture per state part; they are layered by the cell template.
    const double cs = 84;
    // The cells derive their margins from cs, so it has to equal the width and height passed to
    // add.
    add("cal_arrived", 84, 84, {}, "date today or earlier",
        [cs](cairo_t* cr) { CalendarCell(cr, cs, kWhite, Hex(0xC9D3DE), 1); });
    add("cal_not_arrived", 84, 84, {}, "future date",
        [cs](cairo_t* cr) { CalendarCell(cr, cs, Hex(0xE3E8EE), Hex(0xE3E8EE), 0.7); });
    add("cal_playable", 84, 84, {}, "date that can be played",
        [cs](cairo_t* cr) { CalendarCell(cr, cs, Hex(0xEAF6FF), Hex(0x7FB8E6), 1); });
    add("cal_unplayable", 84, 84, {}, "date that cannot be played",
        [cs](cairo_t* cr) { CalendarCell(cr, cs, Hex(0xD5DAE1), Hex(0xBAC2CC), 0.8); });
    add("cal_finish", 84, 84, {}, "won date (gold with a crown mark)", [cs](cairo_t* cr) {
        CalendarCell(cr, cs, Hex(0xFFE9A8), Hex(0xE0A820), 1);
        // The small crown sits in the upper right corner and leaves the middle of the cell free.
        CrownShape(cr, 56, 10, 20, 15, kGold);
    });
    add("cal_unfinish", 84, 84, {}, "date not won",
        [cs](cairo_t* cr) { CalendarCell(cr, cs, kWhite, Hex(0xC9D3DE), 1); });
    add("cal_past", 84, 84, {}, "past date",
        [cs](cairo_t* cr) { CalendarCell(cr, cs, Hex(0xF4F6F9), Hex(0xD5DAE1), 1); });
    add("cal_today", 84, 84, {}, "today's date ring", [cs](cairo_t* cr) {
        RoundedRect(cr, 4, 4, cs - 8, cs - 8, 14);
        SetColor(cr, Hex(0x3DAA4A));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x2A7A34));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    add("cal_selected", 84, 84, {}, "selection frame", [cs](cairo_t* cr) {
        // Only stroked, so the cell underneath stays visible. Half of the 5-pixel line lies
        // outside the path at 3, which leaves half a pixel to the picture's edge.
        RoundedRect(cr, 3, 3, cs - 6, cs - 6, 15);
        SetColor(cr, Hex(0xF08A24));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });

    // Progress bar, panels, toggles.
    add("progress_bg", 320, 32, {16, 16, 16, 16}, "progress track", [](cairo_t* cr) {
        // The end curve covers 1 + 15 = 16 pixels, exactly the slice border, so stretching the bar
        // does not distort its ends.
        RoundedRect(cr, 1, 1, 318, 30, 15);
        SetColor(cr, Hex(0x1A2430, 0.75));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0xFFFFFF, 0.3));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    add("progress_fill", 320, 32, {16, 16, 16, 16}, "progress fill", [](cairo_t* cr) {
        // Has the same picture size as the track but is inset by 4, so laid over it a dark edge
        // remains. Here too 4 + 12 gives the border of 16.
        RoundedRect(cr, 4, 4, 312, 24, 12);
        FillVertical(cr, 4, 28, Hex(0x9BE36A), Hex(0x3DAA4A));
        cairo_fill(cr);
        RoundedRect(cr, 10, 7, 300, 7, 3.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
        cairo_fill(cr);
    });
    add("panel_dialog", 480, 560, {56, 56, 56, 56}, "dialog panel",
        [](cairo_t* cr) { Panel(cr, 480, 560, 40, Hex(0xFDFCF8), Hex(0xECE7DC), Hex(0xC8B98E)); });
    add("panel_dark", 480, 560, {56, 56, 56, 56}, "dark dialog panel",
        [](cairo_t* cr) { Panel(cr, 480, 560, 40, Hex(0x34405A), Hex(0x1F2739), Hex(0x0F1420)); });
    add("panel_header", 440, 100, {44, 44, 44, 44}, "dialog title bar", [](cairo_t* cr) {
        // Fills the picture to its edges, without a shadow margin. The borders of 44 contain the
        // radius of 40 and leave 12 rows in the middle to stretch.
        RoundedRect(cr, 0, 0, 440, 100, 40);
        FillVertical(cr, 0, 100, Hex(0x3D9BD6), Hex(0x236FA6));
        cairo_fill(cr);
        RoundedRect(cr, 10, 6, 420, 38, 30);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill(cr);
    });
    add("panel_inner", 400, 200, {28, 28, 28, 28}, "inset box inside a dialog", [](cairo_t* cr) {
        RoundedRect(cr, 2, 2, 396, 196, 22);
        SetColor(cr, Hex(0xE3DCCB));
        cairo_fill(cr);
        // The lighter box lies 4 pixels below the top of the darker one but only 2 inside its
        // other edges; the wider strip at the top makes the box look sunken.
        RoundedRect(cr, 4, 6, 392, 190, 20);
        SetColor(cr, Hex(0xF6F2E8));
        cairo_fill(cr);
    });
    add("theme_item_frame", 180, 180, {24, 24, 24, 24}, "theme picker item frame", [](cairo_t* cr) {
        // The corners end at 4 + 18 = 22, just inside the border of 24.
        RoundedRect(cr, 4, 4, 172, 172, 18);
        SetColor(cr, Hex(0xFFFFFF, 0.9));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0xC9D3DE));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    add("select_mark", 52, 52, {}, "selected item tick", [](cairo_t* cr) {
        cairo_arc(cr, 26, 26, 23, 0, 2 * M_PI);
        FillVertical(cr, 3, 49, Hex(0x5CC96A), Hex(0x2E9A3E));
        cairo_fill_preserve(cr);
        SetColor(cr, kWhite);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 10, 10);
        // Half size makes the glyph 32 pixels wide; starting at 10 it is centred on the disc at
        // 26.
        cairo_scale(cr, 0.5, 0.5);
        SetColor(cr, kWhite);
        IconCheck(cr);
        cairo_restore(cr);
    });
    // Draws both states of the switch. The two lambdas below take a copy of it, because they are
    // called after this function has returned.
    auto toggle = [](cairo_t* cr, bool on) {
        RoundedRect(cr, 2, 4, 116, 56, 28);
        FillVertical(cr, 4, 60, on ? Hex(0x4CC35A) : Hex(0xB8C0CA), on ? Hex(0x2E9A3E) : Hex(0x96A0AC));
        cairo_fill(cr);
        // The knob centres at 30 and 90 mirror each other about the middle of the picture. With a
        // radius of 24 the knob keeps 4 pixels of distance to the track's edge.
        double kx = on ? 90 : 30;
        cairo_arc(cr, kx, 34, 24, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
        cairo_fill(cr);
        cairo_arc(cr, kx, 32, 24, 0, 2 * M_PI);
        FillVertical(cr, 8, 56, kWhite, Hex(0xE6EAF0));
        cairo_fill(cr);
    };
    add("toggle_on", 120, 64, {}, "switch on", [toggle](cairo_t* cr) { toggle(cr, true); });
    add("toggle_off", 120, 64, {}, "switch off", [toggle](cairo_t* cr) { toggle(cr, false); });
    auto check = [](cairo_t* cr, bool on) {
        RoundedRect(cr, 4, 4, 52, 52, 12);
        SetColor(cr, on ? Hex(0x3DAA4A) : kWhite);
        cairo_fill_preserve(cr);
        SetColor(cr, on ? Hex(0x2A7A34) : Hex(0xAAB2BD));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        if (on) {
            cairo_save(cr);
            cairo_translate(cr, 8, 8);
            // The glyph is 44 pixels wide from 8 to 52 and so centred in the box of 60.
            cairo_scale(cr, 44.0 / 64, 44.0 / 64);
            SetColor(cr, kWhite);
            IconCheck(cr);
            cairo_restore(cr);
        }
    };
    add("checkbox_on", 60, 60, {}, "check box ticked", [check](cairo_t* cr) { check(cr, true); });
    add("checkbox_off", 60, 60, {}, "check box empty", [check](cairo_t* cr) { check(cr, false); });
    auto radio = [](cairo_t* cr, bool on) {
        cairo_arc(cr, 26, 26, 21, 0, 2 * M_PI);
        SetColor(cr, kWhite);
        cairo_fill_preserve(cr);
        SetColor(cr, on ? Hex(0x3DAA4A) : Hex(0xAAB2BD));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        // The dot's radius of 12 leaves a white gap to the ring at 21, so the chosen state does
        // not depend on colour alone.
        if (on) {
            cairo_arc(cr, 26, 26, 12, 0, 2 * M_PI);
            SetColor(cr, Hex(0x3DAA4A));
            cairo_fill(cr);
        }
    };
    add("radio_on", 52, 52, {}, "language choice, selected", [radio](cairo_t* cr) { radio(cr, true); });
    add("radio_off", 52, 52, {}, "language choice, not selected", [radio](cairo_t* cr) { radio(cr, false); });

    // Table pieces: hint frame and light, empty piles.
    add("hint_frame", 168, 219, {28, 28, 28, 28},
        "glowing frame around a hinted card (12 px outside the card)", [](cairo_t* cr) {
            // Draws the glow from the outside in. The outermost ring starts at 12 - 9.6 = 2.4;
            // each line is 3.2 wide but only 1.6 from the next, so neighbours overlap and the
            // faint colour builds up. The 144 and 195 are the card size from Faces.h and have to
            // change with it.
            for (int i = 6; i >= 1; --i) {
                RoundedRect(cr, 12 - i * 1.6, 12 - i * 1.6, 144 + i * 3.2, 195 + i * 3.2, 10 + i * 1.6);
                cairo_set_source_rgba(cr, 1, 0.85, 0.2, 0.09);
                cairo_set_line_width(cr, 3.2);
                cairo_stroke(cr);
            }
            // This 4-pixel line covers 9 to 13, so it overlaps the card's edge at 12 by one pixel
            // and leaves no gap.
            RoundedRect(cr, 11, 11, 146, 197, 11);
            SetColor(cr, Hex(0xFFD23A));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        });
    add("hint_light", 256, 256, {}, "soft light behind hinted cards", [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_radial(128, 128, 0, 128, 128, 128);
        // Fades to nothing at a radius of 128, half the picture, so the corners stay transparent.
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
    // Draws an empty pile in the size of a card. suit only decides whether the letter appears: any
    // value above 0 gives the same picture. refill adds the two arrows used for the stock.
    auto slot = [](cairo_t* cr, int suit, bool refill) {
        // The inset of 2 keeps the outer half of the 3-pixel line inside the picture.
        RoundedRect(cr, 2, 2, kCardWidth - 4, kCardHeight - 4, kCardRadius);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        if (suit > 0) {
            CenteredTextPath(cr, Font::SerifBold, 64, "A", kCardWidth / 2.0, kCardHeight / 2.0);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
            cairo_fill(cr);
        }
        if (refill) {
            cairo_save(cr);
            // The glyph is enlarged to 80 pixels, so going back 40 from the card's centre places
            // it in the middle.
            cairo_translate(cr, kCardWidth / 2.0 - 40, kCardHeight / 2.0 - 40);
            cairo_scale(cr, 80.0 / 64, 80.0 / 64);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
            IconRefill(cr);
            cairo_restore(cr);
        }
    };
    add("slot_empty", kCardWidth, kCardHeight, {}, "empty tableau pile",
        [slot](cairo_t* cr) { slot(cr, 0, false); });
    add("slot_foundation", kCardWidth, kCardHeight, {}, "empty foundation",
        [slot](cairo_t* cr) { slot(cr, 1, false); });
    add("slot_refill", kCardWidth, kCardHeight, {}, "empty stock: tap to refill",
        [slot](cairo_t* cr) { slot(cr, 0, true); });
    add("card_shadow", kCardWidth + 24, kCardHeight + 24, {24, 24, 24, 24}, "soft shadow under a lifted card",
        [](cairo_t* cr) { SoftShadow(cr, 12, 14, kCardWidth, kCardHeight, kCardRadius, 10, 0.45); });

    // Particles of the foundation effect and the sparkle.
    add("particle_spark", 32, 32, {}, "sparkle", [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
        // The extra stop at 0.3 makes the bright core small and the halo around it long and faint.
        cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 0.9, 0.5, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.3, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // An inner radius of 2.5 against 15 gives four very thin rays.
        Star(cr, 16, 16, 4, 15, 2.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    });
    // Suit numbers start at 1, so entry 0 only fills the place and the loop can index directly.
    const char* suitNames[] = {"", "spade", "heart", "club", "diamond"};
    for (int suit = 1; suit <= 4; ++suit) {
        add(std::string("particle_") + suitNames[suit], 48, 48, {}, "foundation particle",
            [suit](cairo_t* cr) { Particle(cr, 48, suit); });
    }

    // One badge per language, in the order of the settings record's language values.
    for (int i = 0; i < 11; ++i) {
        // The file name carries the position in kLanguages, from flag_0 to flag_10, so moving an
        // entry there changes which language a picture stands for. A new language also needs the
        // array size and this loop's limit raised.
        add("flag_" + std::to_string(i), 80, 80, {}, std::string("language badge ") + kLanguages[i].label,
            [i](cairo_t* cr) { LanguageBadge(cr, 80, kLanguages[i]); });
    }
    return items;
}

// The list is built on the first call and then kept for the whole run. AddUiJobs and WriteUiIndex
// therefore see the same items in the same order, and pointers to them stay valid.
const std::vector<UiItem>& Items() {
    static const std::vector<UiItem> kItems = MakeItems();
    return kItems;
}

}  // namespace

// Empties the UI folder and queues one job per item; the pictures themselves are drawn when the
// jobs run.
void AddUiJobs(JobList& jobs, const std::string& imagesDir) {
    std::string dir = FolderPath(imagesDir, "UI");
    for (const UiItem& item : Items()) {
        // The job keeps a pointer rather than a copy, which relies on the static list never
        // changing after it was built.
        const UiItem* p = &item;
        jobs.push_back({dir + "/" + item.name + ".png",
                        [p](const std::string& path) { return RenderPng(p->w, p->h, path, p->draw); }});
    }
}

// Writes the index from the item list alone and does not look at the picture files. The UI folder
// must exist already, as fopen does not create it, and AddUiJobs must not run afterwards because
// it would delete the index with the rest of the folder.
bool WriteUiIndex(const std::string& imagesDir) {
    std::string path = imagesDir + "/UI/index.json";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::fprintf(f,
                 "{\n  \"_about\": \"UI pictures: name (file name without .png), size in pixels, nine-slice "
                 "borders [left, top, right, bottom] (all 0: not sliced)\",\n  \"sprites\": [\n");
    const auto& items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const UiItem& it = items[i];
        // Names and notes go into the JSON as they are, without escaping, so they must not contain
        // double quotes or backslashes. The comma is left out after the last item, where JSON does
        // not allow one.
        std::fprintf(f,
                     "    {\"name\": \"%s\", \"width\": %d, \"height\": %d, \"slice\": [%d, %d, %d, %d], "
                     "\"note\": \"%s\"}%s\n",
                     it.name.c_str(), it.w, it.h, it.slice.left, it.slice.top, it.slice.right,
                     it.slice.bottom, it.note.c_str(), i + 1 < items.size() ? "," : "");
    }
    std::fprintf(f, "  ]\n}\n");
    // Buffered text may reach the disk only when the file is closed, so a write that fails at that
    // point is noticed through this result.
    return std::fclose(f) == 0;
}

}  // namespace artgen
