#pragma once
// Pointer and key input. The desktop shell turns SDL mouse and touch events into the Inject calls
// below; the automation script and the tests use the very same calls, so they exercise exactly what
// a finger would. Events are delivered at once, to the top-most hit graphic's first handler up the
// parent chain:
//   down   to the first IPointerDownHandler (the press target; without one, the click handler);
//   drag   once the pointer has moved the drag threshold (pixels) from where it went down:
//          begin-drag, then drag with the movement since the last event, to the first
//          IDragHandler above the pressed graphic; a press target that is not the drag target
//          gets its up event then;
//   up     to the press target; then a click if the pointer is still over the press target's
//          click handler and no drag began (a press that moved less than the threshold is a tap);
//          then end-drag if dragging.
// The back key (Escape, or the Android back button) reads true for exactly one frame.
#include <map>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/input/PointerEvents.h"

namespace engine {

enum class PointerSpace { Pixels, Canvas };

class Input : public Singleton<Input> {
  public:
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;

    Input();
    ~Input();

    void InjectPointerDown(Vec2 position, PointerSpace space = PointerSpace::Pixels, int pointerId = 0);
    void InjectPointerMove(Vec2 position, PointerSpace space = PointerSpace::Pixels, int pointerId = 0);
    void InjectPointerUp(Vec2 position, PointerSpace space = PointerSpace::Pixels, int pointerId = 0);
    // A press ends without release (the window lost focus): up and end-drag, no click.
    void CancelPointer(int pointerId = 0);
    bool IsPointerDown(int pointerId = 0) const { return mPointers.count(pointerId) > 0; }
    // The pointer's event data and drag handler's node while it is down (null when it is up), for
    // the shell's input trace.
    const PointerEventData* PointerState(int pointerId = 0) const;
    Node* DragTarget(int pointerId = 0) const;

    int DragThreshold() const { return mDragThreshold; }
    void SetDragThreshold(int pixels) { mDragThreshold = pixels < 0 ? 0 : pixels; }

    // The back key went down; it reads as down during the next frame the loop begins.
    void InjectBackKey() { mBackPending = true; }
    bool GetBackKeyDown() const { return mBackDown; }
    // For what sits above every screen (a full-screen ad): the key is its alone this frame.
    bool TakeBackKey() { return std::exchange(mBackDown, false); }
    // Called first thing in the loop's input phase.
    void BeginFrame();

    // The node of the top-most graphic that takes the pointer at this canvas point, or null.
    static Node* Raycast(Vec2 canvasPoint);

  private:
    struct Pointer {
        PointerEventData data;
        Vec2 pressPixel;
        Ref<Node> dragTarget;
    };
    void Locate(Vec2 position, PointerSpace space, Vec2& canvas, Vec2& pixel) const;
    void Release(int pointerId, bool click);

    int mHook = 0;
    std::map<int, Pointer> mPointers;
    int mDragThreshold = DEFAULT_DRAG_THRESHOLD;
    bool mBackPending = false;
    bool mBackDown = false;
};

}  // namespace engine
