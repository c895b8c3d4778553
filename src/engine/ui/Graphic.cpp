#include "engine/ui/Graphic.h"

#include "engine/ui/TemplateReader.h"

namespace engine {

bool Graphic::HitTest(Vec2 canvasPoint) const {
    Affine2 toWorld = GetNode()->LocalToWorld();
    if (toWorld.Determinant() == 0) return false;
    return GetNode()->LocalRect().Contains(toWorld.Inverse().Apply(canvasPoint));
}

void Graphic::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    reader.Read(fields, "color", mColor);
    float alpha = mColor.a;
    if (reader.Read(fields, "alpha", alpha)) mColor.a = alpha;
    reader.Read(fields, "raycast", mRaycastTarget);
}

}  // namespace engine
