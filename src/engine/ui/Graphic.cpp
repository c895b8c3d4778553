/*
 * Gives graphics their shared hit test, colour tweens and template fields. Both tweens start from
 * the current colour and write back through the setters.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Tweens.h"
#include "engine/ui/TemplateReader.h"

namespace engine {

bool Graphic::HitTest(Vec2 canvasPoint) const {
    Affine2 toWorld = GetNode()->LocalToWorld();
    // A node scaled to zero on an axis has no inverse transform, so it cannot be hit.
    if (toWorld.Determinant() == 0) return false;
    return HitTestLocal(toWorld.Inverse().Apply(canvasPoint), GetNode()->LocalRect());
}

std::shared_ptr<ValueTween<float>> Graphic::DoFade(float alpha, double duration) {
    Ref<Graphic> self(this);
    return Tweens::To<float>(
        GetOwner(), [self] { return self ? self->Alpha() : 0.0f; },
        [self](const float& a) {
            if (Graphic* g = self.Get()) g->SetAlpha(a);
        },
        alpha, duration);
}

std::shared_ptr<ValueTween<Color>> Graphic::DoColor(Color color, double duration) {
    Ref<Graphic> self(this);
    return Tweens::To<Color>(
        GetOwner(), [self] { return self ? self->GetColor() : Color{}; },
        [self](const Color& c) {
            // SetColor is virtual, so a subclass's override runs on each tween step, unlike
            // SetAlpha in DoFade.
            if (Graphic* g = self.Get()) g->SetColor(c);
        },
        color, duration);
}

void Graphic::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    reader.Read(fields, "color", mColor);
    float alpha = mColor.a;
    // Read after "color" so that it wins: "#ff000080" with alpha 0.3 ends at 0.3.
    if (reader.Read(fields, "alpha", alpha)) mColor.a = alpha;
    reader.Read(fields, "raycast", mRaycastTarget);
}

}  // namespace engine
