/*
 * Links nodes into an owned tree and works out their rects and transforms from anchors, pivot and
 * offsets. Layout is computed on demand and not stored: a node's rect asks for its parent's rect,
 * up to the scene root, which takes the canvas size. Attaching goes through AttachLast, which sets
 * the parent, then the scene, then the active state; that last pass hands each node to the scene,
 * which runs component callbacks. Destroy marks a subtree and queues it, so the nodes stay in the
 * tree until the scene flushes its queue.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node(std::string name) : mName(std::move(name)) {}

Node::~Node() {
    // Children first, so a child's components never outlive the parent's.
    mChildren.clear();
    mComponents.clear();
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return mChildren[index].get();
}

Node* Node::AddChild(std::string name) {
    return Adopt(CreateDetached(std::move(name)));
}

Node* Node::Adopt(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    AttachLast(std::move(child));
    return raw;
}

void Node::AttachLast(std::unique_ptr<Node> child) {
    child->mParent = this;
    mChildren.push_back(std::move(child));
    Node* raw = mChildren.back().get();
    // The whole subtree gets its scene before RefreshActive wakes anything, so the first Awake to
    // run already sees the scene on every node below.
    raw->SetSceneRecursive(mScene);
    raw->RefreshActive();
}

std::unique_ptr<Node> Node::Detach() {
    if (!mParent) return nullptr;
    auto& siblings = mParent->mChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership moves out before the erase; erasing a slot that still held this node would delete
    // it in the middle of its own method.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    mParent = nullptr;
    return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (!parent) {
        Log::Error("Node cannot leave the scene: " + mName + " needs a parent");
        return;
    }
    if (parent == this || parent->IsChildOf(this)) {
        Log::Error("Node cannot move " + mName + " under its own subtree (" + parent->mName + ")");
        return;
    }
    if (!mParent) {
        Log::Error("Node " + mName + " is not in a tree; use Adopt");
        return;
    }
    // Read before Detach, because the world position depends on the old chain of parents.
    Vec3 world = Position();
    std::unique_ptr<Node> self = Detach();
    parent->AttachLast(std::move(self));
    if (worldPositionStays) SetPosition(world);
}

int Node::SiblingIndex() const {
    if (!mParent) return 0;
    auto& siblings = mParent->mChildren;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    int from = SiblingIndex();
    // The index is the final position, counted after removal. Moving A to 2 in A B C D leaves B C
    // D, and the insert gives B C A D. Values out of range go to the nearest end.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    if (mParent) SetSiblingIndex(mParent->ChildCount() - 1);
}

Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" finds the same node as "A/B". A ".." above the top
        // makes the result null, and among children with equal names the first one wins.
        if (part.empty()) continue;
        if (part == "..") {
            at = at->mParent;
            continue;
        }
        const Node* next = nullptr;
        for (auto& child : at->mChildren) {
            if (child->mName == part) {
                next = child.get();
                break;
            }
        }
        at = next;
    }
    return const_cast<Node*>(at);
}

std::string Node::Path() const {
    // The top node adds nothing, so its child "Panel" yields "Panel" and not "/Panel".
    if (!mParent) return "";
    std::string above = mParent->Path();
    return above.empty() ? mName : above + "/" + mName;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = mParent; n; n = n->mParent) {
        if (n == ancestor) return true;
    }
    return false;
}

void Node::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    RefreshActive();
}

void Node::RefreshActive() {
    // The stored result of the parent is enough, since parents are refreshed before their
    // children. It must be written before SyncComponents, which reads it to choose between
    // enabling and disabling.
    bool now = mActiveSelf && (!mParent || mParent->mActiveInHierarchy);
    mActiveInHierarchy = now;
    mOwner.SetOwnerActive(now);
    if (mScene) mScene->SyncComponents(*this);
    // Re-read the size each time: a behaviour woken above may add or move children.
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->RefreshActive();
}

void Node::SetSceneRecursive(Scene* scene) {
    mScene = scene;
    for (auto& child : mChildren) child->SetSceneRecursive(scene);
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    // Set before the sync, which reaches the node through the component. In a scene and on an
    // active node, Awake has run by the time this returns; outside a scene it waits until the
    // subtree is adopted into one.
    component->mNode = this;
    mComponents.push_back(std::move(component));
    if (mScene) mScene->SyncComponents(*this);
}

void Node::Destroy() {
    if (mDestroying) return;
    if (mScene && mScene->Root() == this) {
        Log::Error("Node the scene root cannot be destroyed");
        return;
    }
    // The marks cover the subtree at once, so a later Destroy on a descendant returns early and
    // only the top node is queued.
    ForEachInTree([](Node& n) {
        n.mDestroying = true;
        n.mOwner.MarkOwnerDestroyed();
    });
    if (mScene) mScene->QueueDestroy(this);
}

void Node::Stretch() {
    mAnchorMin = {0, 0};
    mAnchorMax = {1, 1};
    mSizeDelta = {0, 0};
    mAnchoredPosition = {0, 0};
}

// --- layout ---

Rect Node::ParentRect() const {
    return mParent ? mParent->LocalRect() : Rect{};
}

// With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 400 + 20 =
// 420; a pivot of 0.5 then puts x at -210. The scene root ignores its own anchors and uses the
// canvas size.
Rect Node::LocalRectIn(const Rect& parentRect) const {
    if (!mParent && mScene && mScene->Root() == this) {
        Vec2 size = Canvas::Instance().Size();
        return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    Vec2 between{parentRect.width * (mAnchorMax.x - mAnchorMin.x),
                 parentRect.height * (mAnchorMax.y - mAnchorMin.y)};
    Vec2 size = between + mSizeDelta;
    return {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
}

Rect Node::LocalRect() const {
    return LocalRectIn(ParentRect());
}

Vec2 Node::AnchorReference(const Rect& parentRect) const {
    Vec2 lo{parentRect.x + parentRect.width * mAnchorMin.x, parentRect.y + parentRect.height * mAnchorMin.y};
    Vec2 hi{parentRect.x + parentRect.width * mAnchorMax.x, parentRect.y + parentRect.height * mAnchorMax.y};
    // The pivot picks the point between the two anchors: with anchors at -200 and 200, pivot 0
    // gives -200 and pivot 0.5 gives 0.
    return {lo.x + (hi.x - lo.x) * mPivot.x, lo.y + (hi.y - lo.y) * mPivot.y};
}

Vec3 Node::LocalPosition() const {
    if (!mParent) {
        if (mScene && mScene->Root() == this) {
            Vec2 size = Canvas::Instance().Size();
            // Half the canvas size cancels the root rect's centred origin, so an unscaled,
            // unrotated root spans 0 to the canvas size in world units.
            return {size.x * 0.5f, size.y * 0.5f, 0};
        }
        return {mAnchoredPosition.x, mAnchoredPosition.y, mZ};
    }
    Vec2 ref = AnchorReference(ParentRect());
    return {ref.x + mAnchoredPosition.x, ref.y + mAnchoredPosition.y, mZ};
}

void Node::SetLocalPosition(Vec3 position) {
    // Subtracts the same reference that LocalPosition adds, so the anchors stay put and only the
    // offset changes.
    Vec2 ref = mParent ? AnchorReference(ParentRect()) : Vec2{};
    mAnchoredPosition = {position.x - ref.x, position.y - ref.y};
    mZ = position.z;
}

Affine2 Node::LocalToParentIn(const Rect& parentRect) const {
    Vec2 translate;
    if (!mParent) {
        Vec3 p = LocalPosition();
        translate = {p.x, p.y};
    } else {
        translate = AnchorReference(parentRect) + mAnchoredPosition;
    }
    return Affine2::Compose(translate, mRotation, {mScale.x, mScale.y});
}

Affine2 Node::LocalToParent() const {
    return LocalToParentIn(ParentRect());
}

Affine2 Node::LocalToWorld() const {
    Affine2 m = LocalToParent();
    // Parents multiply on the left, so a point passes through the innermost transform first. Each
    // step works out its parent rect again; walks over the whole tree can pass it in through
    // LocalToParentIn.
    for (const Node* n = mParent; n; n = n->mParent) m = n->LocalToParent() * m;
    return m;
}

Vec3 Node::Position() const {
    Vec2 p = LocalToWorld().Apply({0, 0});
    // Depth is the node's own value, not summed over its parents; SetPosition likewise stores z
    // unconverted.
    return {p.x, p.y, mZ};
}

void Node::SetPosition(Vec3 world) {
    Vec2 local{world.x, world.y};
    if (mParent) local = mParent->WorldToLocal(local);
    SetLocalPosition({local.x, local.y, world.z});
}

Rect Node::WorldRect() const {
    return LocalToWorld().ApplyBounds(LocalRect());
}

}  // namespace engine
