#pragma once
// Plain values passed from the scene to a Renderer. Everything is in output pixels: origin at the
// top-left corner of the window or surface, x to the right, y downwards. The scene converts its
// canvas units (720 x 1280 reference) to pixels before it calls the renderer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    IntRect Intersect(const IntRect& o) const;
    bool operator==(const IntRect&) const = default;
};

// 8 bits per channel, straight (not premultiplied) alpha.
struct Rgba {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    bool operator==(const Rgba&) const = default;
    // From 0..1 floats (a scene colour), clamped.
    static Rgba FromFloat(float r, float g, float b, float a = 1.0f);
    static Rgba FromColor(const Color& c) { return FromFloat(c.r, c.g, c.b, c.a); }
};

// How much of a sprite shows when its fill amount is below 1, and from which side it grows.
enum class FillMethod { Horizontal, Vertical };
enum class FillOrigin { Start, End };  // Horizontal: Start = left. Vertical: Start = bottom.

struct SpriteDraw {
    float x = 0;  // where the pivot lands
    float y = 0;
    float width = 0;  // drawn size, scale already applied
    float height = 0;
    float pivotX = 0.5f;  // fraction of the size, measured from the top-left corner
    float pivotY = 0.5f;
    float rotation = 0;       // degrees, clockwise on screen, about the pivot
    Rgba tint;                // multiplies the sprite's colours; tint.a is the opacity
    float fillAmount = 1.0f;  // 0..1; below 1 the sprite is cut (not squeezed) along fillMethod
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    bool flipX = false;
    bool flipY = false;

    bool operator==(const SpriteDraw&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
enum class FontStyle { Regular, Bold };

// One run of text with its own size and colour: what a rich-text tag such as <size=40> or
// <color=#ff0000> produces. Line breaks are '\n' inside the text.
struct TextRun {
    std::string utf8;
    float size = 32;  // font size in pixels (canvas size times the canvas scale)
    Rgba color;

    bool operator==(const TextRun&) const = default;
};

struct TextBlock {
    std::vector<TextRun> runs;
    FontStyle style = FontStyle::Regular;
    float boxWidth = 0;  // the layout box, in the same pixels as the run sizes
    float boxHeight = 0;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;          // break lines at spaces (or between CJK characters) to fit boxWidth
    float lineSpacing = 1.0f;  // multiplies each line's natural height
    // Scale every run down until the text fits the box: no line wider than the box, and wrapped
    // lines no taller than it together (one line may stand a little taller than a tight box).
    bool shrinkToFit = false;
    // The CJK region (FontLibrary's CjkRegion) for this text alone; -1 follows the interface language.
    int cjkRegion = -1;

    std::string PlainText() const;  // the runs joined, tags already gone
    bool operator==(const TextBlock&) const = default;
};

// Where a laid-out TextBlock goes: its box's top-left corner, then scaled (a dialog that opens by
// scaling its panel scales its texts without re-rendering them at every size).
struct TextPlacement {
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float alpha = 1;  // multiplies every run's alpha

    bool operator==(const TextPlacement&) const = default;
};

// A read-back frame: RGBA bytes, row after row, top row first.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Rgba At(int x, int y) const;
    // Writes a PNG through SDL2_image. Logs and returns false on failure.
    bool SavePng(const std::string& path) const;
};

}  // namespace engine
