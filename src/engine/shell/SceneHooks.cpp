#include "engine/shell/SceneHooks.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Canvas.h"
#include "engine/shell/SceneDump.h"

namespace engine {

SafeAreaInsets ScaleInsets(const ShellSettings& s, int outputWidth, int outputHeight) {
    SafeAreaInsets in = s.safeArea.value_or(SafeAreaInsets{});
    double sx = static_cast<double>(outputWidth) / s.screenWidth;
    double sy = static_cast<double>(outputHeight) / s.screenHeight;
    auto scale = [](int v, double f) { return static_cast<int>(std::lround(v * f)); };
    return {scale(in.left, sx), scale(in.top, sy), scale(in.right, sx), scale(in.bottom, sy)};
}

ShellHooks MakeSceneHooks(const ShellSettings& settings) {
    ShellHooks hooks;
    hooks.outputSize = [settings](int width, int height) {
        Screen& screen = Screen::Instance();
        screen.SetSize(width, height);
        if (settings.safeArea) {
            SafeAreaInsets in = ScaleInsets(settings, width, height);
            screen.SetSafeAreaInsets(in.left, in.top, in.right, in.bottom);
        }
    };
    hooks.pointerDown = [](Vec2 p) { Input::Instance().InjectPointerDown(p, PointerSpace::Pixels); };
    hooks.pointerMove = [](Vec2 p) { Input::Instance().InjectPointerMove(p, PointerSpace::Pixels); };
    hooks.pointerUp = [](Vec2 p) { Input::Instance().InjectPointerUp(p, PointerSpace::Pixels); };
    hooks.canvasDown = [](Vec2 p) { Input::Instance().InjectPointerDown(p, PointerSpace::Canvas); };
    hooks.canvasMove = [](Vec2 p) { Input::Instance().InjectPointerMove(p, PointerSpace::Canvas); };
    hooks.canvasUp = [](Vec2 p) { Input::Instance().InjectPointerUp(p, PointerSpace::Canvas); };
    hooks.backKey = [] { Input::Instance().InjectBackKey(); };
    hooks.nodeCentre = [](const std::string& path) { return NodeCentreByPath(path); };
    hooks.dumpScene = [](const std::string& file) { return WriteSceneDump(file); };
    return hooks;
}

}  // namespace engine
