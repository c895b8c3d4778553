#pragma once
// How the canvas follows a screen that is not 9:16. Taller screens match the width; wider ones
// (tablets) match the height, and the table stretches its horizontal positions by mScreenRate and
// its sizes and spacings by mScreenRateMax (capped, so cards do not grow without bound).
namespace app {

struct ScreenFactors {
    static constexpr float REFERENCE_RATIO = 0.5625f;  // 9:16 portrait
    static constexpr float MAX_RATE = 1.2f;

    bool isMatchWidth = false;  // true exactly when the canvas matches height
    float mScreenRate = 1;
    float mScreenRateMax = 1;
    float match = 0;  // the canvas scaler's match: 0 width, 1 height
    // Screen pixels to table units for a dragged card: the reciprocal of the canvas's real scale,
    // its reference height over the screen's when it matches height (isMatchWidth), else its
    // reference width over the screen's.
    float dragRate = 1;

    static ScreenFactors For(int width, int height);
};

}  // namespace app
