// The 27 card-back designs. Each is its own pattern (not a recolour of another), inside a white
// or tinted border like printed decks, some with a centre medallion.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Draw.h"
#include "Faces.h"
#include "Jobs.h"
#include "Suits.h"

namespace artgen {

namespace {

// Queues the PNG jobs for the card backs and holds the code those jobs run. AddBackJobs builds the
// design table once and adds two jobs per row, a full picture and a preview, both ending in
// DrawBack. DrawBack paints the border, clips to the panel, moves the origin to the panel's corner
// and calls the row's pattern, then adds shade, emblem and outlines on top. The patterns share one
// cairo context and rely on the current path being empty when they start; Fill and Stroke keep it
// so, because both use up the path.
constexpr int kBackCount = 27;
// Border width on all four sides. The panel size follows from it, but several patterns use fixed
// row and column counts, so a smaller inset or a larger card needs those counts checked too.
constexpr double kInset = 7;
constexpr double kPanelW = kCardWidth - 2 * kInset;
constexpr double kPanelH = kCardHeight - 2 * kInset;

// DrawBack paints base over the whole panel before the pattern runs, so whatever a pattern leaves
// bare shows base. Some patterns also draw with base as a third tone over a and b.
struct BackColors {
    Rgb base, a, b;
};

using Pattern = std::function<void(cairo_t*, const BackColors&)>;

enum class Emblem { None, Medallion, Suits, Star, Ring };

// One row of the table in MakeBacks. The border colour stays visible only in the kInset wide
// frame, since the panel is painted over the rest.
struct BackDesign {
    const char* name;
    Rgb border;
    BackColors colors;
    Emblem emblem;
    Pattern pattern;
};

// cairo_fill clears the path, so the next shape starts afresh. Code that needs both a filled and
// an outlined shape must call cairo_fill_preserve first and Stroke after it.
void Fill(cairo_t* cr, const Rgb& c) {
    SetColor(cr, c);
    cairo_fill(cr);
}

// The width is measured under the transform in force at this call, so the same design gets thinner
// lines in the scaled-down preview. The colour and width stay set afterwards.
void Stroke(cairo_t* cr, const Rgb& c, double w) {
    SetColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// Patterns draw in panel coordinates: (0, 0) to (kPanelW, kPanelH), clipped by the caller.
void Lattice(cairo_t* cr, const BackColors& c) {
    // Both diagonals shift sideways by kPanelH over the full height, which makes them 45 degree
    // lines. Starting at -kPanelH brings in the lines that enter through the left edge.
    for (double d = -kPanelH; d < kPanelW + kPanelH; d += 11) {
        for (double off : {-1.6, 1.6}) {
            cairo_move_to(cr, d + off, 0);
            cairo_line_to(cr, d + off + kPanelH, kPanelH);
            cairo_move_to(cr, d + off, kPanelH);
            cairo_line_to(cr, d + off + kPanelH, 0);
        }
    }
    Stroke(cr, c.a, 0.9);
    for (double y = 0; y < kPanelH + 11; y += 11) {
        // Odd rows start half a step in, which staggers the dots: at y = 11 the row number is 1
        // and x starts at 5.5.
        for (double x = (static_cast<int>(y / 11) % 2) * 5.5; x < kPanelW + 11; x += 11) {
            // Without a new sub path, cairo_arc would join each circle to the end of the previous
            // one with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 1.3, 0, 2 * M_PI);
        }
    }
    Fill(cr, c.b);
}

void Damask(cairo_t* cr, const BackColors& c) {
    const double sx = 36, sy = 44;
    for (int row = -1; row < 6; ++row) {
        for (int col = -1; col < 5; ++col) {
            // Odd rows move half a cell to the right. In C++ -1 % 2 is -1, which still counts as
            // true, so row -1 is shifted like the other odd rows.
            double cx = col * sx + (row % 2 ? sx / 2 : 0), cy = row * sy;
            // A four-lobed flourish: teardrop petals with curls.
            for (int k = 0; k < 4; ++k) {
                // Save and restore cover the transform but not the path. Each petal is fixed in
                // place as its points are added, so all four remain in one path for the single
                // Fill after the loop.
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, k * M_PI / 2);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, 6, -4, 7, -13, 0, -17);
                cairo_curve_to(cr, -7, -13, -6, -4, 0, 0);
                cairo_restore(cr);
            }
            Fill(cr, c.a);
            for (int k = 0; k < 4; ++k) {
                // The dots sit on the 45 degree diagonals, between petals that point along the
                // axes. For k = 0 the dot lies about 8.5 right and 8.5 down from the centre.
                double ang = M_PI / 4 + k * M_PI / 2;
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + 12 * std::cos(ang), cy + 12 * std::sin(ang), 2.2, 0, 2 * M_PI);
            }
            Fill(cr, c.b);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, 2.6, 0, 2 * M_PI);
            Fill(cr, c.b);
        }
    }
}

