/*
 * Draws a node tree with one depth-first walk. The constructor hooks RenderFrame into the loop's
 * render phase; RenderFrame wraps the scene's root in BeginFrame and EndFrame, while Draw works on
 * any subtree inside a frame already begun. Draw collects what the root inherits from its
 * ancestors, and DrawNode then hands transform, rect and alpha down from parent to child, so
 * siblings do not affect one another.
 */
#include "engine/ui/SceneRenderer.h"

#include <cmath>

#include "engine/core/Loop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Values that stay the same for the whole walk, unlike the transform, rect and alpha passed per
// node.
struct Walk {
    Renderer& renderer;
    float pixelsPerUnit;
    float outputHeight;
};

// Canvas y grows upwards and pixel y downwards, so YMax gives the top edge. Rounding goes outwards
// to keep partly covered pixels: at scale 1 and output height 100, y from 10.5 to 30.5 becomes
// rows 69 to 90, a height of 21.
IntRect PixelBounds(const Walk& walk, const Rect& canvas) {
    float x0 = std::floor(canvas.x * walk.pixelsPerUnit);
    float x1 = std::ceil(canvas.XMax() * walk.pixelsPerUnit);
    float y0 = std::floor(walk.outputHeight - canvas.YMax() * walk.pixelsPerUnit);
    float y1 = std::ceil(walk.outputHeight - canvas.y * walk.pixelsPerUnit);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

void DrawNode(const Walk& walk, Node& node, const Affine2& parentWorld, const Rect& parentRect, float alpha) {
    // Checking the node's own flag is enough: the walk never descends below an inactive node, and
    // Draw has checked the ancestors of its root.
    if (!node.ActiveSelf()) return;
    Rect rect = node.LocalRectIn(parentRect);
    Affine2 world = parentWorld * node.LocalToParentIn(parentRect);
    bool masks = false;
    // All components are read before anything is drawn, so a group or button dims the node's
    // graphics whatever their order in the list.
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) alpha *= group->Alpha();
        // A button that cannot be pressed looks it: it and what it holds are dimmed.
        if (auto* button = dynamic_cast<Button*>(c.get()); button && !button->Interactable())
            alpha *= Button::kDisabledAlpha;
        if (dynamic_cast<RectMask*>(c.get())) masks = true;
    }
    // Alpha is only multiplied further down, so the whole subtree can be skipped.
    if (alpha <= 0) return;
    DrawContext ctx;
    ctx.renderer = &walk.renderer;
    ctx.localToWorld = world;
    ctx.localRect = rect;
    ctx.pivot = node.Pivot();
    ctx.alpha = alpha;
    ctx.pixelsPerUnit = walk.pixelsPerUnit;
    ctx.outputHeight = walk.outputHeight;
    // By index: drawing never changes the tree, but a graphic list is cheap to re-read.
    for (size_t i = 0; i < node.Components().size(); ++i) {
        auto* g = dynamic_cast<Graphic*>(node.Components()[i].get());
        if (g && g->Enabled() && g->DrawsSomething()) g->Draw(ctx);
    }
    // The clip is pushed after the node's own graphics, so it applies to the children alone. Push
    // and pop must stay paired, so no return may come between them.
    if (masks) walk.renderer.PushClip(PixelBounds(walk, world.ApplyBounds(rect)));
    for (int i = 0; i < node.ChildCount(); ++i) DrawNode(walk, *node.Child(i), world, rect, alpha);
    if (masks) walk.renderer.PopClip();
}

}  // namespace

SceneRenderer::SceneRenderer() {
    mHook = Loop::Instance().AddHook(LoopPhase::Render, [this] { RenderFrame(); });
}

SceneRenderer::~SceneRenderer() {
    // The hook captures this, so it must not outlive the object. The lookup allows for a loop that
    // is already gone.
    if (Loop* loop = RunContext::Current().Find<Loop>()) loop->RemoveHook(mHook);
}

void SceneRenderer::RenderFrame() {
    if (!mRenderer) return;
    mRenderer->BeginFrame(mClear);
    Draw(*mRenderer, *Scene::Instance().Root());
    mRenderer->EndFrame();
}

void SceneRenderer::Draw(Renderer& renderer, Node& root) {
    const Screen& screen = Screen::Instance();
    // Output pixels per screen pixel: a screenshot may be taken at another size than the screen.
    float outputScale = static_cast<float>(renderer.Width()) / static_cast<float>(screen.Width());
    // With a canvas scale of 2, a screen 1000 wide and an output 500 wide, the output scale is 0.5
    // and one canvas unit covers one pixel.
    Walk walk{renderer, Canvas::Instance().ScaleFactor() * outputScale,
              static_cast<float>(renderer.Height())};
    Affine2 parentWorld;
    Rect parentRect;
    if (Node* parent = root.Parent()) {
        parentWorld = parent->LocalToWorld();
        parentRect = parent->LocalRect();
        // Under an inactive parent nothing shows.
        if (!parent->ActiveInHierarchy()) return;
    }
    // DrawNode sees only groups from the root downwards, so those above are multiplied in here:
    // two enabled ancestors at 0.5 start the walk at 0.25.
    float alpha = 1;
    for (Node* n = root.Parent(); n; n = n->Parent()) {
        if (auto* group = n->GetComponent<CanvasGroup>(); group && group->Enabled()) alpha *= group->Alpha();
    }
    DrawNode(walk, root, parentWorld, parentRect, alpha);
}

}  // namespace engine
