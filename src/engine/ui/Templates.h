#pragma once
// Templates: JSON files under the assets root's Prefabs folder that describe a node tree with its
// components (format and a worked example: assets/Prefabs/README.md). Instantiate builds the tree
// under a parent; the behaviours it names are attached, read their fields, and wake up (Awake)
// once the whole instance is in the scene, so they can look their widgets up by path.
//
// Failure never crashes and never leaves half an instance behind: a template that is missing or
// unreadable, names an unknown component, or lacks a widget a behaviour asks for is logged naming
// the template (and the path), and Instantiate returns null.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/scene/Component.h"

namespace engine {

class TemplateReader;

class Templates : public Singleton<Templates> {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Knows the engine's own components from the start.
    Templates();

    // Makes a component class available to templates under a name ("UIWin").
    template <class T>
    void Register(const std::string& typeName) {
        mFactories[typeName] = [] { return std::make_unique<T>(); };
    }
    bool IsRegistered(const std::string& typeName) const { return mFactories.count(typeName) > 0; }

    // "Prefabs/UIWin" -> <assets>/Prefabs/UIWin.json, placed last under `parent`.
    Node* Instantiate(const std::string& name, Node* parent);
    // As above, and the instance's root must carry a T, which is returned.
    template <class T>
    T* Instantiate(const std::string& name, Node* parent) {
        Node* root = Instantiate(name, parent);
        if (!root) return nullptr;
        if (T* found = root->GetComponent<T>()) return found;
        return FailMissingRootComponent(root, name, Component::DemangledName(typeid(T).name()));
    }
    // From a description already in memory (tests, generated screens).
    Node* InstantiateJson(const nlohmann::json& description, const std::string& name, Node* parent);

    // Parsed files are kept; this forgets them (after the assets root changed).
    void ClearCache() { mCache.clear(); }

  private:
    const nlohmann::json* Load(const std::string& name);
    std::unique_ptr<Node> Build(const nlohmann::json& description, TemplateReader& reader,
                                const std::string& path, int depth);
    bool ApplyNodeFields(Node& node, const nlohmann::json& description, TemplateReader& reader);
    std::nullptr_t FailMissingRootComponent(Node* root, const std::string& name, const std::string& type);

    std::map<std::string, Factory> mFactories;
    std::map<std::string, nlohmann::json> mCache;
    std::vector<std::string> mBuilding;  // nested templates being built, to refuse cycles
    bool mFailed = false;
};

}  // namespace engine
