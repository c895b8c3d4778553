/*
 * Scales a pixel drag threshold by the screen's dpi and gives it to the input.
 */
#include "game/AdaptingEventSystemDragThreshold.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Canvas.h"

namespace game {

int AdaptingEventSystemDragThreshold::ThresholdFor(float dpi, int pixelDrag, int dpiReference) {
    if (dpiReference <= 0) return pixelDrag;
    // With 8 pixels at 100 dpi, a 160 dpi screen gives 12.8, rounded to 13.
    return static_cast<int>(std::lround(static_cast<double>(pixelDrag) * dpi / dpiReference));
}

void AdaptingEventSystemDragThreshold::Awake() {
    engine::Input::Instance().SetDragThreshold(
        ThresholdFor(engine::Screen::Instance().Dpi(), referencePixelDrag, referenceDPI));
}

}  // namespace game
