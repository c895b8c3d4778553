#pragma once
// A scroll view: drags on anything inside it move its content within its viewport (by default the
// scroll view's own node), horizontally and/or vertically. The content stays within the viewport:
// its top edge never goes below the viewport's top, its bottom never above the viewport's bottom
// (a content smaller than the viewport keeps to the top-left). The viewport clips what it shows.
// After a drag the content glides on and slows down (inertia), unless inertia is off. A disabled
// scroll view takes no drags (they go on to the handlers above it).
#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    static constexpr float DEFAULT_DECELERATION = 0.135f;  // velocity kept after one second

    // Resolved from the template's paths on first use (a behaviour's Awake may come first).
    Node* Content() const {
        Resolve();
        return mContent.Get();
    }
    void SetContent(Node* content) { mContent = content; }
    Node* Viewport() const {
        Resolve();
        return mViewport ? mViewport.Get() : GetNode();
    }
    void SetViewport(Node* viewport);

    bool Horizontal() const { return mHorizontal; }
    bool Vertical() const { return mVertical; }
    void SetHorizontal(bool on) { mHorizontal = on; }
    void SetVertical(bool on) { mVertical = on; }
    bool Inertia() const { return mInertia; }
    void SetInertia(bool on) { mInertia = on; }
    void SetDecelerationRate(float rate) { mDeceleration = rate; }
    Vec2 Velocity() const { return mVelocity; }
    void StopMovement() { mVelocity = {}; }
    bool Dragging() const { return mDragging; }

    // How far the content has moved: x from its leftmost place, y down from its top place
    // (canvas units, >= 0).
    Vec2 ScrollOffset() const;
    // Moves the content there (clamped) and tells the listeners.
    void SetScrollOffset(Vec2 offset);
    // The largest offsets (content size minus viewport size, not below 0).
    Vec2 MaxScrollOffset() const;
    // 1 at the top, 0 at the bottom; 0 at the left, 1 at the right.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // Called with the new scroll offset whenever the content moved.
    UiEvent<Vec2>& OnValueChanged() { return mOnValueChanged; }

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  protected:
    void Awake() override { Resolve(); }
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Resolve() const;
    // The content's rect in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    void MoveContentBy(Vec2 delta);

    mutable Ref<Node> mContent;
    mutable Ref<Node> mViewport;
    mutable bool mResolved = false;
    std::string mContentPath;
    std::string mViewportPath;
    bool mHorizontal = false;
    bool mVertical = true;
    bool mInertia = true;
    float mDeceleration = DEFAULT_DECELERATION;
    bool mDragging = false;
    Vec2 mVelocity;
    double mLastDragTime = 0;
    UiEvent<Vec2> mOnValueChanged;
};

}  // namespace engine