void Chevrons(cairo_t* cr, const BackColors& c) {
    const double h = 14, amp = 9;
    int i = 0;
    // Each band is one closed outline: the upper zigzag from left to right, then the lower one
    // back, 14 * 0.55 = 7.7 further down. The first band starts above the panel, yet its tips
    // reach -14 + 9 + 7.7 = 2.7 inside it, so starting at 0 would lose them.
    for (double y = -h; y < kPanelH + h; y += h, ++i) {
        cairo_move_to(cr, -10, y);
        for (double x = -10; x <= kPanelW + 20; x += 18) {
            cairo_line_to(cr, x + 9, y + amp);
            cairo_line_to(cr, x + 18, y);
        }
        cairo_line_to(cr, kPanelW + 20, y + h * 0.55);
        for (double x = kPanelW + 20; x >= -10; x -= 18) {
            cairo_line_to(cr, x - 9, y + h * 0.55 + amp);
            cairo_line_to(cr, x - 18, y + h * 0.55);
        }
        cairo_close_path(cr);
        Fill(cr, i % 2 ? c.a : c.b);
    }
}

void Waves(cairo_t* cr, const BackColors& c) {
    int i = 0;
    for (double y = -10; y < kPanelH + 12; y += 8, ++i) {
        cairo_move_to(cr, 0, y);
        // Dividing by kPanelW gives two whole periods across the panel whatever its width. Each
        // line is 0.6 radians ahead of the one above, so the vertical distance between neighbours
        // varies but stays above 5.6, well over the 2.2 line width.
        for (double x = 0; x <= kPanelW; x += 2)
            cairo_line_to(cr, x, y + 4 * std::sin(x / kPanelW * 4 * M_PI + i * 0.6));
        Stroke(cr, i % 3 == 0 ? c.b : c.a, 2.2);
    }
}

void StarsPattern(cairo_t* cr, const BackColors& c) {
    // The generator is built anew from a constant on every call, so the large picture and its
    // preview start from the same seed and no state passes between jobs.
    Rng rng(404);
    for (int i = 0; i < 70; ++i) {
        // Each star takes its numbers in turn: x, y, radius, then the last argument of Star. An
        // extra or missing draw would move all the stars and dots that follow.
        double x = rng.Range(0, kPanelW), y = rng.Range(0, kPanelH), r = rng.Range(1.2, 3.4);
        Star(cr, x, y, 5, r, r * 0.42, rng.Range(0, 1));
        Fill(cr, i % 4 == 0 ? c.b : c.a);
    }
    for (int i = 0; i < 120; ++i) {
        // No new sub path is needed here, because the Fill before each arc has already emptied the
        // path.
        cairo_arc(cr, rng.Range(0, kPanelW), rng.Range(0, kPanelH), 0.5, 0, 2 * M_PI);
        Fill(cr, Mix(c.a, c.base, 0.4));
    }
}

void Rosettes(cairo_t* cr, const BackColors& c) {
    // Overlapping circles on a triangular grid form six-petal rosettes.
    const double r = 10;
    for (int row = -1; row < 14; ++row) {
        for (int col = -1; col < 10; ++col) {
            // Centres are 17.32 apart in a row, rows are 15 apart, and odd rows shift by 8.66, so
            // each centre is 17.32 from its six nearest neighbours. That is less than the diameter
            // of 20, hence the overlap. The last column stands at 9 * 17.32 = 155.9 and the last
            // row at 195.
            double x = col * r * 1.732 + (row % 2 ? r * 0.866 : 0), y = row * r * 1.5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        }
    }
    Stroke(cr, c.a, 0.9);
    // The grid is walked a second time so that the dots lie on top of every circle line; the
    // position formula must match the one above.
    for (int row = -1; row < 14; ++row) {
        for (int col = -1; col < 10; ++col) {
            double x = col * r * 1.732 + (row % 2 ? r * 0.866 : 0), y = row * r * 1.5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
        }
    }
    Fill(cr, c.b);
}

void Checkers(cairo_t* cr, const BackColors& c) {
    const double s = 10;
    cairo_save(cr);
    // Moving the origin to the panel's centre first makes the board turn about that point. The
    // squares reach 140 units each way, which leaves spare area for the clip to trim after the 45
    // degree turn.
    cairo_translate(cr, kPanelW / 2, kPanelH / 2);
    cairo_rotate(cr, M_PI / 4);
    for (int y = -14; y < 14; ++y) {
        for (int x = -14; x < 14; ++x) {
            // Comparing with 0 keeps the pattern regular across the negative indexes, where an odd
            // sum gives -1 rather than 1.
            if ((x + y) % 2 == 0) cairo_rectangle(cr, x * s, y * s, s, s);
        }
    }
    Fill(cr, c.a);
    cairo_restore(cr);
}

