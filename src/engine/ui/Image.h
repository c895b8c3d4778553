#pragma once
// A sprite drawn over its node's rect, tinted by its colour. With no sprite it draws a plain
// rectangle in its colour. Fill amount below 1 cuts the picture (it is not squeezed), as progress
// bars and radial timers use it.
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    const Sprite& GetSprite() const { return mSprite; }
    void SetSprite(Sprite sprite) { mSprite = std::move(sprite); }
    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod method) { mFillMethod = method; }
    FillOrigin GetFillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(FillOrigin origin) { mFillOrigin = origin; }
    std::shared_ptr<ValueTween<float>> DoFillAmount(float amount, double duration);
    // The sprite's own size in pixels (0 x 0 without a sprite).
    Vec2 NaturalSize() const;
    // Gives the node the sprite's natural size (point anchors: the size delta becomes that size).
    void SetNativeSize();

    void Draw(const DrawContext& context) const override;
    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  private:
    Sprite mSprite;
    float mFillAmount = 1;
    FillMethod mFillMethod = FillMethod::Horizontal;
    FillOrigin mFillOrigin = FillOrigin::Start;
};

}  // namespace engine
