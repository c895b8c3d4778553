/*
 * Turns injected pointer positions into handler calls on scene nodes. A press raycasts the scene,
 * picks its press and drag targets from the hit node's ancestry and stores them per pointer id;
 * moves and the release then work from that stored state. Handlers run synchronously inside the
 * Inject calls and may change the scene, so nodes are held through Ref and looked up again between
 * calls. The back key is separate: it is latched and handed over once a frame by a loop hook.
 */
#include "engine/input/Input.h"

#include <cmath>

#include "engine/core/Loop.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

bool Receives(const Component& c) {
    return c.IsActiveAndEnabled() && !c.IsDestroying();
}

template <class Handler>
bool HasHandler(const Node& node) {
    for (auto& c : node.Components()) {
        if (dynamic_cast<Handler*>(c.get()) && Receives(*c)) return true;
    }
    return false;
}

// Climbs from the node itself to the root. A node whose matching handlers are all disabled or
// being destroyed is passed over, so the event falls to an ancestor.
template <class Handler>
Node* FindHandler(Node* from) {
    for (Node* n = from; n; n = n->Parent()) {
        if (HasHandler<Handler>(*n)) return n;
    }
    return nullptr;
}

// Calls every receiving handler on the node. A handler may destroy or deactivate things, so the
// component list is read by index and each one is checked again before its call.
template <class Handler, class Call>
void Execute(Node* node, Call call) {
    if (!node) return;
    // Checked before each step, because a handler may destroy the node whose components are being
    // walked.
    Ref<Node> guard(node);
    for (size_t i = 0; guard && i < node->Components().size(); ++i) {
        Component* c = node->Components()[i].get();
        auto* h = dynamic_cast<Handler*>(c);
        if (h && Receives(*c)) call(*h);
    }
}

// Walks in drawing order carrying each node's transform down, so every node's rect and inverse
// transform are computed once; the last hit is the top-most.
void RaycastTree(Node& node, const Affine2& parentWorld, const Rect& parentRect, Vec2 p, Node*& best) {
    if (!node.ActiveSelf() || node.IsDestroying()) return;
    bool masks = false;
    bool graphics = false;
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        // Returning here drops the whole subtree, so children of a non-blocking group cannot be
        // hit either.
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && !group->BlocksRaycasts()) return;
        if (dynamic_cast<RectMask*>(c.get())) masks = true;
        if (dynamic_cast<Graphic*>(c.get())) graphics = true;
    }
    Rect rect = node.LocalRectIn(parentRect);
    Affine2 world = parentWorld * node.LocalToParentIn(parentRect);
    if (graphics || masks) {
        bool invertible = world.Determinant() != 0;
        // A node scaled to zero has no inverse: it cannot be hit itself, and if it masks, its
        // children are cut off too.
        Vec2 local = invertible ? world.Inverse().Apply(p) : Vec2{};
        if (masks && (!invertible || !rect.Contains(local))) return;
        if (invertible) {
            for (auto& c : node.Components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (g && g->Enabled() && g->RaycastTarget() && g->HitTestLocal(local, rect)) {
                    // Later hits overwrite earlier ones: children beat their parent, and later
                    // siblings beat earlier ones.
                    best = &node;
                    break;
                }
            }
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i) RaycastTree(*node.Child(i), world, rect, p, best);
}

}  // namespace

Input::Input() {
    mHook = Loop::Instance().AddHook(
        LoopPhase::Input, [this] { BeginFrame(); }, -100);
}

Input::~Input() {
    // The loop may already be gone from the context, in which case there is no hook to remove.
    if (Loop* loop = RunContext::Current().Find<Loop>()) loop->RemoveHook(mHook);
}

Node* Input::Raycast(Vec2 canvasPoint) {
    Node* best = nullptr;
    RaycastTree(*Scene::Instance().Root(), Affine2{}, Rect{}, canvasPoint, best);
    return best;
}

void Input::Locate(Vec2 position, PointerSpace space, Vec2& canvas, Vec2& pixel) const {
    const Canvas& c = Canvas::Instance();
    if (space == PointerSpace::Pixels) {
        pixel = position;
        canvas = c.PixelToCanvas(position);
    } else {
        canvas = position;
        pixel = c.CanvasToPixel(position);
    }
}

const PointerEventData* Input::PointerState(int pointerId) const {
    auto it = mPointers.find(pointerId);
    return it == mPointers.end() ? nullptr : &it->second.data;
}

Node* Input::DragTarget(int pointerId) const {
    auto it = mPointers.find(pointerId);
    return it == mPointers.end() ? nullptr : it->second.dragTarget.Get();
}