void Tartan(cairo_t* cr, const BackColors& c) {
    const double period = 36;
    auto bands = [&](bool vertical) {
        // The kPanelH limit serves both directions, which is enough as long as the panel is at
        // least as tall as it is wide. Surplus vertical bands fall outside the clip.
        for (double p = -period; p < kPanelH + period; p += period) {
            struct B {
                double off, w;
                const Rgb* col;
                double a;
            };
            // Offset, width, colour and opacity of each band. The last one ends at 31 + 1.2 =
            // 32.2, inside the period of 36, so one repeat does not run into the next.
            B list[] = {{0, 12, &c.a, 0.55}, {16, 2, &c.b, 0.9}, {22, 6, &c.a, 0.4}, {31, 1.2, &c.b, 0.8}};
            for (const B& b : list) {
                if (vertical) {
                    cairo_rectangle(cr, p + b.off, 0, b.w, kPanelH);
                } else {
                    cairo_rectangle(cr, 0, p + b.off, kPanelW, b.w);
                }
                // Each band is filled separately because its opacity differs. The bands let
                // earlier ones show through, so crossings come out stronger: two of 0.55 cover 1 -
                // 0.45 * 0.45, about 0.8.
                SetColor(cr, *b.col, b.a);
                cairo_fill(cr);
            }
        }
    };
    bands(false);
    bands(true);
    // Twill texture: fine diagonal lines.
    for (double d = -kPanelH; d < kPanelW; d += 3) {
        cairo_move_to(cr, d, kPanelH);
        cairo_line_to(cr, d + kPanelH, 0);
    }
    SetColor(cr, Hex(0x000000), 0.08);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void Argyle(cairo_t* cr, const BackColors& c) {
    const double w = 26, h = 36;
    for (int row = -1; row < 7; ++row) {
        for (int col = -1; col < 7; ++col) {
            // Rows are half a diamond (18) apart and odd rows shift by half a width (13), so
            // neighbouring diamonds share whole edges without gap or overlap.
            double x = col * w + (row % 2 ? w / 2 : 0), y = row * h / 2;
            cairo_move_to(cr, x, y - h / 2);
            cairo_line_to(cr, x + w / 2, y);
            cairo_line_to(cr, x, y + h / 2);
            cairo_line_to(cr, x - w / 2, y);
            cairo_close_path(cr);
            Fill(cr, (row + col) % 2 ? c.a : c.base);
        }
    }
    double dashes[] = {3, 2.5};
    cairo_set_dash(cr, dashes, 2, 0);
    for (double d = -kPanelH * 2; d < kPanelW * 2; d += w) {
        cairo_move_to(cr, d, 0);
        // The line moves 26 across for every 36 down, the same slope as the diamond edges, so the
        // dashes run parallel to them.
        cairo_line_to(cr, d + kPanelH * w / h, kPanelH);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - kPanelH * w / h, kPanelH);
    }
    Stroke(cr, c.b, 0.9);
    // The dash setting outlasts the stroke. Going back to solid here keeps it away from later
    // strokes in the same context state.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void Polka(cairo_t* cr, const BackColors& c) {
    const double s = 14;
    for (int row = 0; row < 16; ++row) {
        for (int col = -1; col < 12; ++col) {
            cairo_new_sub_path(cr);
            // The factor 0.87 is close to half the square root of 3. With the half-step shift, a
            // dot is 7 across and 12.18 down from its neighbours in the next row, about 14 away,
            // like those in its own row. Odd rows get the smaller dots.
            cairo_arc(cr, col * s + (row % 2 ? s / 2 : 0), row * s * 0.87, row % 2 ? 3.2 : 4.2, 0, 2 * M_PI);
        }
    }
    Fill(cr, c.a);
}

void Ripples(cairo_t* cr, const BackColors& c) {
    for (int corner = 0; corner < 4; ++corner) {
        // The remainder picks left or right and the quotient top or bottom: 0 is top left, 1 top
        // right, 2 bottom left, 3 bottom right. Full circles are drawn and the clip leaves the
        // part inside the panel.
        double cx = corner % 2 ? kPanelW : 0, cy = corner / 2 ? kPanelH : 0;
        for (double r = 6; r < 110; r += 7) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        }
        // The remainder is 0 for corners 0 and 3, so diagonally opposite corners share a colour.
        Stroke(cr, corner % 3 ? c.a : c.b, 1.6);
    }
}

void Scales(cairo_t* cr, const BackColors& c) {
    const double r = 9;
    // Rows go from bottom to top because each scale hangs 9 down while rows are only 6.75 apart.
    // The upper row must be painted later to cover the flat tops of the row below.
    for (int row = 28; row >= -1; --row) {
        for (int col = -1; col < 10; ++col) {
            double x = col * 2 * r + (row % 2 ? r : 0), y = row * r * 0.75;
            cairo_new_sub_path(cr);
            // With y pointing down, angles 0 to pi trace the lower half of the circle, and closing
            // the path adds the flat top edge.
            cairo_arc(cr, x, y, r, 0, M_PI);
            cairo_close_path(cr);
            SetLinearGradient(cr, 0, y, 0, y + r, c.a, c.base);
            cairo_fill_preserve(cr);
            Stroke(cr, c.b, 0.8);
        }
    }
}

