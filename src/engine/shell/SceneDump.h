#pragma once
// The scene as the automation sees it. Node paths are names from below the root ("Menu/BtnPlay");
// a leading "Canvas/" (the root's own name) is accepted too.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class Node;

// The node at `path`, or null.
Node* FindNodeByPath(const std::string& path);
// The world-rect centre, canvas units, of the node at `path` when it is active in the hierarchy.
std::optional<Vec2> NodeCentreByPath(const std::string& path);

// The tree as JSON: per node its name, path, active flags, world rect [x, y, width, height] in
// canvas units, the text shown (Text) and the sprite name (Image), then its children in order.
nlohmann::ordered_json DumpScene();
// Writes DumpScene() to a file; false (logged) when it cannot be written.
bool WriteSceneDump(const std::string& file);

}  // namespace engine