void Input::BeginFrame() {
    // Two flags make the key last one frame: a press sets pending, the next BeginFrame moves it to
    // down, and the one after clears it.
    mBackDown = mBackPending;
    mBackPending = false;
}

void Input::InjectPointerDown(Vec2 position, PointerSpace space, int pointerId) {
    // A second down without an up ends the old press first, so its handlers still get their up and
    // end-drag.
    if (mPointers.count(pointerId)) CancelPointer(pointerId);
    Vec2 canvas, pixel;
    Locate(position, space, canvas, pixel);
    Pointer& p = mPointers[pointerId];
    PointerEventData& e = p.data;
    e.pointerId = pointerId;
    e.position = e.pressPosition = canvas;
    e.pixelPosition = p.pressPixel = pixel;
    e.delta = e.pixelDelta = {};
    e.dragging = false;
    e.eligibleForClick = true;
    Node* hit = Raycast(canvas);
    e.hit = hit;
    Node* press = FindHandler<IPointerDownHandler>(hit);
    // Fixed at press time: later moves drag this node even when the pointer is over another.
    p.dragTarget = FindHandler<IDragHandler>(hit);
    if (press) {
        e.pressed = press;
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    } else {
        // With no down handler, the click handler's node is remembered instead, so that Release
        // can match it.
        e.pressed = FindHandler<IPointerClickHandler>(hit);
    }
}

void Input::InjectPointerMove(Vec2 position, PointerSpace space, int pointerId) {
    auto it = mPointers.find(pointerId);
    if (it == mPointers.end()) return;  // hovering: nothing listens for it
    Pointer& p = it->second;
    PointerEventData& e = p.data;
    Vec2 canvas, pixel;
    Locate(position, space, canvas, pixel);
    // An unchanged position sends nothing, so releasing on the spot adds no extra drag event.
    if (pixel == e.pixelPosition && canvas == e.position) return;
    e.delta = canvas - e.position;
    // Window y grows downwards, so y is subtracted the other way round: moving from 100 to 90
    // gives +10.
    e.pixelDelta = {pixel.x - e.pixelPosition.x, e.pixelPosition.y - pixel.y};
    e.position = canvas;
    e.pixelPosition = pixel;
    // Refreshed even when nothing is draggable, because Release decides the click from it.
    e.hit = Raycast(canvas);
    Node* drag = p.dragTarget.Get();
    if (!drag) return;
    if (!e.dragging) {
        Vec2 moved = pixel - p.pressPixel;
        // Measured from the press point, not the last event, so slow movement adds up. With a
        // threshold of 10, an offset of (6, 8) starts the drag and (6, 7) does not.
        if (std::hypot(moved.x, moved.y) < static_cast<float>(mDragThreshold)) return;
        e.dragging = true;
        e.eligibleForClick = false;
        if (Node* press = e.pressed.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            // Cleared so that Release does not send this node a second up.
            e.pressed = nullptr;
        }
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // Read again, since the up and begin-drag handlers may have destroyed the node.
    if (Node* target = p.dragTarget.Get()) {
        Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void Input::InjectPointerUp(Vec2 position, PointerSpace space, int pointerId) {
    auto it = mPointers.find(pointerId);
    if (it == mPointers.end()) return;
    // Brings position and hit up to date first. This can itself start a drag: a press followed by
    // a release 30 pixels away on a draggable node gives begin-drag, drag and end-drag, but no
    // click.
    InjectPointerMove(position, space, pointerId);
    // Goes by id rather than the iterator, which a handler called during the move may have
    // invalidated.
    Release(pointerId, true);
}

void Input::CancelPointer(int pointerId) {
    Release(pointerId, false);
}

void Input::Release(int pointerId, bool click) {
    auto it = mPointers.find(pointerId);
    if (it == mPointers.end()) return;
    // Taken out first: a handler may press again (a test's script) without disturbing this release.
    Pointer p = std::move(it->second);
    mPointers.erase(it);
    PointerEventData& e = p.data;
    Node* press = e.pressed.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (click && e.eligibleForClick) {
        Node* clickTarget = FindHandler<IPointerClickHandler>(e.hit.Get());
        // The node now under the pointer must lead to the same node that took the press. Sliding
        // off and back still clicks if no drag began.
        if (clickTarget && clickTarget == e.pressed.Get()) {
            Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    // Runs for cancelled presses too, so each begun drag is closed while its target lives.
    if (e.dragging) {
        if (Node* drag = p.dragTarget.Get()) {
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
    }
}

}  // namespace engine