void Honeycomb(cairo_t* cr, const BackColors& c) {
    const double r = 9;
    for (int row = -1; row < 14; ++row) {
        for (int col = -1; col < 10; ++col) {
            // Columns are 13.5 apart and odd columns drop by half a cell (7.8), which makes the
            // hexagons interlock.
            double x = col * r * 1.5, y = row * r * 1.732 + (col % 2 ? r * 0.866 : 0);
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3;
                // Drawing at 0.92 of the radius leaves base visible as walls about 1.25 wide. The
                // first cairo_line_to after a new sub path only sets the starting point.
                cairo_line_to(cr, x + r * 0.92 * std::cos(a), y + r * 0.92 * std::sin(a));
            }
            cairo_close_path(cr);
            // Picks one cell in five, moving along from row to row: columns 0 and 5 in row 0,
            // columns 2 and 7 in row 1.
            Fill(cr, (row * 3 + col) % 5 == 0 ? c.b : c.a);
        }
    }
}

void Sunburst(cairo_t* cr, const BackColors& c) {
    double cx = kPanelW / 2, cy = kPanelH / 2;
    const int rays = 32;
    // Steps of two fill every other sector, giving 16 rays of 11.25 degrees with equal gaps of
    // base between them.
    for (int i = 0; i < rays; i += 2) {
        double a0 = i * 2 * M_PI / rays, a1 = (i + 1) * 2 * M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 200 * std::cos(a0), cy + 200 * std::sin(a0));
        cairo_line_to(cr, cx + 200 * std::cos(a1), cy + 200 * std::sin(a1));
        cairo_close_path(cr);
    }
    Fill(cr, c.a);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 110);
    cairo_pattern_add_color_stop_rgba(g, 0, c.b.r, c.b.g, c.b.b, 0.9);
    // Both stops have the same colour and differ only in opacity, so the glow fades out without
    // changing hue. Beyond radius 110 the gradient keeps its last stop, which is fully
    // transparent, and the rays stay as they were.
    cairo_pattern_add_color_stop_rgba(g, 1, c.b.r, c.b.g, c.b.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the gradient, so this releases only the one taken at
    // creation.
    cairo_pattern_destroy(g);
}

void Spiral(cairo_t* cr, const BackColors& c) {
    double cx = kPanelW / 2, cy = kPanelH / 2;
    for (int arm = 0; arm < 2; ++arm) {
        cairo_move_to(cr, cx, cy);
        for (double t = 0; t < 9 * 2 * M_PI; t += 0.05) {
            double r = 1.9 * t;
            cairo_line_to(cr, cx + r * std::cos(t + arm * M_PI), cy + r * std::sin(t + arm * M_PI));
        }
        Stroke(cr, arm ? c.b : c.a, 3.2);
    }
}

void Mandala(cairo_t* cr, const BackColors& c) {
    double cx = kPanelW / 2, cy = kPanelH / 2;
    const double rings[] = {16, 28, 42, 58, 76, 96};
    // Petals span r - 12 to r + 3, so the three inner rings overlap slightly: ring 1 ends at 31
    // and ring 2 begins at 30. Going from the outside in puts the inner petals on top.
    for (int ri = 5; ri >= 0; --ri) {
        int petals = 8 + ri * 4;
        double r = rings[ri];
        for (int i = 0; i < petals; ++i) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, i * 2 * M_PI / petals + ri * 0.2);
            cairo_move_to(cr, 0, -r + 12);
            cairo_curve_to(cr, 5, -r + 6, 4, -r, 0, -r - 3);
            cairo_curve_to(cr, -4, -r, -5, -r + 6, 0, -r + 12);
            cairo_restore(cr);
        }
        Fill(cr, ri % 2 ? c.a : c.b);
    }
    // The innermost petals begin 16 - 12 = 4 from the centre, so this disc of radius 7 covers
    // their inner tips.
    cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
    Fill(cr, c.b);
}

void Stripes(cairo_t* cr, const BackColors& c) {
    // Stripes lean left by kPanelH on the way down, so those that meet the bottom right corner
    // start far beyond the right edge. Each fills 8 of every 16 units.
    for (double d = -kPanelH; d < kPanelW + kPanelH; d += 16) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + 8, 0);
        cairo_line_to(cr, d + 8 - kPanelH, kPanelH);
        cairo_line_to(cr, d - kPanelH, kPanelH);
        cairo_close_path(cr);
    }
    Fill(cr, c.a);
    for (double d = -kPanelH; d < kPanelW + kPanelH; d += 16) {
        // The thin line sits at 11, inside the bare part between 8 and 16, so it does not touch
        // the stripes.
        cairo_move_to(cr, d + 11, 0);
        cairo_line_to(cr, d + 11 - kPanelH, kPanelH);
    }
    Stroke(cr, c.b, 1.0);
}

