/*
 * Helpers for the plain values handed to a renderer: clip arithmetic, colour conversion, joined
 * text and access to read-back pixels.
 */
#include "engine/render/RenderTypes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

IntRect IntRect::Intersect(const IntRect& o) const {
    int left = std::max(x, o.x);
    int top = std::max(y, o.y);
    int right = std::min(x + w, o.x + o.w);
    int bottom = std::min(y + h, o.y + o.h);
    // Rects that do not meet get a zero size, never a negative one: x 0..10 against 20..25 gives
    // left 20, right 10, width 0.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Rgba Rgba::FromFloat(float r, float g, float b, float a) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

std::string TextBlock::PlainText() const {
    std::string all;
    for (const TextRun& run : runs) all += run.utf8;
    return all;
}

Rgba PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool PixelImage::SavePng(const std::string& path) const {
    if (width <= 0 || height <= 0) {
        Log::Errorf("Renderer no pixels to write to ", path);
        return false;
    }
    // The surface borrows the pixels instead of copying them, so rgba must hold width * height * 4
    // bytes and outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Errorf("Renderer cannot wrap pixels: ", SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Errorf("Renderer cannot write ", path, ": ", IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
