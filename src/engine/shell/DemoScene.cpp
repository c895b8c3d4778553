/*
 * Builds a small demo screen from a template and supplies the hooks that let the shell draw and
 * drive it. Build registers the behaviour and instantiates the template; the behaviour then wires
 * its widgets in Awake and gives the grid its item count in Start, after the item source is in
 * place. Hooks takes the general scene hooks and adds the background colour and the draw call.
 */
#include "engine/shell/DemoScene.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/shell/SceneHooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/ScrollGrid.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ShellDemo::Awake() {
    mCounter = GetWidget<Text>("Counter");
    mToggleState = GetWidget<Text>("ToggleState");
    Node* buttonNode = GetWidget<Node>("Button");
    // The markup colours just the number: the third tap shows "Taps: " followed by a coloured 3.
    GetWidget<Button>("Button")->OnClick().AddListener([this, buttonNode] {
        ++mTaps;
        mCounter->SetText("Taps: <color=#ffd25a>" + std::to_string(mTaps) + "</color>");
        buttonNode->DoPunchScale({0.15f, 0.15f, 0}, 0.3);
    });
    GetWidget<Toggle>("Toggle")->OnValueChanged().AddListener(
        [this](bool on) { mToggleState->SetText(on ? "Sound: on" : "Sound: <color=#ff8080>off</color>"); });
    // Sprite and label are both set from the index on each call, so a recycled item does not keep
    // its earlier content.
    GetWidget<ScrollGrid>("Grid")->SetItemSource([](ScrollGrid& grid, int index) -> Node* {
        Node* item = grid.Spawn("ShellDemoItem");
        if (!item) return nullptr;
        if (Node* picture = item->Find("Picture")) {
            if (Image* image = picture->GetComponent<Image>())
                image->SetSprite(Assets::Instance().SpriteAt("CardBack", index));
        }
        if (Node* label = item->Find("Label")) {
            if (Text* text = label->GetComponent<Text>()) text->SetText("#" + std::to_string(index));
        }
        return item;
    });
}

void ShellDemo::Start() {
    GetWidget<ScrollGrid>("Grid")->SetItemCount(kGridItems);
}

DemoScene::DemoScene(const ShellSettings& settings) : mSettings(settings) {}

bool DemoScene::Build() {
    Templates& templates = Templates::Instance();
    if (!templates.IsRegistered("ShellDemo")) templates.Register<ShellDemo>("ShellDemo");
    return templates.Instantiate("Prefabs/ShellDemo", Scene::Instance().Root()) != nullptr;
}

// The hooks hold copies of the settings and look the scene root up at each draw, so they do not
// refer back to this object.
ShellHooks DemoScene::Hooks() {
    ShellHooks hooks = MakeSceneHooks(mSettings);
    hooks.clearColour = {18, 84, 52, 255};
    hooks.draw = [](Renderer& r) { SceneRenderer::Draw(r, *Scene::Instance().Root()); };
    return hooks;
}

}  // namespace engine
