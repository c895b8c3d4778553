/*
 * Moves a content node within a viewport, by drag, by inertia or by code, and keeps it inside.
 * Both rects are compared in the viewport's space, where y points up, and the offset is worked out
 * from the nodes each time instead of being stored. Drags, gliding and the normalized setters go
 * through SetScrollOffset, which clamps, moves the content and tells the listeners. OnDrag also
 * builds up the velocity that LateUpdate spends once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TemplateReader.h"

namespace engine {

namespace {
constexpr float STOP_SPEED = 1.0f;  // units per second below which gliding ends

// From `node`'s space to `ancestor`'s, through local transforms only: a scroll view under a panel
// scaled to zero (a dialog before it opens) still lays out its content.
Affine2 RelativeTo(const Node* node, const Node* ancestor) {
    Affine2 m;
    const Node* n = node;
    // Each parent's transform is multiplied on the left, so the innermost one applies first.
    for (; n && n != ancestor; n = n->Parent()) m = n->LocalToParent() * m;
    if (n == ancestor) return m;
    // `ancestor` is not on the parent chain, so go through world space after all.
    return ancestor->LocalToWorld().Inverse() * node->LocalToWorld();
}
}  // namespace

void ScrollRect::SetViewport(Node* viewport) {
    // Ends the lookup by paths: a later Resolve returns at once and cannot replace the viewport
    // given here.
    mResolved = true;
    mViewport = viewport;
    if (viewport && !viewport->GetComponent<RectMask>()) viewport->AddComponent<RectMask>();
}

void ScrollRect::Resolve() const {
    if (mResolved || !GetNode()) return;
    // Set before the lookups, so a bad path is logged once and not searched for again on each
    // Content() or Viewport() call.
    mResolved = true;
    Node* self = GetNode();
    if (!mViewportPath.empty()) {
        mViewport = self->Find(mViewportPath);
        if (!mViewport) Log::Errorf("ScrollRect ", self->Path(), ": no viewport at \"", mViewportPath, "\"");
    }
    Node* viewport = mViewport ? mViewport.Get() : self;
    if (!viewport->GetComponent<RectMask>()) viewport->AddComponent<RectMask>();
    // A content already set through SetContent wins over the path. The path may be relative to the
    // viewport, tried first, or to the scroll view's own node.
    if (!mContent) {
        std::string path = mContentPath.empty() ? "Content" : mContentPath;
        mContent = viewport->Find(path);
        if (!mContent) mContent = self->Find(path);
        if (!mContent) Log::Errorf("ScrollRect ", self->Path(), ": no content at \"", path, "\"");
    }
}

Rect ScrollRect::ViewBounds() const {
    return Viewport()->LocalRect();
}

Rect ScrollRect::ContentBounds() const {
    Node* content = mContent.Get();
    // Without a content the two rects are equal, so the offset and its maximum both come out as 0.
    if (!content) return ViewBounds();
    return RelativeTo(content, Viewport()).ApplyBounds(content->LocalRect());
}

Vec2 ScrollRect::ScrollOffset() const {
    // The view has to come first: Viewport() runs Resolve, which fills in the mContent that
    // ContentBounds reads directly.
    Rect view = ViewBounds(), content = ContentBounds();
    return {view.x - content.x, content.YMax() - view.YMax()};
}

Vec2 ScrollRect::MaxScrollOffset() const {
    Rect view = ViewBounds(), content = ContentBounds();
    return {std::max(0.0f, content.width - view.width), std::max(0.0f, content.height - view.height)};
}

void ScrollRect::MoveContentBy(Vec2 viewDelta) {
    Node* content = mContent.Get();
    if (!content || !content->Parent()) return;
    // The anchored position counts in the parent's units: under a parent at half scale, 50 units
    // in the view become 100 here.
    Vec2 local = RelativeTo(content->Parent(), Viewport()).Inverse().ApplyVector(viewDelta);
    content->SetAnchoredPosition(content->AnchoredPosition() + local);
}

void ScrollRect::SetScrollOffset(Vec2 offset) {
    if (!mContent) return;
    Vec2 max = MaxScrollOffset();
    Vec2 now = ScrollOffset();
    Vec2 target{mHorizontal ? std::clamp(offset.x, 0.0f, max.x) : now.x,
                mVertical ? std::clamp(offset.y, 0.0f, max.y) : now.y};
    // A content smaller than the view, or pushed past an edge, is brought back inside.
    if (!mHorizontal) target.x = std::clamp(now.x, 0.0f, max.x);
    if (!mVertical) target.y = std::clamp(now.y, 0.0f, max.y);
    Vec2 move = target - now;
    if (move.x == 0 && move.y == 0) return;
    // A larger x offset moves the content left, a larger y offset moves it up. With content height
    // 1000 and view height 400 the maximum is 600; asking for 700 from 100 clamps to 600 and moves
    // the content up by 500.
    MoveContentBy({-move.x, move.y});
    mOnValueChanged.Invoke(ScrollOffset());
}

float ScrollRect::VerticalNormalizedPosition() const {
    float max = MaxScrollOffset().y;
    // With a maximum of 600, an offset of 150 gives 0.75. Content that fits counts as being at the
    // top, which also avoids dividing by 0.
    return max <= 0 ? 1.0f : 1.0f - ScrollOffset().y / max;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Vec2 offset = ScrollOffset();
    offset.y = (1.0f - std::clamp(value, 0.0f, 1.0f)) * MaxScrollOffset().y;
    SetScrollOffset(offset);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    float max = MaxScrollOffset().x;
    return max <= 0 ? 0.0f : ScrollOffset().x / max;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Vec2 offset = ScrollOffset();
    offset.x = std::clamp(value, 0.0f, 1.0f) * MaxScrollOffset().x;
    SetScrollOffset(offset);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!IsActiveAndEnabled()) return;
    mDragging = true;
    mVelocity = {};
}

void ScrollRect::OnDrag(PointerEventData& event) {
    if (!mDragging || !IsActiveAndEnabled()) return;
    Vec2 local = Viewport()->LocalToWorld().Inverse().ApplyVector(event.delta);
    Vec2 before = ScrollOffset();
    SetScrollOffset(before + Vec2{mHorizontal ? -local.x : 0, mVertical ? local.y : 0});
    // Velocity follows the drag, smoothed over the events of a frame or two.
    double now = Loop::Current().Time().RealTime();
    // The lower limit keeps events that arrive almost together from giving a huge or infinite
    // velocity.
    double dt = std::max(now - mLastDragTime, 1.0 / 120);
    mLastDragTime = now;
    // Measured from the distance really moved, so pulling against an edge brings the velocity down
    // towards 0.
    Vec2 v = (ScrollOffset() - before) / static_cast<float>(dt);
    mVelocity = Lerp(mVelocity, v, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    mDragging = false;
    if (!mInertia) mVelocity = {};
}

void ScrollRect::OnDisable() {
    mDragging = false;
    mVelocity = {};
}

void ScrollRect::LateUpdate() {
    if (mDragging || (mVelocity.x == 0 && mVelocity.y == 0)) return;
    // Unscaled time, so gliding does not depend on the game's time scale.
    float dt = static_cast<float>(Loop::Current().Time().UnscaledDeltaTime());
    if (dt <= 0) return;
    Vec2 before = ScrollOffset();
    SetScrollOffset(before + mVelocity * dt);
    Vec2 after = ScrollOffset();
    // Stopped by an edge: that axis glides no further.
    if (std::abs(after.x - before.x) < std::abs(mVelocity.x * dt) * 0.5f) mVelocity.x = 0;
    // Less than half of the wanted step means an edge cut it short: 3 of 10 units stops the axis,
    // 6 of 10 lets it run until the next frame.
    if (std::abs(after.y - before.y) < std::abs(mVelocity.y * dt) * 0.5f) mVelocity.y = 0;
    // The power makes the slowdown independent of frame rate: at 0.135, a velocity of 500 is 67.5
    // after one second, however many frames that took.
    mVelocity = mVelocity * std::pow(mDeceleration, dt);
    if (std::hypot(mVelocity.x, mVelocity.y) < STOP_SPEED) mVelocity = {};
}

void ScrollRect::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    reader.Read(fields, "content", mContentPath);
    reader.Read(fields, "viewport", mViewportPath);
    reader.Read(fields, "horizontal", mHorizontal);
    reader.Read(fields, "vertical", mVertical);
    reader.Read(fields, "inertia", mInertia);
    reader.Read(fields, "decelerationRate", mDeceleration);
}

}  // namespace engine
