/*
 * Lets automation look into the live scene: it finds nodes by path, gives the point to press on a
 * node, and turns the node tree into JSON, in memory or in a file. Nothing is cached; each call
 * reads the current Scene and Canvas singletons.
 */
#include "engine/shell/SceneDump.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Recurses depth first and includes inactive nodes, which the two active flags tell apart. The
// "text" and "sprite" keys are absent when the node lacks that component.
nlohmann::ordered_json DumpNode(const Node& node) {
    nlohmann::ordered_json out;
    out["name"] = node.Name();
    out["path"] = node.Path();
    out["active"] = node.ActiveInHierarchy();
    out["activeSelf"] = node.ActiveSelf();
    Rect r = node.WorldRect();
    out["rect"] = {r.x, r.y, r.width, r.height};
    if (const Text* text = node.GetComponent<Text>()) out["text"] = text->ShownText();
    if (const Image* image = node.GetComponent<Image>()) out["sprite"] = image->GetSprite().name;
    // Made an array explicitly so that a leaf gets [] and not null.
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (int i = 0; i < node.ChildCount(); ++i) children.push_back(DumpNode(*node.Child(i)));
    out["children"] = std::move(children);
    return out;
}

}  // namespace

Node* FindNodeByPath(const std::string& path) {
    Node* root = Scene::Instance().Root();
    std::string relative = path;
    std::string rootPrefix = root->Name() + "/";
    if (relative == root->Name()) return root;
    // The prefix includes the slash and must stand at the start: with a root named "Canvas",
    // "Canvas/Menu/BtnPlay" becomes "Menu/BtnPlay", while "Canvas2/Menu" stays as it is.
    if (relative.rfind(rootPrefix, 0) == 0) relative = relative.substr(rootPrefix.size());
    return root->Find(relative);
}

std::optional<Vec2> NodeCentreByPath(const std::string& path) {
    Node* node = FindNodeByPath(path);
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    return node->WorldRect().Center();
}

nlohmann::ordered_json DumpScene() {
    nlohmann::ordered_json out;
    Vec2 size = Canvas::Instance().Size();
    out["canvas"] = {size.x, size.y};
    out["root"] = DumpNode(*Scene::Instance().Root());
    return out;
}

bool WriteSceneDump(const std::string& file) {
    std::ofstream out(file);
    out << DumpScene().dump(2) << "\n";
    out.close();
    // Checked after close, which flushes the buffer, so one test covers a failed open and a failed
    // write.
    if (!out) {
        Log::Errorf("Shell cannot write the scene dump ", file);
        return false;
    }
    Log::Infof("Shell scene dump written: ", file);
    return true;
}

}  // namespace engine