void Mosaic(cairo_t* cr, const BackColors& c) {
    Rng rng(2718);
    const double s = 16;
    for (int row = 0; row < 13; ++row) {
        for (int col = 0; col < 10; ++col) {
            double x = col * s, y = row * s;
            // Each tile takes three numbers in a fixed order, one for the orientation and one for
            // each triangle's colour. Changing the number of draws or columns would recolour the
            // tiles that follow.
            bool flip = rng.Uniform() < 0.5;
            for (int t = 0; t < 2; ++t) {
                if (flip) {
                    cairo_move_to(cr, x, y);
                    cairo_line_to(cr, x + s, y);
                    cairo_line_to(cr, t ? x + s : x, y + s);
                } else {
                    cairo_move_to(cr, x, y + s);
                    cairo_line_to(cr, x + s, y + s);
                    cairo_line_to(cr, t ? x + s : x, y);
                }
                cairo_close_path(cr);
                double k = rng.Uniform();
                Fill(cr, k < 0.33 ? c.a : (k < 0.66 ? c.b : Mix(c.a, c.b, 0.5)));
            }
        }
    }
}

void Meander(cairo_t* cr, const BackColors& c) {
    // A Greek-key border round a plain field.
    const double u = 4;
    // Adds one open hook to the path without drawing it: up 12, right 12, down 8, left 8, up 4,
    // right 4. It fills a 12 unit square, and the step of 16 leaves 4 between hooks.
    auto key = [&](double x, double y) {
        cairo_move_to(cr, x, y + 3 * u);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + 3 * u, y);
        cairo_line_to(cr, x + 3 * u, y + 2 * u);
        cairo_line_to(cr, x + u, y + 2 * u);
        cairo_line_to(cr, x + u, y + u);
        cairo_line_to(cr, x + 2 * u, y + u);
    };
    for (double x = 2; x < kPanelW - 12; x += 4 * u) {
        key(x, 3);
        key(x, kPanelH - 3 * u - 3);
    }
    for (double y = 5 * u; y < kPanelH - 20; y += 4 * u) {
        key(3, y);
        key(kPanelW - 3 * u - 3, y);
    }
    // The cap is read when the stroke is made, so it may be set after the path is built. It
    // extends each open end by half the line width, and the restore in DrawBack undoes it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    Stroke(cr, c.a, 1.3);
    // The frame is inset by 4 * 4 + 2 = 18, clear of the hooks, which end 3 + 12 = 15 from the
    // edge.
    cairo_rectangle(cr, 4 * u + 2, 4 * u + 2, kPanelW - 8 * u - 4, kPanelH - 8 * u - 4);
    Stroke(cr, c.b, 1.0);
}

void Quatrefoil(cairo_t* cr, const BackColors& c) {
    const double s = 22;
    for (int row = -1; row < 10; ++row) {
        for (int col = -1; col < 8; ++col) {
            double x = col * s, y = row * s;
            cairo_new_sub_path(cr);
            for (int k = 0; k < 4; ++k) {
                double a = k * M_PI / 2;
                // Each half circle ends where the next begins: the right lobe ends at (5.5, 5.5)
                // from the centre, and the lower one starts there. The four arcs thus form one
                // outline without joining lines.
                cairo_arc(cr, x + s / 4 * std::cos(a), y + s / 4 * std::sin(a), s / 4, a - M_PI / 2,
                          a + M_PI / 2);
            }
            cairo_close_path(cr);
        }
    }
    Stroke(cr, c.a, 1.8);
    for (int row = -1; row < 10; ++row) {
        for (int col = -1; col < 8; ++col) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, col * s + s / 2, row * s + s / 2, 1.8, 0, 2 * M_PI);
        }
    }
    Fill(cr, c.b);
}

void Fans(cairo_t* cr, const BackColors& c) {
    const double r = 14;
    // Fans rise 14 but rows are 12.6 apart, so working upwards lets each row cover the topmost 1.4
    // of the one below.
    for (int row = 16; row >= -1; --row) {
        for (int col = -1; col < 7; ++col) {
            double x = col * 2 * r + (row % 2 ? r : 0), y = row * r * 0.9;
            // The largest half disc comes first so that the smaller ones stay visible on it. The
            // radii 14, 10.5, 7 and 3.5 divide to 4, 3, 2 and 1, which alternates base and a.
            for (double rr = r; rr > 2; rr -= 3.5) {
                cairo_move_to(cr, x, y);
                cairo_arc_negative(cr, x, y, rr, 0, M_PI);
                cairo_close_path(cr);
                Fill(cr, static_cast<int>(rr / 3.5) % 2 ? c.a : c.base);
            }
            cairo_move_to(cr, x - r, y);
            cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
            Stroke(cr, c.b, 0.9);
        }
    }
}

