#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Past this many separate rects, or this share of the output, one full redraw is cheaper.
constexpr size_t kMaxRegions = 64;
constexpr double kFullShare = 0.6;

long long Area(const IntRect& r) {
    return r.Empty() ? 0 : static_cast<long long>(r.w) * r.h;
}

IntRect Union(const IntRect& a, const IntRect& b) {
    int x0 = std::min(a.x, b.x);
    int y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w);
    int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool IsClip(const RecordedCall& c) {
    return c.kind == RecordedCall::Kind::PushClip || c.kind == RecordedCall::Kind::PopClip;
}

// Joins rects whose union costs little more than the two apart, so each redrawn rect is worth
// its replay of the list.
std::vector<IntRect> Merge(std::vector<IntRect> rects) {
    if (rects.size() > 4 * kMaxRegions) return {};  // far too many to be worth it
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                IntRect u = Union(rects[i], rects[j]);
                if (Area(u) <= Area(rects[i]) + Area(rects[j]) + 32 * 32) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    return rects;
}

}  // namespace

bool RecordedCall::SameAs(const RecordedCall& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::Sprite:
            if (sprite.image != o.sprite.image || !(sprite.Source() == o.sprite.Source())) return false;
            if (placed && o.placed) return *placed == *o.placed && draw.tint == o.draw.tint;
            return draw == o.draw;
        case Kind::Text:
            return at == o.at && text == o.text;
        case Kind::PushClip:
            return rect == o.rect;
        case Kind::PopClip:
            return true;
    }
    return false;
}

IntRect SpriteBounds(const SpriteDraw& d) {
    float w = std::fabs(d.width);
    float h = std::fabs(d.height);
    float left = -d.pivotX * w;
    float top = -d.pivotY * h;
    float minX = left;
    float maxX = left + w;
    float minY = top;
    float maxY = top + h;
    if (d.rotation != 0) {
        double rad = d.rotation * M_PI / 180.0;
        float c = static_cast<float>(std::cos(rad));
        float s = static_cast<float>(std::sin(rad));
        minX = minY = 1e30f;
        maxX = maxY = -1e30f;
        for (float cx : {left, left + w}) {
            for (float cy : {top, top + h}) {
                float rx = cx * c - cy * s;
                float ry = cx * s + cy * c;
                minX = std::min(minX, rx);
                maxX = std::max(maxX, rx);
                minY = std::min(minY, ry);
                maxY = std::max(maxY, ry);
            }
        }
    }
    int x0 = static_cast<int>(std::floor(d.x + minX)) - 1;
    int y0 = static_cast<int>(std::floor(d.y + minY)) - 1;
    int x1 = static_cast<int>(std::ceil(d.x + maxX)) + 1;
    int y1 = static_cast<int>(std::ceil(d.y + maxY)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawList::BeginFrame(Rgba clear) {
    ResetClips();
    mCalls.clear();
    mClear = clear;
}

void DrawList::DrawSprite(const Sprite& sprite, const SpriteDraw& draw) {
    // What a renderer draws nothing for is left out, so it cannot mark a region as changed.
    if (draw.tint.a == 0 || draw.width == 0 || draw.height == 0 || draw.fillAmount <= 0) return;
    RecordedCall call;
    call.kind = RecordedCall::Kind::Sprite;
    call.sprite = sprite;
    call.draw = draw;
    if (mMeasure) call.placed = mMeasure->PlaceOnPixels(sprite, draw);
    call.rect = call.placed ? call.placed->quad : SpriteBounds(draw);
    mCalls.push_back(std::move(call));
}

void DrawList::DrawText(const TextBlock& text, const TextPlacement& at) {
    if (at.alpha <= 0 || at.scaleX == 0 || at.scaleY == 0) return;
    RecordedCall call;
    call.kind = RecordedCall::Kind::Text;
    call.text = text;
    call.at = at;
    call.rect = mMeasure ? mMeasure->TextBounds(text, at) : Renderer::TextBounds(text, at);
    mCalls.push_back(std::move(call));
}

void DrawList::ApplyClip(const std::optional<IntRect>& clip, bool pushed) {
    RecordedCall call;
    call.kind = pushed ? RecordedCall::Kind::PushClip : RecordedCall::Kind::PopClip;
    // Already cut by the clips around it; pushed again inside a replay's region, it cuts the same.
    if (pushed && clip) call.rect = *clip;
    mCalls.push_back(std::move(call));
}

std::vector<IntRect> DrawList::ChangedRegions(const DrawList& next) const {
    const IntRect whole{0, 0, next.mWidth, next.mHeight};
    if (mWidth != next.mWidth || mHeight != next.mHeight || !(mClear == next.mClear)) return {whole};
    const auto& a = mCalls;
    const auto& b = next.mCalls;
    std::vector<IntRect> rects;
    // A changed clip changes what every call inside it shows: not worth tracing.
    auto add = [&rects](const RecordedCall& c) {
        if (IsClip(c)) return false;
        rects.push_back(c.rect);
        return true;
    };
    if (a.size() == b.size()) {
        // Same calls, some changed in place (a card moved, a particle drifted): a pixel that no
        // changed call touches, before or after, is drawn by the same calls in the same order.
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].SameAs(b[i])) continue;
            if (!add(a[i]) || !add(b[i])) return {whole};
        }
    } else {
        // Calls added or removed in one run (a particle born or gone): the calls before and after
        // it are the same; only the run in between, old and new, can change pixels.
        size_t prefix = 0;
        while (prefix < a.size() && prefix < b.size() && a[prefix].SameAs(b[prefix])) ++prefix;
        size_t suffix = 0;
        while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
               a[a.size() - 1 - suffix].SameAs(b[b.size() - 1 - suffix]))
            ++suffix;
        for (size_t i = prefix; i < a.size() - suffix; ++i)
            if (!add(a[i])) return {whole};
        for (size_t i = prefix; i < b.size() - suffix; ++i)
            if (!add(b[i])) return {whole};
    }
    std::vector<IntRect> clipped;
    for (const IntRect& r : rects) {
        IntRect c = r.Intersect(whole);
        if (!c.Empty()) clipped.push_back(c);
    }
    if (clipped.empty()) return {};
    clipped = Merge(std::move(clipped));
    if (clipped.empty()) return {whole};
    long long total = 0;
    for (const IntRect& r : clipped) total += Area(r);
    if (clipped.size() > kMaxRegions || total > kFullShare * Area(whole)) return {whole};
    return clipped;
}

void DrawList::Replay(Renderer& target, const IntRect& region) const {
    target.PushClip(region);
    for (const RecordedCall& c : mCalls) {
        switch (c.kind) {
            case RecordedCall::Kind::Sprite:
                if (!c.rect.Intersect(region).Empty()) target.DrawSprite(c.sprite, c.draw);
                break;
            case RecordedCall::Kind::Text:
                if (!c.rect.Intersect(region).Empty()) target.DrawText(c.text, c.at);
                break;
            case RecordedCall::Kind::PushClip:
                target.PushClip(c.rect);
                break;
            case RecordedCall::Kind::PopClip:
                target.PopClip();
                break;
        }
    }
    target.PopClip();
}

}  // namespace engine
