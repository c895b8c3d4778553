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
    if (mType == ImageType::Sliced && mSprite && mSprite.border.Any()) {
        DrawSliced(ctx);
        return;
    }
    SpriteDraw d = QuadOverRect(ctx, GetColor());
    d.fillAmount = mFillAmount;
    d.fillMethod = mFillMethod;
    d.fillOrigin = mFillOrigin;
    ctx.renderer->DrawSprite(mSprite, d);
}

namespace {

// The four edges of the three parts along one axis: the two borders (shrunk in proportion when
// they do not fit) and what is left between them. Neighbours share an edge value, so they meet.
struct Edges {
    float at[4];
};

Edges SplitSpan(float from, float length, float lowBorder, float highBorder) {
    float sum = lowBorder + highBorder;
    if (sum > length && sum > 0) {
        lowBorder *= length / sum;
        highBorder *= length / sum;
    }
    return {{from, from + lowBorder, from + length - highBorder, from + length}};
}

}  // namespace

void Image::DrawSliced(const DrawContext& ctx) const {
    Rect rect = ctx.localRect;
    if (mFillAmount < 1) {
        if (mFillMethod == FillMethod::Horizontal) {
            if (mFillOrigin == FillOrigin::End) rect.x += rect.width * (1 - mFillAmount);
            rect.width *= mFillAmount;
        } else {
            if (mFillOrigin == FillOrigin::End) rect.y += rect.height * (1 - mFillAmount);
            rect.height *= mFillAmount;
        }
    }
    const SpriteBorder& b = mSprite.border;
    const IntRect src = mSprite.Source();
    // Local x grows right, local y grows up; source rows grow down.
    const Edges xs = SplitSpan(rect.x, rect.width, static_cast<float>(b.left), static_cast<float>(b.right));
    const Edges ys = SplitSpan(rect.y, rect.height, static_cast<float>(b.bottom), static_cast<float>(b.top));
    int srcX[3] = {src.x, src.x + b.left, src.x + src.w - b.right};
    int srcW[3] = {b.left, src.w - b.left - b.right, b.right};
    // Row 0 is the bottom row, which is the source's last row.
    int srcY[3] = {src.y + src.h - b.bottom, src.y + b.top, src.y};
    int srcH[3] = {b.bottom, src.h - b.top - b.bottom, b.top};
    // Borders that meet leave no middle in the picture: its last border pixel stretches instead.
    if (srcW[1] <= 0) {
        srcX[1] = std::max(src.x, src.x + b.left - 1);
        srcW[1] = 1;
    }
    if (srcH[1] <= 0) {
        srcY[1] = std::max(src.y, src.y + b.top - 1);
        srcH[1] = 1;
    }
    const Affine2& m = ctx.localToWorld;
    const bool mirrored = m.Determinant() < 0;
    // Unturned, the parts are placed on whole pixels from their shared edges, so no seam shows.
    const SpriteDraw whole = QuadOverRect(ctx, GetColor());
    const bool upright = whole.rotation == 0 && !mirrored;
    float pixelX[4], pixelY[4];
    for (int i = 0; i < 4; ++i) {
        pixelX[i] = std::round(ctx.ToPixels(m.Apply({xs.at[i], 0})).x);
        pixelY[i] = std::round(ctx.ToPixels(m.Apply({0, ys.at[i]})).y);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float width = xs.at[col + 1] - xs.at[col];
            const float height = ys.at[row + 1] - ys.at[row];
            if (width <= 0 || height <= 0 || srcW[col] <= 0 || srcH[row] <= 0) continue;
            SpriteDraw d;
            if (upright) {
                d = whole;
                d.x = pixelX[col];
                d.y = pixelY[row + 1];  // the part's top edge: output y grows down
                d.width = pixelX[col + 1] - pixelX[col];
                d.height = pixelY[row] - pixelY[row + 1];
                d.pivotX = 0;
                d.pivotY = 0;
                if (d.width <= 0 || d.height <= 0) continue;
            } else {
                DrawContext part = ctx;
                part.localRect = {xs.at[col], ys.at[row], width, height};
                // Where the node's origin lies in this part, so the part turns and scales with it.
                part.pivot = {-part.localRect.x / width, -part.localRect.y / height};
                d = QuadOverRect(part, GetColor());
                if (mirrored) d.pivotX = 1 - d.pivotX;
            }
            d.fillAmount = 1;
            Sprite piece = mSprite;
            piece.source = {srcX[col], srcY[row], srcW[col], srcH[row]};
            ctx.renderer->DrawSprite(piece, d);
        }
    }
}

void Image::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    Graphic::LoadFields(fields, reader);
    std::string type;
    if (reader.Read(fields, "imageType", type)) {
        if (type == "simple")
            mType = ImageType::Simple;
        else if (type == "sliced")
            mType = ImageType::Sliced;
        else
            reader.Error("imageType must be \"simple\" or \"sliced\", not \"" + type + "\"");
    }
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