void SuitGrid(cairo_t* cr, const BackColors& c) {
    const double s = 15;
    int i = 0;
    for (int row = 0; row < 14; ++row) {
        for (int col = 0; col < 10; ++col, ++i) {
            // Gives suits 1 to 4 in turn along a row. Each row starts one suit later, so equal
            // suits line up on diagonals.
            int suit = (row + col) % 4 + 1;
            SuitPath(cr, suit, col * s + (row % 2 ? s / 2 : 0) + 4, row * s + 6, 8, false);
            Fill(cr, IsRed(suit) ? c.b : c.a);
        }
    }
}

void Basket(cairo_t* cr, const BackColors& c) {
    const double s = 18;
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 9; ++col) {
            double x = col * s, y = row * s;
            bool horizontal = (row + col) % 2 == 0;
            for (int k = 0; k < 3; ++k) {
                if (horizontal) {
                    RoundedRect(cr, x + 1, y + 1 + k * s / 3, s - 2, s / 3 - 1.5, 1.5);
                } else {
                    RoundedRect(cr, x + 1 + k * s / 3, y + 1, s / 3 - 1.5, s - 2, 1.5);
                }
                if (horizontal) {
                    // The gradient is placed in panel coordinates, so it has to move with each
                    // strip. It runs across the strip's short side, which makes the strip look
                    // rounded.
                    SetLinearGradient(cr, 0, y + k * s / 3, 0, y + (k + 1) * s / 3, c.a, c.b);
                } else {
                    SetLinearGradient(cr, x + k * s / 3, 0, x + (k + 1) * s / 3, 0, c.a, c.b);
                }
                cairo_fill(cr);
            }
        }
    }
}

void Circuit(cairo_t* cr, const BackColors& c) {
    Rng rng(9001);
    const double s = 10;
    for (int i = 0; i < 60; ++i) {
        double x = rng.Int(0, 13) * s, y = rng.Int(0, 18) * s;
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 5; ++k) {
            int dir = rng.Int(0, 3);
            double len = rng.Int(1, 3) * s;
            // Only one of x and y changes per step, always by a multiple of 10, so tracks have
            // right angles and share grid lines. Walks may leave the panel, where the clip cuts
            // them.
            x += dir == 0 ? len : (dir == 1 ? -len : 0);
            y += dir == 2 ? len : (dir == 3 ? -len : 0);
            cairo_line_to(cr, x, y);
        }
        Stroke(cr, i % 5 ? c.a : c.b, 1.2);
        cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
        Fill(cr, c.b);
    }
}

void Gingham(cairo_t* cr, const BackColors& c) {
    const double s = 12;
    for (double x = 0; x < kPanelW; x += 2 * s) cairo_rectangle(cr, x, 0, s, kPanelH);
    SetColor(cr, c.a, 0.5);
    cairo_fill(cr);
    // The second set needs its own fill. Two half-opaque layers give 0.75 where they cross against
    // 0.5 elsewhere, while a single path holding both would come out flat.
    for (double y = 0; y < kPanelH; y += 2 * s) cairo_rectangle(cr, 0, y, kPanelW, s);
    SetColor(cr, c.a, 0.5);
    cairo_fill(cr);
}

void Guilloche(cairo_t* cr, const BackColors& c) {
    // Banknote-style bundles of phase-shifted sine curves.
    for (int band = 0; band < 5; ++band) {
        double cy = 18 + band * 38;
        for (int k = 0; k < 9; ++k) {
            cairo_move_to(cr, 0, cy);
            for (double x = 0; x <= kPanelW; x += 1.5) {
                // Only the sine depends on k, so all nine curves meet on the centre line wherever
                // the cosine is zero, which gives the pinched look. The swing is at most 12 each
                // way, so bands 38 apart stay separate.
                double y = cy + 12 * std::sin(x / 14 + k * 0.7) * std::cos(x / 37 + band);
                cairo_line_to(cr, x, y);
            }
            Stroke(cr, k % 2 ? c.a : c.b, 0.6);
        }
    }
}

void Weave(cairo_t* cr, const BackColors& c) {
    // Interlaced ribbons: over-under strips in two directions.
    const double s = 12;
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < 16; ++row) {
            for (int col = 0; col < 12; ++col) {
                // Pass 0 puts horizontal strips on the even cells and pass 1 vertical ones on the
                // odd cells. Each strip sticks out 1 past its cell, and the crossing strip next
                // door starts 2 in, so 1 unit of base shows between them.
                bool over = (row + col) % 2 == pass;
                if (!over) continue;
                if (pass == 0) {
                    RoundedRect(cr, col * s - 1, row * s + 2, s + 2, s - 4, 2);
                    Fill(cr, c.a);
                } else {
                    RoundedRect(cr, col * s + 2, row * s - 1, s - 4, s + 2, 2);
                    Fill(cr, c.b);
                }
            }
        }
    }
}

