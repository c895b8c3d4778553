#pragma once
// Taps and drags through the same pointer path a finger takes, in canvas units, with one frame
// stepped after each event so the input system sees them as separate frames.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace testsupport {

template <class StepFrame>
void PointerTap(engine::Vec2 p, StepFrame frame) {
    engine::Input::Instance().InjectPointerDown(p, engine::PointerSpace::Canvas);
    frame();
    engine::Input::Instance().InjectPointerUp(p, engine::PointerSpace::Canvas);
    frame();
}

// Press, move in `steps` even steps, release.
template <class StepFrame>
void PointerDrag(engine::Vec2 from, engine::Vec2 to, int steps, StepFrame frame) {
    auto& input = engine::Input::Instance();
    input.InjectPointerDown(from, engine::PointerSpace::Canvas);
    frame();
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        input.InjectPointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t},
                                engine::PointerSpace::Canvas);
        frame();
    }
    input.InjectPointerUp(to, engine::PointerSpace::Canvas);
    frame();
}

}  // namespace testsupport
