// The 36 table backgrounds at canvas size (720 x 1280): felts, woods, gradients, skies, fabrics and
// patterns. All keep a calm middle tone so cards stay readable; textures come from seeded noise.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Draw.h"
#include "Jobs.h"
#include "Suits.h"

namespace artgen {

namespace {

// Renders a numbered set of table pictures and queues one job per picture. A lazily built list
// holds a recipe for each one: a function giving the colour of a pixel, an optional cairo drawing
// step and an edge darkening strength. A job looks up its recipe by index, fills an image surface
// pixel by pixel, draws the overlay and then the vignette on the same surface, saves it, and
// scales that surface down for the preview. Texture factories return closures holding their
// colours and seeds. Noise and random draws use fixed seeds, so a recipe's position in the list
// and its seeds together decide what each numbered file shows.
constexpr int kBgWidth = 720;
constexpr int kBgHeight = 1280;
// Must equal the number of entries pushed in MakeBackgrounds: the job loop counts to this value
// and the list is indexed without a bounds check. Add or remove an entry and this number together.
constexpr int kBgCount = 36;
// The preview keeps the canvas proportions, a quarter of 720 x 1280 on each axis, so scaling down
// does not stretch the picture.
constexpr int kPreviewW = 180;
constexpr int kPreviewH = 320;

using PixelFn = std::function<Rgb(double x, double y)>;
using Overlay = std::function<void(cairo_t*)>;

struct Background {
    const char* name;
    PixelFn pixels;   // base texture, evaluated per pixel
    Overlay overlay;  // vector decoration drawn on top (may be empty)
    double vignette;  // darkening towards the edges, 0..1
};

double Clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Uses floor rather than truncation, so negative input still lands in 0..1: Frac(-0.25) is 0.75.
// Patterns whose phase is pushed below zero therefore repeat without a mirrored break at zero.
double Frac(double v) {
    return v - std::floor(v);
}

// Scales brightness; k above 1 lightens. Each channel is clamped by itself, so a strong k can
// shift the hue once one channel reaches 1. The fourth component is set to 1, not taken from c.
Rgb Shade(const Rgb& c, double k) {
    return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), 1};
}

// Writes straight into the surface memory, so s must be a 32-bit image surface of at least the
// canvas size. The stride is in bytes, which is why it is added to the char pointer before the
// cast to 32-bit pixels.
void PixelPass(cairo_surface_t* s, const PixelFn& fn) {
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kBgHeight; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < kBgWidth; ++x) {
            Rgb c = fn(x + 0.5, y + 0.5);
            // ARGB32 keeps a pixel as one native-endian word with alpha on top and colours
            // premultiplied; with alpha at 0xFF the premultiplied and plain values are the same.
            // Clamping comes before the shift because a channel over 255 would spill into its
            // neighbour. Adding 0.5 rounds: 0.5 becomes 128, and 1.0 becomes 255.5, cut to 255.
            row[x] = 0xFF000000u | (static_cast<uint32_t>(Clamp01(c.r) * 255 + 0.5) << 16) |
                     (static_cast<uint32_t>(Clamp01(c.g) * 255 + 0.5) << 8) |
                     static_cast<uint32_t>(Clamp01(c.b) * 255 + 0.5);
        }
    }
    // Cairo has to be told that the pixels changed behind its back before it draws on this surface
    // again.
    cairo_surface_mark_dirty(s);
}