// A row's position becomes its file number in AddBackJobs, so a row inserted in the middle
// renumbers all later pictures. The number of rows must equal kBackCount, because that loop
// indexes the table without a check.
std::vector<BackDesign> MakeBacks() {
    const Rgb white = Hex(0xFFFFFF);
    return {
        {"Red lattice", white, {Hex(0xB3202A), Hex(0xF4C7C3), Hex(0xFFE7A8)}, Emblem::None, Lattice},
        {"Blue damask", white, {Hex(0x1D3F8A), Hex(0x5C82D6), Hex(0xC9D6F5)}, Emblem::Medallion, Damask},
        {"Chevrons", white, {Hex(0x0E6B54), Hex(0x2FA37F), Hex(0xE8F5EE)}, Emblem::None, Chevrons},
        {"Waves", white, {Hex(0x0B3954), Hex(0x1FA0B8), Hex(0xBDEBF2)}, Emblem::None, Waves},
        {"Night stars",
         Hex(0xE9E2C8),
         {Hex(0x141B3C), Hex(0xF2D77E), Hex(0xFFFFFF)},
         Emblem::Star,
         StarsPattern},
        {"Rosettes", white, {Hex(0x6B1530), Hex(0xE0B05A), Hex(0xF6DE9E)}, Emblem::None, Rosettes},
        {"Checkers", white, {Hex(0x202020), Hex(0xC62828), Hex(0xFFFFFF)}, Emblem::Ring, Checkers},
        {"Tartan", white, {Hex(0x1E4D2B), Hex(0xB71C1C), Hex(0xF5D04A)}, Emblem::None, Tartan},
        {"Argyle", white, {Hex(0x5A2E7A), Hex(0x8E5BB5), Hex(0xE9D8F5)}, Emblem::None, Argyle},
        {"Polka dots", white, {Hex(0xE86A1C), Hex(0xFFE3C8), Hex(0xFFFFFF)}, Emblem::None, Polka},
        {"Ripples", white, {Hex(0x0F5F66), Hex(0x6FD0C8), Hex(0xE2FBF8)}, Emblem::None, Ripples},
        {"Fish scales", white, {Hex(0x0B4D3A), Hex(0x2E9E6E), Hex(0xA8E6C8)}, Emblem::None, Scales},
        {"Honeycomb", Hex(0x3A2A10), {Hex(0x4A3412), Hex(0xE0A030), Hex(0xF6D07A)}, Emblem::None, Honeycomb},
        {"Ribbon weave", white, {Hex(0x5A3A22), Hex(0xC8925A), Hex(0xE8C89A)}, Emblem::None, Weave},
        {"Sunburst", white, {Hex(0xB8261C), Hex(0xE55A2A), Hex(0xFFD36B)}, Emblem::None, Sunburst},
        {"Spiral", white, {Hex(0x2A2370), Hex(0x7A6FE0), Hex(0xC6C0FF)}, Emblem::None, Spiral},
        {"Mandala", white, {Hex(0xA3195B), Hex(0xF07AA8), Hex(0xFFD166)}, Emblem::None, Mandala},
        {"Candy stripes", white, {Hex(0xFFFFFF), Hex(0x1C3D7A), Hex(0xD93A3A)}, Emblem::Medallion, Stripes},
        {"Mosaic", white, {Hex(0x23395B), Hex(0x406E8E), Hex(0x8EA8C3)}, Emblem::None, Mosaic},
        {"Greek key", Hex(0xD4AF37), {Hex(0x111111), Hex(0xD4AF37), Hex(0x9C7F2A)}, Emblem::Suits, Meander},
        {"Quatrefoil", white, {Hex(0x0B7A75), Hex(0xE8F7F5), Hex(0xFFD36B)}, Emblem::None, Quatrefoil},
        {"Art deco fans", Hex(0x1A1A1A), {Hex(0x1A1A1A), Hex(0x3A3224), Hex(0xD4AF37)}, Emblem::None, Fans},
        {"Suit pattern", white, {Hex(0xEEF1F6), Hex(0x39485E), Hex(0xC8313E)}, Emblem::None, SuitGrid},
        {"Basket weave", white, {Hex(0x7A5530), Hex(0xE2C08D), Hex(0xA67C4E)}, Emblem::None, Basket},
        {"Circuit", Hex(0x0A0F0D), {Hex(0x0C1F17), Hex(0x2BD98C), Hex(0xB8FFDF)}, Emblem::None, Circuit},
        {"Gingham", white, {Hex(0xFFFFFF), Hex(0x3A7BD5), Hex(0x3A7BD5)}, Emblem::Ring, Gingham},
        {"Guilloche", Hex(0xEDE7F6), {Hex(0x3E2160), Hex(0xB39DDB), Hex(0xE1D5F5)}, Emblem::None, Guilloche},
    };
}

