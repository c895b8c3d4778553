#pragma once
// A component that can draw and can be hit by the pointer. Images and texts are graphics; a
// graphic that draws nothing but still catches touches (an invisible touch area) overrides
// DrawsSomething. Only graphics with raycastTarget set take part in hit-testing.
#include "engine/core/Math.h"
#include "engine/core/ValueTweens.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer;
struct DrawContext;

class Graphic : public Component {
  public:
    Color GetColor() const { return mColor; }
    virtual void SetColor(Color color) { mColor = color; }
    float Alpha() const { return mColor.a; }
    void SetAlpha(float alpha) { mColor.a = alpha; }
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool on) { mRaycastTarget = on; }

    // Tweens of the colour, bound to the node (they end with it, and do nothing once this
    // component is gone).
    std::shared_ptr<ValueTween<float>> DoFade(float alpha, double duration);
    std::shared_ptr<ValueTween<Color>> DoColor(Color color, double duration);

    // Whether a pointer at this canvas point hits the graphic (its node's rect, by default).
    bool HitTest(Vec2 canvasPoint) const;
    // The same test with the point already in the node's space and the node's rect known.
    virtual bool HitTestLocal(Vec2 localPoint, const Rect& localRect) const {
        return localRect.Contains(localPoint);
    }
    virtual bool DrawsSomething() const { return true; }
    virtual void Draw(const DrawContext& context) const = 0;

    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  private:
    Color mColor{1, 1, 1, 1};
    bool mRaycastTarget = true;
};

// Catches touches over its rect and draws nothing.
class RaycastArea : public Graphic {
  public:
    bool DrawsSomething() const override { return false; }
    void Draw(const DrawContext&) const override {}
};

}  // namespace engine
