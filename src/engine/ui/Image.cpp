#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Tweens.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/TemplateReader.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    mFillAmount = std::clamp(amount, 0.0f, 1.0f);
}

std::shared_ptr<ValueTween<float>> Image::DoFillAmount(float amount, double duration) {
    Ref<Image> self(this);
    return Tweens::To<float>(
        GetOwner(), [self] { return self ? self->mFillAmount : 0.0f; },
        [self](const float& f) {
            if (Image* i = self.Get()) i->SetFillAmount(f);
        },
        amount, duration);
}

Vec2 Image::NaturalSize() const {
    if (!mSprite) return {};
    return {mSprite.Width(), mSprite.Height()};
}

void Image::SetNativeSize() {
    if (!mSprite) return;
    Node* node = GetNode();
    node->SetAnchors(node->AnchorMin(), node->AnchorMin());
    node->SetSizeDelta(NaturalSize());
}

namespace {
constexpr float DEGREES = 180.0f / 3.14159265358979f;
}

// Shared by every graphic that draws a quad over its rect.
SpriteDraw QuadOverRect(const DrawContext& ctx, Color color) {
    const Affine2& m = ctx.localToWorld;
    SpriteDraw d;
    Vec2 at = ctx.ToPixels(m.Apply({0, 0}));
    d.x = at.x;
    d.y = at.y;
    Vec2 axis = m.AxisScale();
    d.width = ctx.localRect.width * axis.x * ctx.pixelsPerUnit;
    d.height = ctx.localRect.height * axis.y * ctx.pixelsPerUnit;
    d.pivotX = ctx.pivot.x;
    d.pivotY = 1 - ctx.pivot.y;
    // A mirrored transform draws as a horizontal flip plus the rotation of the unmirrored x axis.
    bool mirrored = m.Determinant() < 0;
    float ax = mirrored ? -m.a : m.a, bx = mirrored ? -m.b : m.b;
    d.flipX = mirrored;
    // Canvas angles turn counter-clockwise with y up; the renderer's turn clockwise with y down.
    d.rotation = -std::atan2(bx, ax) * DEGREES;
    d.tint = Rgba::FromFloat(color.r, color.g, color.b, color.a * ctx.alpha);
    return d;
}

void Image::Draw(const DrawContext& ctx) const {
    if (mFillAmount <= 0) return;
    SpriteDraw d = QuadOverRect(ctx, GetColor());
    d.fillAmount = mFillAmount;
    d.fillMethod = mFillMethod;
    d.fillOrigin = mFillOrigin;
    ctx.renderer->DrawSprite(mSprite, d);
}

void Image::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    Graphic::LoadFields(fields, reader);
    reader.ReadSprite(fields, "sprite", mSprite);
    float fill = mFillAmount;
    if (reader.Read(fields, "fill", fill)) SetFillAmount(fill);
    std::string method;
    if (reader.Read(fields, "fillMethod", method)) {
        if (method == "horizontal")
            mFillMethod = FillMethod::Horizontal;
        else if (method == "vertical")
            mFillMethod = FillMethod::Vertical;
        else
            reader.Error("fillMethod must be \"horizontal\" or \"vertical\", not \"" + method + "\"");
    }
    std::string origin;
    if (reader.Read(fields, "fillOrigin", origin)) {
        if (origin == "start")
            mFillOrigin = FillOrigin::Start;
        else if (origin == "end")
            mFillOrigin = FillOrigin::End;
        else
            reader.Error("fillOrigin must be \"start\" or \"end\", not \"" + origin + "\"");
    }
    bool native = false;
    if (reader.Read(fields, "nativeSize", native) && native) SetNativeSize();
}

}  // namespace engine