// Works in card coordinates, unlike the patterns, and runs after the shade so that the emblem is
// not darkened by it.
void DrawEmblem(cairo_t* cr, const BackDesign& d) {
    double cx = kCardWidth / 2.0, cy = kCardHeight / 2.0;
    const BackColors& c = d.colors;
    switch (d.emblem) {
        case Emblem::None:
            return;
        case Emblem::Medallion:
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1, 1.3);
            cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
            // The scale turns the circle into an ellipse of 30 by 39. Restoring before the stroke
            // keeps the outline equally thick all round.
            cairo_restore(cr);
            SetColor(cr, Hex(0xFFFFFF));
            cairo_fill_preserve(cr);
            Stroke(cr, c.base, 2.0);
            SuitPath(cr, kSpades, cx, cy, 40);
            // A nearly white base would vanish on the white medallion, so a is used instead. White
            // sums to 3.0 and takes a; the damask blue sums to about 0.9 and keeps base.
            Fill(cr, c.base.r + c.base.g + c.base.b > 2.4 ? c.a : c.base);
            break;
        case Emblem::Suits:
            cairo_arc(cr, cx, cy, 30, 0, 2 * M_PI);
            SetColor(cr, c.base);
            cairo_fill_preserve(cr);
            Stroke(cr, c.a, 1.5);
            for (int s = 1; s <= 4; ++s) {
                // Starts at the top and goes clockwise: suits 1 to 4 land at top, right, bottom
                // and left.
                double a = (s - 1) * M_PI / 2 - M_PI / 2;
                SuitPath(cr, s, cx + 14 * std::cos(a), cy + 14 * std::sin(a), 14);
                Fill(cr, c.a);
            }
            break;
        case Emblem::Star:
            Star(cr, cx, cy, 8, 26, 11);
            Fill(cr, c.a);
            cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
            Fill(cr, c.base);
            break;
        case Emblem::Ring:
            cairo_arc(cr, cx, cy, 26, 0, 2 * M_PI);
            SetColor(cr, Hex(0xFFFFFF));
            cairo_fill_preserve(cr);
            Stroke(cr, c.a, 3.0);
            SuitPath(cr, kHearts, cx, cy, 26);
            Fill(cr, Hex(0xC62828));
            break;
    }
}

void DrawBack(cairo_t* cr, const BackDesign& d) {
    RoundedRect(cr, 0, 0, kCardWidth, kCardHeight, kCardRadius);
    SetColor(cr, d.border);
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRect(cr, kInset, kInset, kPanelW, kPanelH, 6);
    // A clip can only be narrowed, so the save before it is what lets the later steps draw outside
    // the panel again. The restore also drops the pattern's translation and line settings.
    cairo_clip(cr);
    SetColor(cr, d.colors.base);
    cairo_paint(cr);
    cairo_translate(cr, kInset, kInset);
    d.pattern(cr, d.colors);
    cairo_restore(cr);
    // Soft inner shade gives the panel depth.
    cairo_save(cr);
    RoundedRect(cr, kInset, kInset, kPanelW, kPanelH, 6);
    // Keeps the path as well as clipping to it, because the cairo_fill below paints that same
    // shape.
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(kCardWidth / 2.0, kCardHeight / 2.0, 40,
                                                     kCardWidth / 2.0, kCardHeight / 2.0, 120);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.18);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    DrawEmblem(cr, d);
    // Half a unit of inset keeps a 1 unit line wholly inside the edge: centred on 7.5, it covers 7
    // to 8. The card outline below does the same, so its outer half is not cut off by the
    // picture's edge.
    RoundedRect(cr, kInset + 0.5, kInset + 0.5, kPanelW - 1, kPanelH - 1, 6);
    Stroke(cr, Darker(d.colors.base, 0.3), 1.0);
    RoundedRect(cr, 0.5, 0.5, kCardWidth - 1, kCardHeight - 1, kCardRadius - 0.5);
    Stroke(cr, Hex(0x000000, 0.25), 1.0);
}

}  // namespace

void AddBackJobs(JobList& jobs, const std::string& imagesDir) {
    // Jobs keep pointers to these rows and run after this function may have returned, so the table
    // must be static and must not be resized once built.
    static const std::vector<BackDesign> kBacks = MakeBacks();
    std::string full = FolderPath(imagesDir, "CardBack"), small = FolderPath(imagesDir, "CardBackSmall");
    for (int i = 0; i < kBackCount; ++i) {
        const BackDesign* d = &kBacks[i];
        jobs.push_back({full + "/" + std::to_string(i) + ".png", [d](const std::string& path) {
                            return RenderPng(
                                kCardArtWidth, kCardArtHeight, path, [d](cairo_t* cr) { DrawBack(cr, *d); },
                                kCardArtScale);
                        }});
        // Previews: the same back at two thirds of its size, drawn from vectors rather than scaled pixels.
        jobs.push_back({small + "/" + std::to_string(i) + ".png", [d](const std::string& path) {
                            return RenderPng(96, 130, path, [d](cairo_t* cr) {
                                // Maps the whole card onto the 96 by 130 picture. Each axis has
                                // its own factor, so a card of other proportions would be
                                // stretched rather than cropped.
                                cairo_scale(cr, 96.0 / kCardWidth, 130.0 / kCardHeight);
                                DrawBack(cr, *d);
                            });
                        }});
    }
}

}  // namespace artgen
