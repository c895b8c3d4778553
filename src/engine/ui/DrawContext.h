#pragma once
// What the draw pass hands each graphic: the renderer, where the node sits and how canvas units
// map to output pixels.
#include "engine/scene/Geometry.h"

namespace engine {

class Renderer;

struct DrawContext {
    Renderer* renderer = nullptr;
    Affine2 localToWorld;  // node space -> canvas units
    Rect localRect;        // the node's rect in its own space
    Vec2 pivot;            // the node's pivot (fraction of its rect)
    float alpha = 1;       // product of the canvas-group alphas above
    float pixelsPerUnit = 1;
    float outputHeight = 0;  // pixels; canvas y grows up, output y grows down

    Vec2 ToPixels(Vec2 canvas) const {
        return {canvas.x * pixelsPerUnit, outputHeight - canvas.y * pixelsPerUnit};
    }
};

}  // namespace engine
