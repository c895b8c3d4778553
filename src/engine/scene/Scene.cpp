#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Loop.h"
#include "engine/scene/Component.h"

namespace engine {

Scene::Scene() : mRoot(Node::CreateDetached("Canvas")) {
    mRoot->mScene = this;
    mRoot->Stretch();
    Loop& loop = Loop::Instance();  // made first, so it outlives the scene
    mHooks = {loop.AddHook(LoopPhase::FixedUpdate, [this] { FixedUpdate(); }),
              loop.AddHook(LoopPhase::Update, [this] { Update(); }),
              loop.AddHook(LoopPhase::LateUpdate, [this] { LateUpdate(); }),
              loop.AddHook(
                  LoopPhase::DeferredDestroy, [this] { FlushDestroyed(); }, -100)};
}

// Tearing down the run deletes the tree without OnDestroy: the managers those callbacks would
// reach may already be gone.
Scene::~Scene() {
    if (Loop* loop = RunContext::Current().Find<Loop>()) {
        for (int id : mHooks) loop->RemoveHook(id);
    }
}

void Scene::SyncComponent(Component& c) {
    Node& node = *c.mNode;
    if (node.mActiveInHierarchy && !c.mAwoken && !c.mDestroying) {
        c.mAwoken = true;
        c.Awake();
    }
    bool enable = node.mActiveInHierarchy && c.mEnabled && c.mAwoken && !c.mDestroying;
    if (enable && !c.mEnableSent) {
        c.mEnableSent = true;
        c.OnEnable();
    } else if (!enable && c.mEnableSent) {
        c.mEnableSent = false;
        c.OnDisable();
    }
}

void Scene::SyncComponents(Node& node) {
    // By index: a callback may add components to this node.
    for (size_t i = 0; i < node.mComponents.size(); ++i) SyncComponent(*node.mComponents[i]);
}

// The enabled components of the active part of the tree, in tree order. An inactive node's
// subtree is all inactive, so the walk skips it: hidden pop-ups cost nothing a tick.
void Scene::CollectEnabled(Node& node, std::vector<Ref<Component>>& list) {
    if (!node.mActiveInHierarchy) return;
    for (auto& c : node.mComponents) {
        if (c->mEnableSent) list.emplace_back(c.get());
    }
    for (size_t i = 0; i < node.mChildren.size(); ++i) CollectEnabled(*node.mChildren[i], list);
}

template <class Step>
void Scene::RunPhase(Step step, bool startFirst) {
    std::vector<Ref<Component>> list;
    CollectEnabled(*mRoot, list);
    auto runnable = [](Component* c) {
        return c && c->mEnableSent && !c->mDestroying && !c->mNode->mDestroying;
    };
    if (startFirst) {
        for (auto& ref : list) {
            Component* c = ref.Get();
            if (runnable(c) && !c->mStarted) {
                c->mStarted = true;
                c->Start();
            }
        }
    }
    for (auto& ref : list) {
        Component* c = ref.Get();
        if (runnable(c) && c->mStarted) step(*c);
    }
}

void Scene::FixedUpdate() {
    RunPhase([](Component& c) { c.FixedUpdate(); }, true);
}

void Scene::Update() {
    RunPhase([](Component& c) { c.Update(); }, true);
}

void Scene::LateUpdate() {
    RunPhase([](Component& c) { c.LateUpdate(); }, false);
}

// OnDisable then OnDestroy, each at most once, whichever way the component goes.
void Scene::EndLife(Component& c) {
    if (c.mEnableSent) {
        c.mEnableSent = false;
        c.OnDisable();
    }
    if (c.mAwoken) {
        c.mAwoken = false;
        c.OnDestroy();
    }
}

void Scene::Teardown(Node& node) {
    node.mDestroying = true;
    for (size_t i = 0; i < node.mComponents.size(); ++i) EndLife(*node.mComponents[i]);
    for (size_t i = 0; i < node.mChildren.size(); ++i) Teardown(*node.mChildren[i]);
}

void Scene::RemoveComponent(Component& c) {
    c.mDestroying = true;
    EndLife(c);
    auto& list = c.mNode->mComponents;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Scene::DestroyImmediate(Node* node) {
    if (!node || node == mRoot.get()) return;
    Ref<Node> guard(node);
    Teardown(*node);
    // OnDestroy may have moved it; it is detached from wherever it is now.
    if (Node* n = guard.Get()) {
        if (n->mParent) n->Detach();
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    for (int round = 0; HasPendingDestroy() && round < 64; ++round) {
        auto components = std::exchange(mDestroyComponents, {});
        for (auto& ref : components) {
            if (Component* c = ref.Get()) RemoveComponent(*c);
        }
        auto nodes = std::exchange(mDestroyNodes, {});
        for (auto& ref : nodes) {
            if (Node* n = ref.Get()) DestroyImmediate(n);
        }
    }
}

}  // namespace engine