// Darkens with a black radial gradient. Within 252 px of the inner centre the picture is
// untouched; the outer circle has a radius of 960 px and reaches past the corners, so full
// strength is not met on the canvas. Top corners get about 0.65 of the strength and bottom corners
// about 0.70.
void Vignette(cairo_t* cr, double strength) {
    if (strength <= 0) return;
    cairo_pattern_t* g = cairo_pattern_create_radial(kBgWidth / 2.0, kBgHeight * 0.45, kBgWidth * 0.35,
                                                     kBgWidth / 2.0, kBgHeight * 0.5, kBgHeight * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, strength);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// Felt: fine fibre grain over slow cloudy variation.
PixelFn Felt(Rgb base, uint32_t seed, double spot = 0.18) {
    // Captures by value, because the returned function outlives the arguments of this call. The
    // three noise layers use consecutive seeds so that they do not repeat each other.
    return [=](double x, double y) {
        double fib =
            ValueNoise(x * 0.7, y * 0.7, seed) * 0.6 + ValueNoise(x * 0.23, y * 0.23, seed + 1) * 0.4;
        double cloud = Fbm(x / 180, y / 180, seed + 2, 3);
        double dx = (x - kBgWidth / 2.0) / kBgWidth, dy = (y - kBgHeight * 0.42) / kBgHeight;
        // A soft lamp spot centred a little above the middle. Brightness is 1 + spot at the centre
        // and falls to 1 at a normalised distance of 1 / 2.2, about 0.45, so the left and right
        // edges already have the plain base level.
        double light = 1 + spot * (1 - std::min(1.0, std::sqrt(dx * dx + dy * dy) * 2.2));
        return Shade(base, light * (0.9 + 0.09 * fib + 0.08 * cloud));
    };
}

// Wood grain: growth rings distorted by noise, along the y axis; `plank` splits into boards.
PixelFn Wood(Rgb light, Rgb dark, uint32_t seed, double plank, double ringScale, bool horizontal = false) {
    // Works in board space: x runs across the grain and y along it. Setting horizontal swaps the
    // two inputs, and nothing further down needs to know about it.
    return [=](double px, double py) {
        double x = horizontal ? py : px, y = horizontal ? px : py;
        // A plank width of 0 means one uncut slab: board stays 0 and the division is skipped. With
        // plank 120, x = 250 gives board 2 and bx = 10.
        int board = plank > 0 ? static_cast<int>(std::floor(x / plank)) : 0;
        double bx = plank > 0 ? x - board * plank : x;
        // Shifts each board along its grain, so that neighbours do not show the same figure side
        // by side.
        double offset = board * 173.0;
        // Long grain lines that wander slowly along the board, with fine fibres between them.
        double warp = Fbm(bx / 260 + board * 3.1, (y + offset) / 700, seed + board, 4) * 3.2 +
                      0.25 * std::sin((y + offset) / 180 + board);
        double ring = Frac((bx / ringScale) + warp);
        // The sine is zero at both ends of a ring, so the jump of Frac from 1 back to 0 leaves no
        // hard line.
        double grain = std::pow(std::fabs(std::sin(ring * M_PI)), 0.8);
        double streak = ValueNoise(bx * 0.9, (y + offset) * 0.015, seed + 7 + board);
        Rgb c = Mix(dark, light, 0.35 + 0.5 * grain + 0.15 * streak);
        c = Shade(c, 0.92 + 0.16 * ValueNoise(board * 1.7, 0.5, seed + 11));
        if (plank > 0) {
            // Distance to the nearer long edge of the board. The two pixels beside a joint, with
            // centres at 0.5 and 1.5, are shaded to 0.65 and 0.85, which draws a soft groove.
            double edge = std::min(bx, plank - bx);
            if (edge < 2.0) c = Shade(c, 0.55 + 0.2 * edge);
            // End joints come every 900 px along a board and are staggered by 391 px per board:
            // board 0 has one at y = 0 and 900, board 1 at 509, board 2 at 118 and 1018.
            double seam = std::fmod(y + board * 391.0, 900.0);
            if (seam < 2.0) c = Shade(c, 0.6);
        }
        return c;
    };
}

PixelFn Gradient(Rgb top, Rgb bottom, uint32_t seed) {
    return [=](double x, double y) {
        double t = y / kBgHeight;
        // One offset is added to all three channels, so it changes brightness and not hue. The
        // sums may leave 0..1 slightly; PixelPass clamps them.
        double n = (ValueNoise(x * 0.9, y * 0.9, seed) - 0.5) * 0.02;  // dither against banding
        Rgb c = Mix(top, bottom, t);
        return Rgb{c.r + n, c.g + n, c.b + n, 1};
    };
}

// Woven fabric: two thread directions with per-thread tone changes.
PixelFn Fabric(Rgb warp, Rgb weft, uint32_t seed, double thread, bool twill) {
    return [=](double x, double y) {
        int cx = static_cast<int>(x / thread), cy = static_cast<int>(y / thread);
        // Decides which thread lies on top. Plain weave is a checkerboard. Twill runs two over and
        // two under, and each row shifts by one thread, which gives the diagonal: sums 0 and 1 are
        // over, 2 and 3 under.
        bool over = twill ? ((cx + cy) % 4 < 2) : ((cx + cy) % 2 == 0);
        double fx = Frac(x / thread), fy = Frac(y / thread);
        double tone = over ? 0.85 + 0.15 * std::sin(fy * M_PI) : 0.85 + 0.15 * std::sin(fx * M_PI);
        // The noise is sampled by thread number alone, by column for the warp and by row for the
        // weft, so a thread keeps its tone along its whole length.
        double jitter = ValueNoise(over ? cx * 1.0 : 0.0, over ? 0.0 : cy * 1.0, seed) * 0.12;
        double slub = Fbm(x / 60, y / 60, seed + 3, 2) * 0.1;
        // The 0.08 taken off offsets the brightness that jitter and slub add.
        return Shade(over ? warp : weft, tone + jitter + slub - 0.08);
    };
}

PixelFn StarrySky(Rgb top, Rgb bottom, uint32_t seed, double density) {
    return [=](double x, double y) {
        // The power above 1 holds the top colour for longer: halfway down, the blend is about 0.41
        // instead of 0.5.
        Rgb c = Mix(top, bottom, std::pow(y / kBgHeight, 1.3));
        double neb = Fbm(x / 260, y / 260, seed, 4);
        c = Mix(c, Lighter(top, 0.25), std::max(0.0, neb - 0.55) * 0.6);
        // Stars: one candidate per 3x3 cell, bright only for a few cells.
        int cx = static_cast<int>(x / 3), cy = static_cast<int>(y / 3);
        // Sampled by cell number, so all nine pixels of a cell share one value; the remainder
        // tests below then pick its middle pixel, making a star one pixel in size. With density
        // 0.035 the threshold is 0.965, and h = 0.99 gives b of about 0.71 and a blend of about
        // 0.83 towards white.
        double h = ValueNoise(cx + 0.0, cy + 0.0, seed + 5);
        if (h > 1 - density && static_cast<int>(x) % 3 == 1 && static_cast<int>(y) % 3 == 1) {
            double b = (h - (1 - density)) / density;
            c = Mix(c, Hex(0xFFFFFF), 0.4 + 0.6 * b);
        }
        return c;
    };
}

// Scatters soft discs from a seeded generator. The draws for x, y and radius come in a fixed
// order, and changing that order or adding a draw moves the discs that follow. Colours are taken
// in rotation, so the list must not be empty.
void Bokeh(cairo_t* cr, uint32_t seed, const std::vector<Rgb>& colors, int count, double rmin, double rmax) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(0, kBgWidth), y = rng.Range(0, kBgHeight), r = rng.Range(rmin, rmax);
        const Rgb& c = colors[i % colors.size()];
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.2, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.16);
        // Alpha falls gently up to 0.85 of the way out and then drops to zero at the rim, which
        // keeps the look of a disc without a jagged edge.
        cairo_pattern_add_color_stop_rgba(g, 0.85, c.r, c.g, c.b, 0.11);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Paints the whole canvas. Past radius r the gradient continues its last, fully transparent stop,
