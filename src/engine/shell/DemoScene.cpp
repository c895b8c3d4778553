#include "engine/shell/DemoScene.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/shell/SceneHooks.h"

namespace engine {

DemoScene::DemoScene(const ShellSettings& settings) : mSettings(settings) {}

ShellHooks DemoScene::Hooks(ShellHost&) {
    ShellHooks hooks = MakeSceneHooks(mSettings);
    hooks.clearColour = {18, 84, 52, 255};
    hooks.draw = [this](Renderer& r) { Draw(r); };
    return hooks;
}

void DemoScene::Draw(Renderer& r) {
    ++mFrame;
    float scale = r.Width() / 720.0f;
    double t = Loop::Instance().Time().Time();
    Assets& assets = Assets::Instance();
    for (int i = 0; i < 5; ++i) {
        Sprite card = assets.Folder("CardFace0").empty() ? Sprite{} : assets.SpriteAt("CardFace0", i * 12);
        SpriteDraw d;
        d.x = (120 + i * 120) * scale;
        d.y = static_cast<float>((500 + 60 * std::sin(t * 2 + i)) * scale);
        d.width = 100 * scale;
        d.height = 140 * scale;
        d.rotation = static_cast<float>(10 * std::sin(t + i));
        d.tint = card ? Rgba{} : Rgba{240, 240, 230, 255};
        r.DrawSprite(card, d);
    }
    TextBlock text;
    text.runs = {{"Klondike ", 48 * scale, {255, 255, 255, 255}},
                 {"♠♥♣♦", 48 * scale, {255, 210, 90, 255}},
                 {"\n每日挑战 · taps " + std::to_string(mTaps), 32 * scale, {220, 240, 255, 255}}};
    text.boxWidth = static_cast<float>(r.Width());
    text.boxHeight = 200 * scale;
    text.hAlign = HAlign::Center;
    TextPlacement at;
    at.y = 150 * scale;
    r.DrawText(text, at);
}

}  // namespace engine
