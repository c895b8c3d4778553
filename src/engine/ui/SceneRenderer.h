#pragma once
// The draw pass: walks the scene in drawing order (a node before its children, siblings in order)
// and turns it into renderer calls. World transforms go from canvas units to output pixels;
// canvas-group alphas multiply down the tree; a RectMask clips its descendants (scroll views).
// Inactive nodes and disabled graphics draw nothing.
//
// With a renderer set, every frame's render phase draws one picture: BeginFrame, the tree,
// EndFrame. Without one nothing is drawn (tests of logic, headless runs without a picture).
#include "engine/core/Singleton.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Node;
class Renderer;

class SceneRenderer : public Singleton<SceneRenderer> {
  public:
    SceneRenderer();
    ~SceneRenderer();

    void SetRenderer(Renderer* renderer) { mRenderer = renderer; }
    Renderer* GetRenderer() const { return mRenderer; }
    Rgba ClearColor() const { return mClear; }
    void SetClearColor(Rgba clear) { mClear = clear; }

    // BeginFrame, the whole scene, EndFrame, on the renderer set (if any).
    void RenderFrame();
    // The subtree at `root` only, into a frame the caller has begun.
    static void Draw(Renderer& renderer, Node& root);

  private:
    Renderer* mRenderer = nullptr;
    Rgba mClear{0, 0, 0, 255};
    int mHook = 0;
};

}  // namespace engine
