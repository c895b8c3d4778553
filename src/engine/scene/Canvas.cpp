/*
 * Converts between window pixels and canvas units through one scale factor. It is recomputed from
 * the current screen and reference sizes on each call, so a resize takes effect at once.
 */
#include "engine/scene/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Screen::SetSize(int width, int height) {
    // At least 1, which keeps the logarithms and divisions below finite.
    mWidth = std::max(1, width);
    mHeight = std::max(1, height);
    mSafeArea = {0, 0, static_cast<float>(mWidth), static_cast<float>(mHeight)};
}

void Screen::SetSafeAreaInsets(int left, int top, int right, int bottom) {
    // The origin is bottom-left, so the bottom inset becomes y and the top one only shortens the
    // height.
    mSafeArea = {static_cast<float>(left), static_cast<float>(bottom),
                 static_cast<float>(std::max(0, mWidth - left - right)),
                 static_cast<float>(std::max(0, mHeight - top - bottom))};
}

float Canvas::ScaleFactor() const {
    const Screen& screen = Screen::Instance();
    float byWidth = std::log2(screen.Width() / mReference.x);
    float byHeight = std::log2(screen.Height() / mReference.y);
    float match = std::clamp(mMatch, 0.0f, 1.0f);
    // Blends exponents: a 1440 x 1280 screen against 720 x 1280 gives 1 and 0, so match 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::Size() const {
    const Screen& screen = Screen::Instance();
    float scale = ScaleFactor();
    return {screen.Width() / scale, screen.Height() / scale};
}

Vec2 Canvas::PixelToCanvas(Vec2 windowPixel) const {
    float scale = ScaleFactor();
    return {windowPixel.x / scale, (Screen::Instance().Height() - windowPixel.y) / scale};
}

Vec2 Canvas::CanvasToPixel(Vec2 canvas) const {
    float scale = ScaleFactor();
    return {canvas.x * scale, Screen::Instance().Height() - canvas.y * scale};
}

void Canvas::SafeAreaAnchors(Vec2& anchorMin, Vec2& anchorMax) const {
    const Screen& screen = Screen::Instance();
    Rect safe = screen.SafeArea();
    float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    anchorMin = {safe.x / w, safe.y / h};
    anchorMax = {safe.XMax() / w, safe.YMax() / h};
}

}  // namespace engine
