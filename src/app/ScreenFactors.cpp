#include "app/ScreenFactors.h"

#include <algorithm>

#include "engine/scene/Canvas.h"

namespace app {

ScreenFactors ScreenFactors::For(int width, int height) {
    ScreenFactors f;
    if (width <= 0 || height <= 0) return f;
    const engine::Vec2 reference = engine::Canvas::REFERENCE_RESOLUTION;
    float ratio = static_cast<float>(width) / static_cast<float>(height);
    // The canvas's real scale: a screen narrower than 9:16 matches the width, a wider one the
    // height, and a dragged card follows the finger only through the side that matches.
    f.dragRate = reference.x / static_cast<float>(width);
    if (ratio <= REFERENCE_RATIO) return f;
    f.dragRate = reference.y / static_cast<float>(height);
    f.match = 1;
    f.isMatchWidth = true;
    f.mScreenRate = ratio / REFERENCE_RATIO;
    f.mScreenRateMax = std::min(f.mScreenRate, MAX_RATE);
    return f;
}

}  // namespace app