// so pixels there do not change. The centre may lie off the canvas.
void Glow(cairo_t* cr, double x, double y, double r, const Rgb& c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// Strokes a dashed rounded outline twice, a wider dark one and then the thread colour on top. The
// inset applies to all four sides: 26 leaves a frame of 668 x 1228.
void Stitching(cairo_t* cr, double inset, const Rgb& c) {
    double dash[] = {10, 7};
    cairo_set_dash(cr, dash, 2, 0);
    RoundedRect(cr, inset, inset, kBgWidth - 2 * inset, kBgHeight - 2 * inset, 28);
    SetColor(cr, Hex(0x000000), 0.35);
    cairo_set_line_width(cr, 3);
    cairo_save(cr);
    cairo_translate(cr, 0, 1.5);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
    // The path is not part of what save and restore cover, and the preserving stroke kept it, so
    // it is cleared before the second outline is built.
    cairo_new_path(cr);
    RoundedRect(cr, inset, inset, kBgWidth - 2 * inset, kBgHeight - 2 * inset, 28);
    SetColor(cr, c);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The dash pattern stays on the context until changed; resetting it keeps later strokes solid.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Calls cell at each lattice point, starting one step outside the canvas and ending past the far
// edges, so shapes cut by an edge or shifted by half a step leave no gap. Step 120 gives rows -1
// to 11 and columns -1 to 7. The indices can be negative, which callers must allow for when they
// take remainders. Each cell has to fill or stroke its own path, or it runs into the next one.
void TilePattern(cairo_t* cr, double step,
                 const std::function<void(cairo_t*, double, double, int, int)>& cell) {
    int rows = static_cast<int>(kBgHeight / step) + 2, cols = static_cast<int>(kBgWidth / step) + 2;
    for (int r = -1; r < rows; ++r) {
        for (int c = -1; c < cols; ++c) cell(cr, c * step, r * step, r, c);
    }
}

// An entry's position becomes its index and its file name, so inserting or reordering entries
// renumbers the pictures after that point. Appending keeps the existing numbers.
std::vector<Background> MakeBackgrounds() {
    std::vector<Background> b;
    // --- Felts, each with its own finish.
    b.push_back({"Green felt", Felt(Hex(0x1F6B3A), 11, 0.22), {}, 0.45});
    b.push_back({"Blue felt, embossed suits", Felt(Hex(0x1B4F7A), 12, 0.1),
                 [](cairo_t* cr) {
                     TilePattern(cr, 120, [](cairo_t* cr, double x, double y, int r, int c) {
                         // The doubled remainder keeps the result in 1..4 for negative indices: r
                         // = c = -1 gives -2, then 2, then suit 3.
                         int suit = ((r + c) % 4 + 4) % 4 + 1;
                         // Odd rows move by half a step, like bricks. For row -1 the remainder is
                         // -1, which still counts as true, so the stagger holds above the top
                         // edge.
                         SuitPath(cr, suit, x + (r % 2 ? 60 : 0), y, 44);
                         cairo_set_source_rgba(cr, 1, 1, 1, 0.045);
                         cairo_fill(cr);
                     });
                 },
                 0.4});
    b.push_back({"Burgundy felt, stitched", Felt(Hex(0x6E1A24), 13, 0.2),
                 [](cairo_t* cr) { Stitching(cr, 26, Hex(0xE0B868, 0.8)); }, 0.5});
    b.push_back({"Teal quilted felt", Felt(Hex(0x1C6366), 14, 0.12),
                 [](cairo_t* cr) {
                     cairo_set_line_width(cr, 2.0);
                     // Each line moves 1280 px sideways over the full height, so the starts must
                     // reach that far left of the canvas to cover the lower left corner.
                     for (double d = -kBgHeight; d < kBgWidth + kBgHeight; d += 90) {
                         cairo_move_to(cr, d, 0);
                         cairo_line_to(cr, d + kBgHeight, kBgHeight);
                         cairo_move_to(cr, d, kBgHeight);
                         cairo_line_to(cr, d + kBgHeight, 0);
                     }
                     cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
                     // The diagonals form one path and are stroked in one call, so the alpha is
                     // applied once where they cross and the crossings do not turn darker.
                     cairo_stroke(cr);
                     TilePattern(cr, 90 / std::sqrt(2.0) * std::sqrt(2.0),
                                 [](cairo_t* cr, double x, double y, int, int) {
                                     cairo_arc(cr, x + 45 - 45, y, 3.5, 0, 2 * M_PI);
                                     cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
                                     cairo_fill(cr);
                                 });
                 },
                 0.4});
    // --- Woods.
    b.push_back({"Oak planks", Wood(Hex(0xC89A62), Hex(0x8A5A30), 21, 120, 38), {}, 0.35});
    b.push_back({"Walnut slab", Wood(Hex(0x7A4E2E), Hex(0x3E2414), 22, 0, 70), {}, 0.45});
    b.push_back({"Birch parquet",
                 [](double x, double y) {
                     // Square parquet tiles whose grain alternates direction.
                     int tx = static_cast<int>(x / 120), ty = static_cast<int>(y / 120);
                     bool flip = (tx + ty) % 2;
                     double lx = std::fmod(x, 120.0), ly = std::fmod(y, 120.0);
                     // u runs across the strips and v along them; swapping them on alternate tiles
                     // turns the grain by 90 degrees. Each 120 px tile holds four strips of 30 px.
                     double u = flip ? lx : ly, v = flip ? ly : lx;
                     double strip = std::floor(u / 30);
                     double grain = Fbm(u / 8 + strip * 5, v / 70 + tx * 3 + ty * 7, 23, 3);
                     Rgb c = Mix(Hex(0xB08A5A), Hex(0xE2C49A), grain);
                     c = Shade(c, 0.94 + 0.1 * ValueNoise(strip + tx * 4, ty * 3.0, 24));
                     // Pixel centres sit at .5, so a limit of 1.5 marks a line one pixel wide at
                     // each strip and tile border.
                     if (std::fmod(u, 30.0) < 1.5 || lx < 1.5 || ly < 1.5) c = Shade(c, 0.7);
                     return c;
                 },
                 {},
                 0.5});
    b.push_back(
        {"Cherry frame with felt",
         [](double x, double y) {
             const double frame = 46;
             if (x < frame || y < frame || x > kBgWidth - frame || y > kBgHeight - frame) {
                 // Built on the first call and kept, since this function runs for each of the
                 // 921,600 pixels of the canvas. The same holds for the felt below.
                 static const PixelFn wood = Wood(Hex(0x9A4A2A), Hex(0x5A2414), 25, 0, 24, true);
                 Rgb c = wood(x, y);
                 double edge = std::min({x, y, kBgWidth - x, kBgHeight - y});
                 // Rounds the moulding: brightness is 0.85 at both sides of the frame and 1.10 in
                 // the middle, 23 px in.
                 return Shade(c, 0.85 + 0.25 * std::sin(edge / frame * M_PI));
             }
             static const PixelFn felt = Felt(Hex(0x23704A), 26, 0.16);
             double inner = std::min({x - frame, y - frame, kBgWidth - frame - x, kBgHeight - frame - y});
             // A shadow cast by the frame on the cloth: 0.6 right at the frame, 0.8 at 9 px and
             // full brightness from 18 px inwards.
             return Shade(felt(x, y), 0.6 + 0.4 * std::min(1.0, inner / 18));
         },
         {},
         0.3});
    // --- Gradients.
    b.push_back({"Sunset", Gradient(Hex(0x3A1C5C), Hex(0xD9663A), 31),
                 [](cairo_t* cr) {
                     // The centre lies just below the bottom edge, at y = 1305.6, so the light
                     // seems to come from under the horizon.
                     Glow(cr, kBgWidth * 0.5, kBgHeight * 1.02, 520, Hex(0xFFC36A), 0.55);
                     Glow(cr, kBgWidth * 0.2, kBgHeight * 0.2, 420, Hex(0x8A3A9A), 0.25);
                 },
                 0.35});
    b.push_back(
        {"Deep ocean", Gradient(Hex(0x0E5A7A), Hex(0x031A2E), 32),
         [](cairo_t* cr) {
             // Light shafts from the surface.
             Rng rng(33);
             for (int i = 0; i < 9; ++i) {
                 double x = rng.Range(-100, kBgWidth + 100), w = rng.Range(30, 90),
                        tilt = rng.Range(-160, 160);
                 cairo_move_to(cr, x, 0);
                 cairo_line_to(cr, x + w, 0);
                 // Shafts widen with depth: one 60 px wide at the surface is 150 px wide at the
                 // bottom, and tilt leans the whole foot sideways.
                 cairo_line_to(cr, x + w * 2.5 + tilt, kBgHeight);
                 cairo_line_to(cr, x + tilt, kBgHeight);
                 cairo_close_path(cr);
                 SetLinearGradient(cr, 0, 0, 0, kBgHeight * 0.9, {0.7, 0.95, 1, 0.12}, {0.7, 0.95, 1, 0});
                 cairo_fill(cr);
             }
         },
         0.4});
    b.push_back({"Mint bokeh", Gradient(Hex(0x1F8A7A), Hex(0x0F3F4F), 34),
                 [](cairo_t* cr) {
                     Bokeh(cr, 35, {Hex(0xCFFFF2), Hex(0x9AF0D8), Hex(0xFFFFFF)}, 40, 20, 70);
                 },
                 0.3});
    // --- Skies.
    b.push_back({"Night sky", StarrySky(Hex(0x0A1030), Hex(0x1C2E5E), 41, 0.035),
                 [](cairo_t* cr) {
                     Glow(cr, 560, 200, 120, Hex(0xFFF6D8), 0.35);
                     // Crescent: the moon's disc minus an offset disc.
                     cairo_save(cr);
                     cairo_rectangle(cr, 0, 0, kBgWidth, kBgHeight);
                     cairo_arc(cr, 578, 190, 34, 0, 2 * M_PI);
                     // Under the even-odd rule the disc inside the canvas rectangle counts as
                     // covered twice and so falls outside the clip. The moon drawn next loses that
                     // part.
                     cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                     cairo_clip(cr);
                     cairo_arc(cr, 560, 200, 38, 0, 2 * M_PI);
                     cairo_set_source_rgb(cr, 0.98, 0.96, 0.88);
                     cairo_fill(cr);
                     // Drops the clip and the fill rule together. Without it the stars below, and
                     // later the vignette, would be missing inside the cut-out disc.
                     cairo_restore(cr);
                     Rng rng(42);
                     for (int i = 0; i < 14; ++i) {
                         double x = rng.Range(0, kBgWidth), y = rng.Range(0, kBgHeight * 0.8),
                                r = rng.Range(3, 7);
                         Star(cr, x, y, 4, r, r * 0.18);
                         cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
                         cairo_fill(cr);
                     }
                 },
                 0.3});
    b.push_back({"Aurora",
                 [](double x, double y) {
                     static const PixelFn sky = StarrySky(Hex(0x050B1A), Hex(0x0B2A3A), 43, 0.02);
                     Rgb c = sky(x, y);
                     for (int band = 0; band < 2; ++band) {
                         // The two bands have their middles at y = 384 and about 614; the sine
                         // moves them by up to 90 px and noise adds finer bends.
                         double center = kBgHeight * (0.3 + 0.18 * band) + 90 * std::sin(x / 160 + band * 2) +
                                         60 * (Fbm(x / 200, band * 3.0, 44 + band, 3) - 0.5);
                         double d = (y - center) / 90;
                         // Brightness follows a bell curve across the band, down to about 0.37 at
                         // 90 px from its centre. The noise changes fast in x and slowly in y,
                         // which produces upright rays.
                         double curtain =
                             std::exp(-d * d) * (0.45 + 0.55 * Fbm(x / 26, band * 10.0 + y / 400, 45, 3));
                         Rgb tint = band ? Hex(0x9A5AE0) : Hex(0x4AF0A0);
                         c = Mix(c, tint, Clamp01(curtain * 0.55));
                     }
                     return c;
                 },
                 {},
                 0.25});
    b.push_back({"Nebula",
                 [](double x, double y) {
                     double n1 = Fbm(x / 240, y / 240, 46, 5), n2 = Fbm(x / 140 + 9, y / 140, 47, 4);
                     // The offsets cut off low noise so that dark sky remains: the purple starts
                     // at n1 of about 0.21 and the blue at n2 of about 0.47.
                     Rgb c = Mix(Hex(0x0A0618), Hex(0x3A1458), Clamp01(n1 * 1.4 - 0.3));
                     c = Mix(c, Hex(0x1E6A8A), Clamp01(n2 * 1.6 - 0.75));
                     // Rounding to pairs of pixels makes each star a 2 x 2 block. Brightness grows
                     // from the threshold: h = 0.996 is half way to white.
                     double h = ValueNoise(std::floor(x / 2), std::floor(y / 2), 48);
                     if (h > 0.992) c = Mix(c, Hex(0xFFFFFF), (h - 0.992) / 0.008);
                     return c;
                 },
                 {},
                 0.3});
    // --- Fabrics.
    b.push_back({"Linen", Fabric(Hex(0xB9A58A), Hex(0xA8937A), 51, 3, false), {}, 0.35});
    b.push_back({"Denim", Fabric(Hex(0x253F66), Hex(0x56698A), 52, 3.5, true), {}, 0.45});
    b.push_back({"Tweed",
                 [](double x, double y) {
                     // The inner term is a triangle wave of y, 0 to 12 px over a 24 px period. It
                     // slides the 12 px stripes sideways by up to one full period and back, which
                     // bends them into a herringbone.
                     double zig = std::fabs(Frac((x + std::fabs(Frac(y / 24) - 0.5) * 24) / 12) - 0.5);
                     double fleck = ValueNoise(x * 0.8, y * 0.8, 53);
                     Rgb c = Mix(Hex(0x4A4A48), Hex(0x7A776E), zig * 1.6);
                     if (fleck > 0.9) c = Mix(c, Hex(0xB8783A), (fleck - 0.9) * 6);
                     return Shade(c, 0.92 + 0.12 * Fbm(x / 50, y / 50, 54, 2));
                 },
                 {},
                 0.4});
    b.push_back({"Burlap", Fabric(Hex(0xA88452), Hex(0x8C6A3E), 55, 7, false), {}, 0.45});
    b.push_back({"Leather",
                 [](double x, double y) {
                     double cells =
                         ValueNoise(x / 5, y / 5, 56) * 0.6 + ValueNoise(x / 2.2, y / 2.2, 57) * 0.4;
                     double patina = Fbm(x / 220, y / 220, 58, 4);
                     return Shade(Mix(Hex(0x4A2A18), Hex(0x7A4A2A), patina), 0.85 + 0.2 * cells);
                 },
                 [](cairo_t* cr) { Stitching(cr, 22, Hex(0xE8D2A8, 0.85)); }, 0.5});
    // --- Stones.
    b.push_back({"Black marble",
                 [](double x, double y) {
                     // Veins: a diagonal sine bent by turbulence, kept thin by a steep power.
                     double turb = 0, amp = 1, fx = x / 220, fy = y / 220;
                     // Each octave halves the strength and doubles the frequency. Taking the
                     // absolute value around 0.5 leaves sharp creases, which make the veins kink.
                     for (int o = 0; o < 5; ++o, amp *= 0.5, fx *= 2, fy *= 2)
                         turb += amp * std::fabs(ValueNoise(fx, fy, 61 + o) - 0.5);
                     double vein = std::fabs(std::sin((x * 0.0035 + y * 0.0055) * M_PI + turb * 9));
                     // A vein runs where the sine crosses zero. The power keeps it thin: vein =
                     // 0.02 still gives about 0.59, while 0.1 gives only about 0.06.
                     double fine = std::pow(1 - vein, 26);
                     double faint =
                         std::pow(1 - std::fabs(std::sin((x * 0.006 - y * 0.002) * M_PI + turb * 12)), 40);
                     Rgb c = Mix(Hex(0x121316), Hex(0x2A2C32), Fbm(x / 60, y / 60, 62, 3));
                     // The grey veins go on first, so the stronger gold ones cover them where they
                     // cross.
                     c = Mix(c, Hex(0x8A8D96), faint * 0.35);
                     return Mix(c, Hex(0xC9A55A), fine * 0.8);
                 },
                 {},
                 0.3});
    b.push_back({"Slate",
                 [](double x, double y) {
                     // The noise is stretched 7.5 times more in x than in y, giving flat
                     // horizontal layers.
                     double strata = Fbm(x / 300, y / 40, 63, 4);
                     double grain = ValueNoise(x * 0.5, y * 0.5, 64);
                     return Shade(Mix(Hex(0x2E3438), Hex(0x4A5258), strata), 0.9 + 0.12 * grain);
                 },
                 {},
                 0.4});
    b.push_back({"Sand dunes",
                 [](double x, double y) {
                     double ridge = std::sin(y / 46 + 2.2 * Fbm(x / 300, y / 300, 65, 3) * M_PI);
                     double grain = ValueNoise(x * 0.9, y * 0.9, 66);
                     Rgb c = Mix(Hex(0x9C6E40), Hex(0xC99660), 0.5 + 0.4 * ridge);
                     return Shade(c, 0.93 + 0.08 * grain);
                 },
                 {},
                 0.45});
    // --- Patterns on dark grounds.
    b.push_back({"Art deco", Felt(Hex(0x123C33), 71, 0.08),
                 [](cairo_t* cr) {
                     cairo_set_line_width(cr, 1.6);
                     TilePattern(cr, 80, [](cairo_t* cr, double x, double y, int r, int) {
                         double cx = x + (r % 2 ? 40 : 0);
                         // Radii 40, 30, 20 and 10 are drawn as upper half circles. The largest is
                         // half the step, so fans in a row touch.
                         for (double rr = 40; rr > 8; rr -= 10) {
                             cairo_arc(cr, cx, y, rr, M_PI, 2 * M_PI);
                             // Without a new sub-path, cairo would join the end of this arc to the
                             // start of the next with a straight line.
                             cairo_new_sub_path(cr);
                         }
                         cairo_set_source_rgba(cr, 0.85, 0.7, 0.35, 0.22);
                         cairo_stroke(cr);
                     });
                 },
                 0.45});
    b.push_back({"Hexagon tiles", Felt(Hex(0x2A2F3A), 72, 0.15),
                 [](cairo_t* cr) {
                     const double r = 44;
                     for (int row = -1; row < 20; ++row) {
                         for (int col = -1; col < 12; ++col) {
                             // Flat-topped hexagons: columns are 66 px apart, rows about 76 px,
                             // and odd columns sit half a row lower. Drawing them at 0.94 of the
                             // radius leaves a joint of about 4.6 px between tiles.
                             double x = col * r * 1.5, y = row * r * 1.732 + (col % 2 ? r * 0.866 : 0);
                             cairo_new_sub_path(cr);
                             for (int k = 0; k < 6; ++k) {
                                 cairo_line_to(cr, x + r * 0.94 * std::cos(k * M_PI / 3),
                                               y + r * 0.94 * std::sin(k * M_PI / 3));
                             }
                             cairo_close_path(cr);
                             double shade = ValueNoise(col * 1.0, row * 1.0, 73);
                             cairo_set_source_rgba(cr, 1, 1, 1, 0.03 + 0.05 * shade);
                             cairo_fill(cr);
                         }
                     }
                 },
                 0.45});
    b.push_back({"Moroccan tiles", Felt(Hex(0x172A55), 74, 0.12),
                 [](cairo_t* cr) {
                     cairo_set_line_width(cr, 3);
                     TilePattern(cr, 96, [](cairo_t* cr, double x, double y, int, int) {
                         const double s = 96;
                         cairo_new_sub_path(cr);
                         for (int k = 0; k < 4; ++k) {
                             double a = k * M_PI / 2;
                             // Four outward half circles of radius 24, centred 24 px from the
                             // middle. Each ends exactly where the next begins, so they form one
                             // closed four-lobed outline. It reaches 48 px, half the step, and
                             // touches its neighbours.
                             cairo_arc(cr, x + s / 4 * std::cos(a), y + s / 4 * std::sin(a), s / 4,
                                       a - M_PI / 2, a + M_PI / 2);
                         }
                         cairo_close_path(cr);
                         cairo_set_source_rgba(cr, 0.55, 0.75, 1, 0.16);
                         cairo_stroke(cr);
                     });
                 },
                 0.4});
    b.push_back({"Damask wallpaper", Felt(Hex(0x5A1626), 75, 0.1),
                 [](cairo_t* cr) {
                     TilePattern(cr, 110, [](cairo_t* cr, double x, double y, int r, int) {
                         double cx = x + (r % 2 ? 55 : 0);
                         for (int k = 0; k < 4; ++k) {
                             cairo_save(cr);
                             cairo_translate(cr, cx, y);
                             cairo_rotate(cr, k * M_PI / 2);
                             cairo_move_to(cr, 0, 0);
                             cairo_curve_to(cr, 18, -12, 20, -38, 0, -48);
                             cairo_curve_to(cr, -20, -38, -18, -12, 0, 0);
                             // Points are transformed as they are added to the path, so restoring
                             // the matrix does not move the petal. The four petals collect in one
                             // path and are filled once below, with even alpha.
                             cairo_restore(cr);
                         }
                         cairo_set_source_rgba(cr, 1, 0.8, 0.6, 0.07);
                         cairo_fill(cr);
                     });
                 },
                 0.5});
    b.push_back({"Low poly",
                 [](double x, double y) {
                     // Triangles from a jittered grid, shaded by a diagonal light.
                     const double s = 90;
                     int gx = static_cast<int>(std::floor(x / s)), gy = static_cast<int>(std::floor(y / s));
                     double fx = x / s - gx, fy = y / s - gy;
                     bool upper = fx + fy < 1;
                     // Doubling gx leaves room for the triangle bit, so both halves of a cell get
                     // their own sample: cell 3 uses 6 for one half and 7 for the other. The tone
                     // is constant inside a triangle.
                     double id = ValueNoise(gx * 2.0 + upper, gy * 2.0, 81);
                     double t = Clamp01((x * 0.4 + y) / (kBgHeight + kBgWidth * 0.4));
                     Rgb c = Mix(Hex(0x3B2A78), Hex(0x1A5A8A), t);
                     return Shade(c, 0.85 + 0.3 * id);
                 },
                 {},
                 0.35});
    b.push_back({"Contour lines",
                 [](double x, double y) {
                     double h = Fbm(x / 260, y / 260, 82, 4) * 14;
                     // Largest, 0.5, where h is a whole number, so a line follows each whole
                     // height level. Gentle slopes give wider lines than steep ones. The blend
                     // below peaks at 0.4.
                     double line = std::fabs(Frac(h) - 0.5);
                     Rgb c = Mix(Hex(0x1B4A34), Hex(0x245E42), Fbm(x / 400, y / 400, 83, 2));
                     return line > 0.46 ? Mix(c, Hex(0x8ED1A8), (line - 0.46) * 10) : c;
                 },
                 {},
                 0.35});
    b.push_back({"Casino pinstripe",
                 [](double x, double y) {
                     // Twenty stripes fit across the canvas. The limit of 1.6 takes in pixel
                     // centres 0.5 and 1.5, so a stripe is two pixels wide.
                     double stripe = std::fmod(x, 36.0);
                     Rgb c = Shade(Hex(0x26282E), 0.94 + 0.1 * ValueNoise(x * 0.6, y * 0.6, 84));
                     if (stripe < 1.6) c = Mix(c, Hex(0x8A8F99), 0.45);
                     return c;
                 },
                 {},
                 0.45});
    b.push_back({"Warm bokeh", Gradient(Hex(0x2A1810), Hex(0x140A08), 85),
                 [](cairo_t* cr) {
                     Bokeh(cr, 86, {Hex(0xFFB86A), Hex(0xFFD89A), Hex(0xE86A3A)}, 70, 18, 80);
                 },
                 0.3});
    b.push_back({"Clouds",
                 [](double x, double y) {
                     Rgb sky = Mix(Hex(0x245C92), Hex(0x6A9CC8), y / kBgHeight);
                     double cl = Fbm(x / 230, y / 150, 87, 5);
                     // Noise below 0.5 leaves clear sky, and the 0.75 cap keeps some blue in the
                     // thickest cloud: cl = 0.75 blends 0.3 of the cloud colour.
                     return Mix(sky, Hex(0xE8F0F8), Clamp01((cl - 0.5) * 1.6) * 0.75);
                 },
                 {},
                 0.3});
    b.push_back({"Zigzag", Felt(Hex(0x3A3F6A), 88, 0.1),
                 [](cairo_t* cr) {
                     cairo_set_line_width(cr, 10);
                     cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
                     // Rows start and end off the canvas so the line ends stay hidden. Each tooth
                     // is 60 px wide and 26 px deep, which leaves space between rows 60 px apart.
                     for (double y = -40; y < kBgHeight + 60; y += 60) {
                         cairo_move_to(cr, -40, y);
                         for (double x = -40; x < kBgWidth + 60; x += 60) {
                             cairo_line_to(cr, x + 30, y + 26);
                             cairo_line_to(cr, x + 60, y);
                         }
                     }
                     cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
                     cairo_stroke(cr);
                 },
                 0.4});
    b.push_back({"Retro dots", Felt(Hex(0x7A5A1A), 89, 0.12),
                 [](cairo_t* cr) {
                     TilePattern(cr, 48, [](cairo_t* cr, double x, double y, int r, int) {
                         cairo_arc(cr, x + (r % 2 ? 24 : 0), y, 9, 0, 2 * M_PI);
                         cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.09);
                         cairo_fill(cr);
                     });
                 },
                 0.45});
    b.push_back({"Casino table", Felt(Hex(0x8A1C1C), 90, 0.2),
                 [](cairo_t* cr) {
                     cairo_set_line_width(cr, 4);
                     for (double r : {860.0, 900.0}) {
                         // The table's printed arc runs low, below the tableau.
                         cairo_arc(cr, kBgWidth / 2.0, 2000, r, 1.16 * M_PI, 1.84 * M_PI);
                         cairo_set_source_rgba(cr, 0.95, 0.8, 0.4, 0.35);
                         cairo_stroke(cr);
                     }
                     Stitching(cr, 18, Hex(0xF0D890, 0.5));
                 },
                 0.45});
    b.push_back({"Forest hills",
                 [](double x, double y) {
                     Rgb c = Mix(Hex(0x2A4A48), Hex(0x0C1E1A), y / kBgHeight);
                     // Layered ridges, each darker and lower.
                     for (int layer = 0; layer < 4; ++layer) {
                         double base = kBgHeight * (0.35 + 0.15 * layer);
                         // Hills topped with pointed fir crowns of varying height.
                         double period = 12 + layer * 4;
                         // A triangle wave, 1 at the tip of a crown and 0 at its sides. The height
                         // below is picked by the same expression under floor, so it changes
                         // exactly where this is 0 and the outline has no steps.
                         double tri = 1 - 2 * std::fabs(Frac(x / period + layer * 0.37) - 0.5);
                         double tall =
                             0.5 + 0.5 * ValueNoise(std::floor(x / period + layer * 0.37), layer * 5.0, 96);
                         double ridge = base - 70 * Fbm(x / 180 + layer * 7, layer * 3.0, 91, 4) -
                                        (14 + 10 * layer) * tri * tall;
                         if (y > ridge) c = Mix(Hex(0x1E3A34), Hex(0x07140F), layer / 3.0);
                     }
                     return Shade(c, 0.96 + 0.06 * ValueNoise(x * 0.7, y * 0.7, 92));
                 },
                 {},
                 0.25});
    b.push_back({"Watercolour",
                 [](double x, double y) {
                     // Washes of pigment over a deep ground; each wash darkens where it dries, at its edge.
                     Rgb c = Mix(Hex(0x243050), Hex(0x1A2238), y / kBgHeight);
                     const Rgb pigments[] = {Hex(0x2F7F86), Hex(0x7A3F6E), Hex(0x3E5FA0)};
                     for (int k = 0; k < 3; ++k) {
                         double f = Fbm(x / (260 - 40 * k) + k * 11, y / (300 - 30 * k), 93 + k, 5);
                         double t = 0.52 + 0.04 * k;
                         // Pigment appears where the noise passes t, which rises from 0.52 to 0.60
                         // over the three washes, and is at full strength about 0.14 above it.
                         double wash = Clamp01((f - t) * 7);
                         // A narrow bell curve just inside the wash, strongest at f = t + 0.015
                         // and already down to about 0.21 at t itself.
                         double edge = std::exp(-std::pow((f - t - 0.015) / 0.012, 2));
                         c = Mix(c, pigments[k], wash * 0.55);
                         c = Mix(c, Darker(pigments[k], 0.45), edge * 0.35);
                     }
                     double paper =
                         ValueNoise(x * 0.8, y * 0.8, 95) * 0.6 + ValueNoise(x * 0.3, y * 0.3, 97) * 0.4;
                     return Shade(c, 0.93 + 0.1 * paper);
                 },
                 {},
                 0.3});
    return b;
}

// Builds the list on first use and hands out the same constant list afterwards. The language
// guarantees one initialisation even if several threads make the first call together.
const std::vector<Background>& Backgrounds() {
    static const std::vector<Background> kList = MakeBackgrounds();
    return kList;
}

// Returns false if either file could not be written; a failed full picture also skips the preview.
// The index must be within 0..kBgCount - 1.
bool RenderBackground(int index, const std::string& fullPath, const std::string& smallPath) {
    const Background& bg = Backgrounds()[index];
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kBgWidth, kBgHeight);
    PixelPass(s, bg.pixels);
    cairo_t* cr = cairo_create(s);
    // The vignette uses the same context next, so an overlay must undo a clip or transform it
    // sets. Calling an empty std::function would throw, hence the test.
    if (bg.overlay) bg.overlay(cr);
    Vignette(cr, bg.vignette);
    cairo_destroy(cr);
    bool ok = SavePng(s, fullPath);
    // The preview is the full picture scaled down with a good filter.
    ok = ok && RenderPng(kPreviewW, kPreviewH, smallPath, [&](cairo_t* pc) {
             // The scale has to come before the source is set, because cairo fixes the pattern to
             // the transform in force at that moment. The filter belongs to the new source pattern
             // and so is set after it.
             cairo_scale(pc, double(kPreviewW) / kBgWidth, double(kPreviewH) / kBgHeight);
             cairo_set_source_surface(pc, s, 0, 0);
             cairo_pattern_set_filter(cairo_get_source(pc), CAIRO_FILTER_BEST);
             cairo_paint(pc);
         });
    // Reached on success and on failure alike, since a failed save does not return early.
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

void AddBackgroundJobs(JobList& jobs, const std::string& imagesDir) {
    std::string full = FolderPath(imagesDir, "Bg"), small = FolderPath(imagesDir, "BgSmall");
    static_assert(kBgCount == 36);
    for (int i = 0; i < kBgCount; ++i) {
        std::string f = full + "/" + std::to_string(i) + ".png", s = small + "/" + std::to_string(i) + ".png";
        // One job writes both sizes. It is listed under the full-size path, gets its output path
        // as an argument and carries the preview path itself. The index and that path are captured
        // by value because they are gone after this loop pass.
        jobs.push_back({f, [i, s](const std::string& path) { return RenderBackground(i, path, s); }});
    }
}

}  // namespace artgen
