#pragma once
// Pointer events as components receive them. A component takes an event by deriving from the
// matching handler; the input system delivers each event to the first handler found from the
// node under the pointer up through its parents.
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Node;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // canvas units, origin bottom-left, y up
    Vec2 pressPosition;  // where the press began, canvas units
    // Movement since the previous event of this pointer, in canvas units and in screen pixels
    // (pixels with y up, so both point the same way).
    Vec2 delta;
    Vec2 pixelDelta;
    Vec2 pixelPosition;  // window pixels, origin top-left, y down
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<Node> pressed;  // the node whose handler took the press (or the click target)
    Ref<Node> hit;      // the node of the graphic under the pointer now, if any
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace engine
