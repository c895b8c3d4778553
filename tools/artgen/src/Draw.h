// Shared drawing helpers for the art generator: colours, seeded noise, fonts loaded from files,
// rounded shapes and PNG output. Everything here is deterministic for a given seed.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
Rgb Hex(uint32_t rgb, double alpha = 1.0);
Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb Lighter(const Rgb& c, double t);  // towards white
Rgb Darker(const Rgb& c, double t);   // towards black
void SetColor(cairo_t* cr, const Rgb& c);
void SetColor(cairo_t* cr, const Rgb& c, double alpha);

// Small, fast, seedable generator (splitmix64); the same seed always gives the same stream.
class Rng {
  public:
    explicit Rng(uint64_t seed) : mState(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next();
    double Uniform();                    // [0, 1)
    double Range(double lo, double hi);  // [lo, hi)
    int Int(int lo, int hi);             // [lo, hi]

  private:
    uint64_t mState;
};

// Value noise on an integer lattice, smooth-stepped; Fbm sums octaves. Results lie in about [0, 1].
double ValueNoise(double x, double y, uint32_t seed);
double Fbm(double x, double y, uint32_t seed, int octaves, double lacunarity = 2.0, double gain = 0.5);
// Tiling variant: the pattern repeats every `period` lattice cells in both directions.
double TiledNoise(double x, double y, uint32_t seed, int period);

enum class Font {
    Sans,
    SansBold,
    SansCondensedBold,
    SansLight,
    Serif,
    SerifBold,
    SerifBoldItalic,
    MonoBold,
    // The bold CJK collection's faces: Simplified and Traditional Chinese, Japanese, Korean.
    CjkSimplified,
    CjkTraditional,
    CjkJapanese,
    CjkKorean,
};

// Font faces loaded from files through FreeType, one set per thread (FreeType libraries are not shared).
cairo_font_face_t* FontFace(Font font);
// Fonts are looked up in this folder and the CJK collection file; set once before any drawing starts.
void SetFontDir(const std::string& dejavuDir, const std::string& cjkFile);
bool IsCjk(Font font);

struct TextBox {
    double width, height, xBearing, yBearing, xAdvance;
};
TextBox MeasureText(cairo_t* cr, Font font, double size, const std::string& text);
// Adds the text's outline to the path with its ink box centred on (cx, cy); wider text than maxWidth
// is squeezed horizontally.
void CenteredTextPath(cairo_t* cr, Font font, double size, const std::string& text, double cx, double cy,
                      double maxWidth = 0);
// Ink box top-left at (x, y).
void TextPathAt(cairo_t* cr, Font font, double size, const std::string& text, double x, double y,
                double maxWidth = 0);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation = 0);

// A soft drop shadow under the current shape, drawn by stacking translucent copies of a rounded rect.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha);

// Writes the surface as PNG; returns false (with a message on stderr) on failure.
bool SavePng(cairo_surface_t* surface, const std::string& path);

// Sets as the source a linear gradient from c0 at (x0, y0) to c1 at (x1, y1).
void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c0, const Rgb& c1);
// Linear-gradient helper: vertical from c0 at y0 to c1 at y1.
void FillVertical(cairo_t* cr, double y0, double y1, const Rgb& c0, const Rgb& c1);

}  // namespace artgen
