/*
 * Provides the colour, noise, text and shape helpers that drawing code builds on, over cairo and
 * FreeType. The shape and text helpers mostly just add a path, leaving colour and filling to the
 * caller; SoftShadow is the exception and fills its own layers. Text flows from CenteredTextPath
 * through TextPathAt and MeasureText to FontFace, which loads a face on first use and then serves
 * it from a cache held by each thread. Font locations are shared by all threads, so SetFontDir has
 * to run before the first text is measured or drawn.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>

namespace artgen {

// Reads the colour as 0xRRGGBB and ignores higher bits; 0xFBFAF5 becomes 251, 250 and 245, each
// divided by 255.
Rgb Hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// A t of 0 gives a and 1 gives b; values outside that range are not clamped and extrapolate.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgb Lighter(const Rgb& c, double t) {
    // White takes the colour's own alpha, so only the shade changes. A channel of 0.2 lightened by
    // 0.55 becomes 0.64.
    return Mix(c, {1, 1, 1, c.a}, t);
}
Rgb Darker(const Rgb& c, double t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}

void SetColor(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}
// The given alpha replaces the colour's own and is not multiplied with it.
void SetColor(cairo_t* cr, const Rgb& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// This is the SplitMix64 step: the state advances by a fixed odd constant and the result is a
// scrambled copy of it, so equal starting states give equal sequences.
uint64_t Rng::Next() {
    uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd, so
    // the result can be 0 but never 1.
    return (Next() >> 11) * (1.0 / 9007199254740992.0);
}
double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}
int Rng::Int(int lo, int hi) {
    // Both ends are included: Int(2, 5) adds a remainder of 0 to 3 to 2. hi must not be below lo,
    // since hi = lo - 1 would make the divisor zero.
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
}

namespace {

inline uint32_t HashCell(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h =
        seed * 0x27D4EB2Du ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

inline double CellValue(int32_t x, int32_t y, uint32_t seed) {
    // Uses the low 24 bits and divides by their largest value, so both 0 and 1 can occur.
    return (HashCell(x, y, seed) & 0xFFFFFF) / 16777215.0;
}

inline double Smooth(double t) {
    // The slope is zero at 0 and 1, which avoids visible creases where neighbouring cells meet.
    return t * t * (3 - 2 * t);
}

double NoiseWrapped(double x, double y, uint32_t seed, int period) {
    // floor, unlike a plain cast, also works below zero: -0.25 falls in cell -1 at offset 0.75.
    double fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    double tx = Smooth(x - fx), ty = Smooth(y - fy);
    auto cell = [&](int32_t cx, int32_t cy) {
        if (period > 0) {
            // The second remainder brings negative cells into range. With a period of 8, cell -1
            // becomes 7 and cell 8 becomes 0, so opposite edges share their values and tile
            // without a seam.
            cx = ((cx % period) + period) % period;
            cy = ((cy % period) + period) % period;
        }
        return CellValue(cx, cy, seed);
    };
    double a = cell(ix, iy), b = cell(ix + 1, iy), c = cell(ix, iy + 1), d = cell(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

}  // namespace

double ValueNoise(double x, double y, uint32_t seed) {
    return NoiseWrapped(x, y, seed, 0);
}

double Fbm(double x, double y, uint32_t seed, int octaves, double lacunarity, double gain) {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so the layers do not repeat one another's pattern.
        sum += amp * ValueNoise(x, y, seed + 131u * i);
        norm += amp;
        amp *= gain;
        x *= lacunarity;
        y *= lacunarity;
    }
    // Dividing by the summed amplitudes keeps the result between 0 and 1 for a positive gain;
    // three octaves at 0.5 divide by 1.75. At least one octave is required.
    return sum / norm;
}

double TiledNoise(double x, double y, uint32_t seed, int period) {
    return NoiseWrapped(x, y, seed, period);
}

namespace {

std::string gDejavuDir = "/usr/share/fonts/truetype/dejavu";
std::string gCjkFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

std::string FontFile(Font font) {
    switch (font) {
        case Font::Sans:
            return gDejavuDir + "/DejaVuSans.ttf";
        case Font::SansBold:
            return gDejavuDir + "/DejaVuSans-Bold.ttf";
        case Font::SansCondensedBold:
            return gDejavuDir + "/DejaVuSansCondensed-Bold.ttf";
        case Font::SansLight:
            return gDejavuDir + "/DejaVuSans-ExtraLight.ttf";
        case Font::Serif:
            return gDejavuDir + "/DejaVuSerif.ttf";
        case Font::SerifBold:
            return gDejavuDir + "/DejaVuSerif-Bold.ttf";
        case Font::SerifBoldItalic:
            return gDejavuDir + "/DejaVuSerif-BoldItalic.ttf";
        case Font::MonoBold:
            return gDejavuDir + "/DejaVuSansMono-Bold.ttf";
        case Font::CjkSimplified:
        case Font::CjkTraditional:
        case Font::CjkJapanese:
        case Font::CjkKorean:
            return gCjkFile;
    }
    return {};
}

// The face of the region inside the collection (its order: JP, KR, SC, TC).
long FaceIndex(Font font) {
    switch (font) {
        case Font::CjkJapanese:
            return 0;
        case Font::CjkKorean:
            return 1;
        case Font::CjkSimplified:
            return 2;
        case Font::CjkTraditional:
            return 3;
        default:
            return 0;
    }
}

// Only the address of this key matters to cairo; its contents are unused.
const cairo_user_data_key_t kFtFaceKey{};

std::mutex gFtMutex;
FT_Library gLibrary = nullptr;  // shared; face creation and release are serialised by gFtMutex

// Per-thread faces: a FreeType face must not be used by two threads at once.
struct ThreadFonts {
    std::map<Font, cairo_font_face_t*> faces;
    // Gives up the cache's references when the thread ends. The FreeType face goes once cairo
    // drops the last reference.
    ~ThreadFonts() {
        for (auto& [font, face] : faces) cairo_font_face_destroy(face);
    }
};

}  // namespace

bool IsCjk(Font font) {
    return font == Font::CjkSimplified || font == Font::CjkTraditional || font == Font::CjkJapanese ||
           font == Font::CjkKorean;
}

void SetFontDir(const std::string& dejavuDir, const std::string& cjkFile) {
    gDejavuDir = dejavuDir;
    gCjkFile = cjkFile;
}

// The returned face belongs to the cache, so callers must not destroy it. A failed load throws and
// caches nothing, so a later call tries again.
cairo_font_face_t* FontFace(Font font) {
    thread_local ThreadFonts fonts;
    auto it = fonts.faces.find(font);
    if (it != fonts.faces.end()) return it->second;
    std::string file = FontFile(font);
    FT_Face ftFace = nullptr;
    {
        std::lock_guard<std::mutex> lock(gFtMutex);
        if (!gLibrary && FT_Init_FreeType(&gLibrary) != 0) throw std::runtime_error("FreeType init failed");
        if (FT_New_Face(gLibrary, file.c_str(), FaceIndex(font), &ftFace) != 0) {
            throw std::runtime_error("cannot load font " + file);
        }
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // cairo does not release a FreeType face it was given, so this callback does when the cairo
    // face dies. It takes gFtMutex, which is not recursive, so a font face must never be destroyed
    // while that lock is held.
    cairo_font_face_set_user_data(face, &kFtFaceKey, ftFace, [](void* p) {
        std::lock_guard<std::mutex> lock(gFtMutex);
        FT_Done_Face(static_cast<FT_Face>(p));
    });
    fonts.faces[font] = face;
    return face;
}

TextBox MeasureText(cairo_t* cr, Font font, double size, const std::string& text) {
    // The font and size stay set on cr, and TextPathAt relies on that for its cairo_text_path
    // call.
    cairo_set_font_face(cr, FontFace(font));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return {e.width, e.height, e.x_bearing, e.y_bearing, e.x_advance};
}

void TextPathAt(cairo_t* cr, Font font, double size, const std::string& text, double x, double y,
                double maxWidth) {
    TextBox box = MeasureText(cr, font, size, text);
    // Text that is too wide is squeezed horizontally only: 50 wide with a limit of 40 gives 0.8. A
    // maxWidth of zero or less means no limit.
    double sx = (maxWidth > 0 && box.width > maxWidth) ? maxWidth / box.width : 1.0;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, 1.0);
    // Subtracting the bearings puts the top left corner of the visible ink at x, y, instead of the
    // baseline origin.
    cairo_move_to(cr, -box.xBearing, -box.yBearing);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
}

void CenteredTextPath(cairo_t* cr, Font font, double size, const std::string& text, double cx, double cy,
                      double maxWidth) {
    TextBox box = MeasureText(cr, font, size, text);
    // Must match the squeeze in TextPathAt, or narrowed text would sit off centre.
    double w = (maxWidth > 0 && box.width > maxWidth) ? maxWidth : box.width;
    TextPathAt(cr, font, size, text, cx - w / 2, cy - box.height / 2, maxWidth);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap; cairo adds
    // the straight sides between the arcs.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top, as y points down, and alternates outer and inner corners; five points
        // give steps of 36 degrees.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
    const int steps = 6;
    for (int i = steps; i >= 1; --i) {
        double s = spread * i / steps;
        // Each layer grows by s at the sides, 0.6 s at the top and 1.4 s at the bottom, so the
        // shadow falls downwards. It is darkest where all six overlap.
        RoundedRect(cr, x - s, y - s * 0.6, w + 2 * s, h + 2 * s, r + s);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_fill(cr);
    }
}

bool SavePng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c0,
                       const Rgb& c1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, p);
    // cairo_set_source holds its own reference, so the pattern stays alive in cr.
    cairo_pattern_destroy(p);
}

// Only sets the gradient as the source; the caller still has to fill.
void FillVertical(cairo_t* cr, double y0, double y1, const Rgb& c0, const Rgb& c1) {
    SetLinearGradient(cr, 0, y0, 0, y1, c0, c1);
}

}  // namespace artgen
