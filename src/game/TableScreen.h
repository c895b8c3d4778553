#pragma once
// The screen factors the table multiplies into its layout: how much wider than 9:16 the screen is
// (horizontal positions), that ratio capped at 1.2 (card sizes, vertical positions, spacings), and
// which way the canvas matches. Computed once from the screen, as the controller does at start-up.
#include "engine/core/Singleton.h"

namespace game {

class TableScreen : public engine::Singleton<TableScreen> {
  public:
    static constexpr float REFERENCE_RATIO = 0.5625f;  // 9:16
    static constexpr float MAX_RATE = 1.2f;

    TableScreen();
    // From a screen size in pixels.
    void Compute(int width, int height);
    // The controller's own values, when it has them.
    void Set(float screenRate, float screenRateMax, bool matchWidth);

    float mScreenRate = 1;
    float mScreenRateMax = 1;
    bool isMatchWidth = false;  // true when the canvas matches the screen's height (wide screens)
};

}  // namespace game
