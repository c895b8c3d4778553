#pragma once
// Makes the app's components known to templates under their class names. Run once per run
// context, before the main scene is instantiated.
namespace engine {
class Node;
}

namespace app {

void RegisterAppComponents();

// Registers the components (unless that was done) and instantiates the main scene ("Prefabs/UIMain") under
// `parent`; null (logged) when it cannot be built.
engine::Node* CreateMainScene(engine::Node* parent);

}  // namespace app
