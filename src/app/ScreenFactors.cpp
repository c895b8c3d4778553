#include "app/ScreenFactors.h"

#include <algorithm>

#include "engine/scene/Canvas.h"

namespace app {

ScreenFactors ScreenFactors::For(int width, int height) {
    ScreenFactors f;
    if (width <= 0 || height <= 0) return f;
    const engine::Vec2 reference = engine::Canvas::REFERENCE_RESOLUTION;
    float ratio = static_cast<float>(width) / static_cast<float>(height);
    f.dragRate = reference.y / static_cast<float>(height);
    if (ratio <= REFERENCE_RATIO) return f;
    f.dragRate = reference.x / static_cast<float>(width);
    f.match = 1;
    f.isMatchWidth = true;
    f.mScreenRate = ratio / REFERENCE_RATIO;
    f.mScreenRateMax = std::min(f.mScreenRate, MAX_RATE);
    return f;
}

}  // namespace app
