#pragma once
// Components give nodes their behaviour. Built-in UI components and the game's own classes
// (behaviours) share one life cycle, driven by the scene and the frame loop:
//   Awake      once, when the node first is active in a scene (for templates: after the whole
//              instance is built, so widgets can be looked up by path);
//   OnEnable   after Awake and whenever the component becomes active and enabled again;
//   Start      once, before its first FixedUpdate or Update;
//   FixedUpdate / Update / LateUpdate   while active and enabled;
//   OnDisable  when it stops being active and enabled;
//   OnDestroy  at the end of the frame in which it or its node was destroyed (if it was awake).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace engine {

class TemplateReader;

class Component : public Object {
  public:
    ~Component() override = default;

    Node* GetNode() const { return mNode; }
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return mEnabled && mNode && mNode->ActiveInHierarchy(); }
    // Removed at the end of the frame; Refs to it read null from then on.
    void Destroy();
    bool IsDestroying() const { return mDestroying; }
    Owner& GetOwner() { return mNode->GetOwner(); }
    // Starts a routine on the loop's scheduler, bound to this component's node.
    RoutineHandle StartRoutine(Routine routine, RoutineOptions options = {});

    template <class T>
    T* GetComponent() const {
        return mNode->GetComponent<T>();
    }

    // The component T on the node at `path` below this component's node, as a behaviour wires
    // its widgets in Awake. A missing node or component is logged naming the template, the path
    // and the class asking; the template's instantiation then fails. So that the asking Awake can
    // run to its end without checking every widget, a stand-in (on a hidden node) is returned.
    template <class T>
    T* GetWidget(std::string_view path) {
        Node* found = mNode->Find(path);
        if constexpr (std::is_same_v<T, Node>) {
            if (found) return found;
            ReportMissingWidget(path, "Node");
            return MissingWidgetHolder();
        } else {
            T* component = found ? found->GetComponent<T>() : nullptr;
            if (component) return component;
            ReportMissingWidget(path, found ? TypeLabel<T>() + " component" : TypeLabel<T>());
            if constexpr (std::is_default_constructible_v<T>) {
                return MissingWidgetHolder()->AddComponent<T>();
            } else {
                return nullptr;
            }
        }
    }

    // Reads the component's own settings from its template entry, before Awake. Unknown keys are
    // ignored; bad values are reported through the reader, which names the template.
    virtual void LoadFields(const nlohmann::json& fields, TemplateReader& reader);

    // Name used in logs and by the template registry.
    virtual std::string TypeName() const;
    // A type's name without namespaces ("engine::Image" -> "Image").
    static std::string DemangledName(const char* mangled);

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Node;
    friend class Scene;
    template <class T>
    static std::string TypeLabel() {
        return DemangledName(typeid(T).name());
    }
    void ReportMissingWidget(std::string_view path, const std::string& what);
    Node* MissingWidgetHolder();

    Node* mNode = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnableSent = false;
    bool mDestroying = false;
};

// Base of the game's own classes; the name says which components carry game logic.
class Behaviour : public Component {};

}  // namespace engine
