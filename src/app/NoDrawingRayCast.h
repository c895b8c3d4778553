#pragma once
// An invisible touch area: a graphic that produces no geometry and ignores requests to rebuild its
// material or vertices, yet takes part in hit-testing like any graphic.
#include "engine/ui/Graphic.h"

namespace app {

class NoDrawingRayCast : public engine::Graphic {
  public:
    bool DrawsSomething() const override { return false; }
    void Draw(const engine::DrawContext&) const override {}
};

}  // namespace app
