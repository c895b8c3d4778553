#pragma once
// The scene tree. A node has a name, a parent, ordered children (sibling order is drawing order:
// later siblings draw above earlier ones), a local transform and a rect part for UI layout, and the
// components that give it behaviour. Nodes are owned by their parent; game code keeps Ref<Node>.
//
// Layout follows the usual anchored-rect model: the anchors are fractions of the parent's rect, the
// pivot a fraction of the node's own rect, the anchored position the offset of the pivot from the
// anchor reference point, and the size delta what the rect adds to the distance between its anchors.
// Positions are in canvas units, y up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Owner.h"
#include "engine/core/ValueTweens.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Scene;

class Node : public Object {
  public:
    explicit Node(std::string name);
    ~Node() override;

    // A node outside any scene, for building a subtree before attaching it (templates do this).
    static std::unique_ptr<Node> CreateDetached(std::string name) {
        return std::make_unique<Node>(std::move(name));
    }

    // --- tree ---
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    Node* Parent() const { return mParent; }
    Scene* GetScene() const { return mScene; }
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    Node* Child(int index) const;
    // A new empty node, last among this node's children.
    Node* AddChild(std::string name);
    // Takes ownership of a detached subtree and puts it last; the subtree's behaviours wake up.
    Node* Adopt(std::unique_ptr<Node> child);
    // Moves this node under another parent, last among its children. With worldPositionStays the
    // node keeps its world position; otherwise it keeps its local values.
    void SetParent(Node* parent, bool worldPositionStays = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Path of names below this node: "Panel/Buttons/Play"; ".." steps up to the parent. An empty
    // path is this node.
    Node* Find(std::string_view path) const;
    // Path from the scene root (the root itself not included), as used by Find on the root.
    std::string Path() const;
    bool IsChildOf(const Node* ancestor) const;

    // --- activity ---
    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    // --- transform (local values are relative to the parent's pivot) ---
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 LocalScale() const { return mScale; }
    void SetLocalScale(Vec3 scale) { mScale = scale; }
    void SetLocalScale(float uniform) { mScale = {uniform, uniform, uniform}; }
    // Degrees about the axis out of the screen, counter-clockwise.
    float LocalRotation() const { return mRotation; }
    void SetLocalRotation(float degrees) { mRotation = degrees; }
    // World position of the pivot, in canvas units.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Affine2 LocalToParent() const;
    Affine2 LocalToWorld() const;
    Vec2 WorldToLocal(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

    // --- rect ---
    Vec2 AnchorMin() const { return mAnchorMin; }
    Vec2 AnchorMax() const { return mAnchorMax; }
    Vec2 Pivot() const { return mPivot; }
    Vec2 AnchoredPosition() const { return mAnchoredPosition; }
    Vec2 SizeDelta() const { return mSizeDelta; }
    void SetAnchorMin(Vec2 v) { mAnchorMin = v; }
    void SetAnchorMax(Vec2 v) { mAnchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max) {
        mAnchorMin = min;
        mAnchorMax = max;
    }
    void SetPivot(Vec2 v) { mPivot = v; }
    void SetAnchoredPosition(Vec2 v) { mAnchoredPosition = v; }
    void SetSizeDelta(Vec2 v) { mSizeDelta = v; }
    // Anchors at the parent's corners and no size delta: the node fills its parent.
    void Stretch();
    // The node's rect in its own local space (origin at the pivot).
    Rect LocalRect() const;
    Vec2 RectSize() const { return LocalRect().Size(); }
    // Axis-aligned bounds of the rect in canvas units.
    Rect WorldRect() const;

    // The same values computed from a known parent rect, for walks over the whole tree.
    Rect LocalRectIn(const Rect& parentRect) const;
    Affine2 LocalToParentIn(const Rect& parentRect) const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = made.get();
        AttachComponent(std::move(made));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->mParent) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : mChildren) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponents(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }
    void AttachComponent(std::unique_ptr<Component> component);

    // --- lifetime ---
    // Routines and tweens of this node are bound to this owner: they end with the node and pause
    // while it is inactive in the hierarchy.
    Owner& GetOwner() { return mOwner; }
    // Destroyed at the end of the frame; from then on every Ref to it reads null.
    void Destroy();
    bool IsDestroying() const { return mDestroying; }
    // Calls `cb`, then destroys the node, `delay` seconds from now.
    void DestroyAfter(double delay, Callback<> cb = {});

    // --- tweens, bound to this node: they end with it, silently ---
    std::shared_ptr<ValueTween<Vec3>> DoLocalMove(Vec3 to, double duration);
    std::shared_ptr<ValueTween<Vec3>> DoMove(Vec3 worldTo, double duration);
    std::shared_ptr<ValueTween<Vec2>> DoAnchorPos(Vec2 to, double duration);
    std::shared_ptr<ValueTween<Vec3>> DoScale(Vec3 to, double duration);
    std::shared_ptr<ValueTween<Vec3>> DoScale(float to, double duration) {
        return DoScale(Vec3{to, to, to}, duration);
    }
    std::shared_ptr<ValueTween<float>> DoRotate(float degrees, double duration);
    std::shared_ptr<PunchTween<Vec3>> DoPunchScale(Vec3 punch, double duration, int vibrato = 10,
                                                   float elasticity = 1);
    std::shared_ptr<PunchTween<Vec3>> DoPunchPosition(Vec3 punch, double duration, int vibrato = 10,
                                                      float elasticity = 1);
    std::shared_ptr<PathTween<Vec3>> DoLocalPath(std::vector<Vec3> points, double duration);
    // Kills every tween bound to this node; returns how many.
    int DoKill(bool complete = false);

    // The name of the template this node was instantiated from ("Prefabs/UIWin"), if it is the root
    // of an instance.
    const std::string& TemplateName() const { return mTemplateName; }
    void SetTemplateName(std::string name) { mTemplateName = std::move(name); }
    // Set when a behaviour of this instance could not find a widget it asked for.
    bool IsBrokenInstance() const { return mBrokenInstance; }
    void MarkBrokenInstance() { mBrokenInstance = true; }

    // Pre-order walk (a node before its children, children in sibling order = drawing order).
    template <class F>
    void ForEachInTree(F&& f) {
        f(*this);
        for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->ForEachInTree(f);
    }

  private:
    friend class Scene;
    template <class T>
    void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (auto& c : mComponents) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (auto& child : mChildren) child->CollectComponents(out, includeInactive);
    }
    std::unique_ptr<Node> Detach();
    void AttachLast(std::unique_ptr<Node> child);
    void SetSceneRecursive(Scene* scene);
    // Recomputes active-in-hierarchy below a change and sends OnEnable/OnDisable where it flipped.
    void RefreshActive();
    Vec2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRect() const;

    std::string mName;
    std::string mTemplateName;
    Node* mParent = nullptr;
    Scene* mScene = nullptr;
    std::vector<std::unique_ptr<Node>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;

    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroying = false;
    bool mBrokenInstance = false;

    float mZ = 0;
    Vec3 mScale{1, 1, 1};
    float mRotation = 0;
    Vec2 mAnchorMin{0.5f, 0.5f};
    Vec2 mAnchorMax{0.5f, 0.5f};
    Vec2 mPivot{0.5f, 0.5f};
    Vec2 mAnchoredPosition;
    Vec2 mSizeDelta;

    Owner mOwner;
};

}  // namespace engine
