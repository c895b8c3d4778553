/*
 * Turns a screen size into two layout factors and a match flag; the constructor does so from the
 * current screen, and a later Compute or Set replaces all three values together.
 */
#include "game/TableScreen.h"

#include <algorithm>

#include "engine/scene/Canvas.h"

namespace game {

TableScreen::TableScreen() {
    Compute(engine::Screen::Instance().Width(), engine::Screen::Instance().Height());
}

void TableScreen::Compute(int width, int height) {
    const float ratio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : REFERENCE_RATIO;
    if (ratio <= REFERENCE_RATIO) {
        Set(1, 1, false);
    } else {
        // A 3:4 screen, ratio 0.75, gives a rate of 1.333: mScreenRate keeps it, mScreenRateMax
        // stops at 1.2.
        const float rate = ratio / REFERENCE_RATIO;
        Set(rate, std::min(rate, MAX_RATE), true);
    }
}

void TableScreen::Set(float screenRate, float screenRateMax, bool matchWidth) {
    mScreenRate = screenRate;
    mScreenRateMax = screenRateMax;
    isMatchWidth = matchWidth;
}

}  // namespace game
