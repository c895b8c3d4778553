#pragma once
// A sprite drawn over its node's rect, tinted by its colour. With no sprite it draws a plain
// rectangle in its colour. Fill amount below 1 cuts the picture (it is not squeezed), as progress
// bars and radial timers use it.
//
// Sliced: a sprite with nine-slice borders keeps its corners at their own size (in canvas units,
// times the node's scale) and stretches only its edges and middle, so panels and buttons of any
// size keep crisp corners. Borders wider than the rect shrink in proportion. A fill below 1 cuts
// the rect, not the picture: a sliced progress bar keeps both rounded ends.
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
  public:
    ImageType Type() const { return mType; }
    void SetType(ImageType type) { mType = type; }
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
    void DrawSliced(const DrawContext& context) const;

    Sprite mSprite;
    ImageType mType = ImageType::Simple;
    float mFillAmount = 1;
    FillMethod mFillMethod = FillMethod::Horizontal;
    FillOrigin mFillOrigin = FillOrigin::Start;
};

}  // namespace engine
