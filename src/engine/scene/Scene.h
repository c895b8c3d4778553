#pragma once
// The scene: one tree under a root node that spans the canvas, and the life cycle of its
// components. It hooks itself into the frame loop: FixedUpdate on every fixed tick, Update and
// LateUpdate once a frame, and FlushDestroyed in the deferred-destroy phase, so destruction asked
// for during a frame happens at its end.
#include <memory>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;

class Scene : public Singleton<Scene> {
  public:
    Scene();
    ~Scene();

    Node* Root() const { return mRoot.get(); }

    void FixedUpdate();
    void Update();
    void LateUpdate();
    void FlushDestroyed();
    bool HasPendingDestroy() const { return !mDestroyNodes.empty() || !mDestroyComponents.empty(); }

    // Removes a subtree at once, with OnDisable and OnDestroy. Only for subtrees that no running
    // phase is walking (a template instance that failed to wire itself).
    void DestroyImmediate(Node* node);

  private:
    friend class Node;
    friend class Component;
    void QueueDestroy(Node* node) { mDestroyNodes.emplace_back(node); }
    void QueueDestroy(Component* component) { mDestroyComponents.emplace_back(component); }
    // Brings every component of the node in line with its state: Awake once active, OnEnable and
    // OnDisable as it becomes active-and-enabled or stops being so.
    void SyncComponents(Node& node);
    void SyncComponent(Component& c);
    void Teardown(Node& node);
    void EndLife(Component& c);
    void RemoveComponent(Component& c);
    template <class Step>
    void RunPhase(Step step, bool startFirst);
    static void CollectEnabled(Node& node, std::vector<Ref<Component>>& list);

    std::vector<int> mHooks;
    std::unique_ptr<Node> mRoot;
    std::vector<Ref<Node>> mDestroyNodes;
    std::vector<Ref<Component>> mDestroyComponents;
};

}  // namespace engine
