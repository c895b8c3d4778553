#pragma once
// Sets the input's drag threshold from the screen's dpi when created, so a press that travels
// less than about 0.08 inch stays a tap on every screen.
#include "engine/scene/Component.h"

namespace game {

class AdaptingEventSystemDragThreshold : public engine::Behaviour {
  public:
    int referencePixelDrag = 8;
    int referenceDPI = 100;

    // referencePixelDrag * dpi / referenceDPI, rounded.
    static int ThresholdFor(float dpi, int referencePixelDrag, int referenceDPI);

  protected:
    void Awake() override;
};

}  // namespace game
