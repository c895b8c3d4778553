/*
 * Turns JSON descriptions into node trees and places them under a parent. Load parses and caches a
 * file, Build recursively makes a detached tree from it, and InstantiateJson hands that tree to
 * the parent only if nothing set mFailed on the way. Because the tree is detached until then, a
 * failed build is simply dropped with its unique_ptr. mBuilding holds the names of the templates
 * under construction and has to be pushed and popped in pairs around Build.
 */
#include "engine/ui/Templates.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ScrollGrid.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TemplateReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAnimation.h"

namespace engine {

using nlohmann::json;

namespace {
// The root is depth 0, so depth 64 is still built and 65 is refused. The root of a nested template
// counts as one level deeper than the node that uses it.
constexpr int MAX_DEPTH = 64;
// Keys missing from this list are logged as unknown, so a key newly read in Build or
// ApplyNodeFields must be added here too. "comment" is accepted but not read.
const char* const NODE_KEYS[] = {"name",    "active",   "template",   "anchorMin", "anchorMax",
                                 "stretch", "pivot",    "pos",        "size",      "z",
                                 "scale",   "rotation", "components", "children",  "comment"};
}  // namespace

// These names are what a component entry gives as its "type". Registering a name again replaces
// its factory.
Templates::Templates() {
    Register<Image>("Image");
    Register<Text>("Text");
    Register<RaycastArea>("RaycastArea");
    Register<Button>("Button");
    Register<Toggle>("Toggle");
    Register<ToggleGroup>("ToggleGroup");
    Register<CanvasGroup>("CanvasGroup");
    Register<RectMask>("RectMask");
    Register<ScrollRect>("ScrollRect");
    Register<ScrollGrid>("ScrollGrid");
    Register<ParticleEmitter>("ParticleEmitter");
    Register<TweenAnimation>("TweenAnimation");
}

const json* Templates::Load(const std::string& name) {
    // Only successful loads are cached; after a failure the next call tries the file again.
    if (auto it = mCache.find(name); it != mCache.end()) return &it->second;
    std::string path = Assets::Instance().TemplatePath(name);
    std::ifstream in(path);
    if (!in) {
        Log::Errorf("Template ", name, " not found (", path, ")");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    json parsed;
    try {
        parsed = json::parse(text.str());
    } catch (const json::exception& e) {  // a syntax error, or a number too large for a double
        Log::Errorf("Template ", name, " is not valid JSON (", path, "): ", e.what());
        return nullptr;
    }
    if (!parsed.is_object()) {
        Log::Errorf("Template ", name, " must be a JSON object describing the root node (", path, ")");
        return nullptr;
    }
    // A std::map keeps its elements in place when others are added, so an outer description stays
    // valid while Build loads nested ones. ClearCache would invalidate it and must not run during
    // a build.
    return &(mCache[name] = std::move(parsed));
}

Node* Templates::Instantiate(const std::string& name, Node* parent) {
    const json* description = Load(name);
    if (!description) return nullptr;
    return InstantiateJson(*description, name, parent);
}

Node* Templates::InstantiateJson(const json& description, const std::string& name, Node* parent) {
    if (!parent) {
        Log::Errorf("Template ", name, " needs a parent to be instantiated under");
        return nullptr;
    }
    // The flag is saved and put back below, so an instantiation started in the middle of another
    // build neither inherits nor wipes the outer result.
    bool outerFailed = std::exchange(mFailed, false);
    mBuilding.push_back(name);
    TemplateReader reader(name);
    std::unique_ptr<Node> root = Build(description, reader, "", 0);
    mBuilding.pop_back();
    // A root alone is no proof of success: a bad component or child sets mFailed while the rest of
    // the tree is still returned.
    bool failed = std::exchange(mFailed, outerFailed) || !root;
    if (failed) {
        Log::Errorf("Template ", name, " was not instantiated");
        return nullptr;
    }
    root->SetTemplateName(name);
    // Adopt runs behaviour code, so the node is held by a Ref and tested before use.
    Ref<Node> placed(parent->Adopt(std::move(root)));  // the behaviours wake up here
    if (placed && placed->IsBrokenInstance()) {
        Log::Errorf("Template ", name, " was not instantiated: a behaviour lacks widgets it needs");
        if (Scene* scene = placed->GetScene()) {
            scene->DestroyImmediate(placed.Get());
        } else {
            placed->Destroy();
        }
        return nullptr;
    }
    return placed.Get();
}

// Returning nullptr_t lets the typed Instantiate return this call directly as its T*. The instance
// is already placed and awake at this point, so it has to be destroyed.
std::nullptr_t Templates::FailMissingRootComponent(Node* root, const std::string& name,
                                                   const std::string& type) {
    Log::Errorf("Template ", name, " has no ", type, " component on its root node \"", root->Name(), "\"");
    if (Scene* scene = root->GetScene()) scene->DestroyImmediate(root);
    return nullptr;
}

bool Templates::ApplyNodeFields(Node& node, const json& d, TemplateReader& reader) {
    for (auto it = d.begin(); it != d.end(); ++it) {
        if (std::none_of(std::begin(NODE_KEYS), std::end(NODE_KEYS),
                         [&](const char* k) { return it.key() == k; })) {
            // Logged only; an unknown key does not fail the template.
            reader.Error("unknown node key \"" + it.key() + "\"");
        }
    }
    bool active = true;
    if (reader.Read(d, "active", active)) node.SetActive(active);
    // Comes before the anchors, pivot, position and size, so that explicit values for those
    // override what Stretch set.
    bool stretch = false;
    if (reader.Read(d, "stretch", stretch) && stretch) node.Stretch();
    Vec2 v;
    // `v` is loaded with the current value and the setter runs only after a successful read. A
    // node that uses a nested template therefore keeps the inner values for keys it does not
    // mention.
    if (reader.Read(d, "anchorMin", v = node.AnchorMin())) node.SetAnchorMin(v);
    if (reader.Read(d, "anchorMax", v = node.AnchorMax())) node.SetAnchorMax(v);
    if (reader.Read(d, "pivot", v = node.Pivot())) node.SetPivot(v);
    if (reader.Read(d, "pos", v = node.AnchoredPosition())) node.SetAnchoredPosition(v);
    if (reader.Read(d, "size", v = node.SizeDelta())) node.SetSizeDelta(v);
    float f = 0;
    if (reader.Read(d, "z", f = node.LocalPosition().z)) {
        Vec3 p = node.LocalPosition();
        node.SetLocalPosition({p.x, p.y, f});
    }
    // Starts from the current scale because the two-number form leaves z alone.
    Vec3 scale = node.LocalScale();
    if (reader.Read(d, "scale", scale)) node.SetLocalScale(scale);
    if (reader.Read(d, "rotation", f = node.LocalRotation())) node.SetLocalRotation(f);
    return true;
}

std::unique_ptr<Node> Templates::Build(const json& d, TemplateReader& reader, const std::string& path,
                                       int depth) {
    if (!d.is_object()) {
        reader.SetNodePath(path);
        reader.Error("a node must be a JSON object");
        mFailed = true;
        return nullptr;
    }
    if (depth > MAX_DEPTH) {
        reader.Error("nodes nested too deeply");
        mFailed = true;
        return nullptr;
    }
    std::string name = "Node";
    reader.SetNodePath(path);
    reader.Read(d, "name", name);
    // Root "Win" has the path "Win", its child "Ok" has "Win/Ok".
    std::string nodePath = path.empty() ? name : path + "/" + name;
    std::unique_ptr<Node> node;
    std::string nested;
    if (reader.Read(d, "template", nested)) {
        // If A uses B and B uses A, mBuilding is [A, B] when A turns up again, and it is refused.
        // Using B twice side by side is fine, since B is popped after each build.
        if (std::find(mBuilding.begin(), mBuilding.end(), nested) != mBuilding.end()) {
            reader.Error("template " + nested + " contains itself");
            mFailed = true;
            return nullptr;
        }
        const json* inner = Load(nested);
        if (!inner) {
            reader.Error("uses template " + nested + ", which could not be read");
            mFailed = true;
            return nullptr;
        }
        mBuilding.push_back(nested);
        // A reader of its own makes errors inside the nested template name that template and its
        // own paths.
        TemplateReader innerReader(nested);
        node = Build(*inner, innerReader, "", depth + 1);
        mBuilding.pop_back();
        if (!node) return nullptr;
        node->SetTemplateName(nested);
        // Without a "name" here the nested root keeps its own name instead of the default "Node".
        if (d.contains("name")) node->SetName(name);
    } else {
        node = Node::CreateDetached(name);
    }
    reader.SetNodePath(nodePath);
    // For a nested template this runs after its own fields, so the outer node's values win. The
    // components and children below are likewise added to those it already has.
    ApplyNodeFields(*node, d, reader);

    if (auto it = d.find("components"); it != d.end()) {
        if (!it->is_array()) {
            reader.Error("\"components\" must be an array");
        } else {
            for (const json& entry : *it) {
                reader.SetNodePath(nodePath);
                std::string type;
                if (!entry.is_object() || !reader.Read(entry, "type", type)) {
                    reader.Error("a component needs a \"type\"");
                    // Carry on after marking the failure, so that one attempt logs the problems of
                    // the remaining components and children as well.
                    mFailed = true;
                    continue;
                }
                auto factory = mFactories.find(type);
                if (factory == mFactories.end()) {
                    reader.Error("unknown component type \"" + type + "\" (not registered)");
                    mFailed = true;
                    continue;
                }
                std::unique_ptr<Component> made = factory->second();
                Component* raw = made.get();
                // Attached before LoadFields, so the component already has its node while reading.
                // `raw` was taken beforehand because the move empties `made`.
                node->AttachComponent(std::move(made));
                raw->LoadFields(entry, reader);
            }
        }
    }
    // Children come after the components, so LoadFields cannot find them yet. A component that
    // refers to them by path keeps the path and looks it up later, as ScrollRect does in Resolve.
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array()) {
            reader.Error("\"children\" must be an array");
        } else {
            for (const json& child : *it) {
                // A null child has already set mFailed, so skipping it here cannot yield an
                // incomplete instance.
                if (auto built = Build(child, reader, nodePath, depth + 1)) node->Adopt(std::move(built));
            }
        }
    }
    return node;
}

}  // namespace engine
