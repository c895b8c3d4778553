#include "engine/shell/SceneHooks.h"

#include <cmath>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/shell/SceneDump.h"

namespace engine {

SafeAreaInsets ScaleInsets(const ShellSettings& s, int outputWidth, int outputHeight) {
    SafeAreaInsets in = s.safeArea.value_or(SafeAreaInsets{});
    double sx = static_cast<double>(outputWidth) / s.screenWidth;
    double sy = static_cast<double>(outputHeight) / s.screenHeight;
    auto scale = [](int v, double f) { return static_cast<int>(std::lround(v * f)); };
    return {scale(in.left, sx), scale(in.top, sy), scale(in.right, sx), scale(in.bottom, sy)};
}

namespace {

// --trace-input: what the game made of each pointer event, for automation that drives the real
// window from outside (it cannot see the scene): where the event landed in pixels and canvas
// units, the graphic under it, the node that took the press, and the drag handler's node with its
// rect after the handlers ran (a dragged card's place as the player sees it).
class InputTrace {
  public:
    explicit InputTrace(const std::string& file) : mOut(file, std::ios::trunc), mFile(file) {
        if (!mOut) Log::Errorf("Shell cannot write the input trace ", file);
    }

    void Write(const char* event, Vec2 position, PointerSpace space, Node* dragBefore, bool draggingBefore) {
        if (!mOut) return;
        const Canvas& canvas = Canvas::Instance();
        const Vec2 at = space == PointerSpace::Pixels ? canvas.PixelToCanvas(position) : position;
        const Vec2 pixel = space == PointerSpace::Pixels ? position : canvas.CanvasToPixel(position);
        const PointerEventData* state = Input::Instance().PointerState();
        Node* drag = state ? Input::Instance().DragTarget() : dragBefore;
        nlohmann::ordered_json line;
        line["event"] = event;
        line["pixel"] = {pixel.x, pixel.y};
        line["canvas"] = {at.x, at.y};
        line["hit"] = PathOf(Input::Raycast(at));
        line["pressed"] = state ? PathOf(state->pressed.Get()) : "";
        line["dragging"] = state ? state->dragging : draggingBefore;
        line["drag"] = PathOf(drag);
        if (drag) {
            Rect r = drag->WorldRect();
            line["rect"] = {r.x, r.y, r.width, r.height};
        }
        // Flushed at once: the reader polls the file while the game runs.
        mOut << line.dump() << "\n" << std::flush;
        if (!mOut) Log::Errorf("Shell cannot write the input trace ", mFile);
    }

  private:
    static std::string PathOf(const Node* node) { return node ? node->Path() : ""; }
    std::ofstream mOut;
    std::string mFile;
};

enum class Pointer { Down, Move, Up };

void Deliver(const std::shared_ptr<InputTrace>& trace, Pointer event, Vec2 p, PointerSpace space) {
    Input& input = Input::Instance();
    Node* dragBefore = input.DragTarget();
    const PointerEventData* before = input.PointerState();
    const bool dragging = before && before->dragging;
    const bool wasDown = before != nullptr;
    switch (event) {
        case Pointer::Down:
            input.InjectPointerDown(p, space);
            break;
        case Pointer::Move:
            input.InjectPointerMove(p, space);
            break;
        case Pointer::Up:
            input.InjectPointerUp(p, space);
            break;
    }
    // Moves of a pointer that is up reach nobody; they are not traced.
    if (!trace || (!wasDown && event != Pointer::Down)) return;
    const char* names[] = {"down", "move", "up"};
    trace->Write(names[static_cast<int>(event)], p, space, dragBefore, dragging);
}

}  // namespace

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
    std::shared_ptr<InputTrace> trace;
    if (!settings.traceInput.empty()) trace = std::make_shared<InputTrace>(settings.traceInput);
    auto deliver = [trace](Pointer event, PointerSpace space) {
        return [trace, event, space](Vec2 p) { Deliver(trace, event, p, space); };
    };
    hooks.pointerDown = deliver(Pointer::Down, PointerSpace::Pixels);
    hooks.pointerMove = deliver(Pointer::Move, PointerSpace::Pixels);
    hooks.pointerUp = deliver(Pointer::Up, PointerSpace::Pixels);
    hooks.canvasDown = deliver(Pointer::Down, PointerSpace::Canvas);
    hooks.canvasMove = deliver(Pointer::Move, PointerSpace::Canvas);
    hooks.canvasUp = deliver(Pointer::Up, PointerSpace::Canvas);
    hooks.backKey = [] { Input::Instance().InjectBackKey(); };
    hooks.nodeCentre = [](const std::string& path) { return NodeCentreByPath(path); };
    hooks.dumpScene = [](const std::string& file) { return WriteSceneDump(file); };
    return hooks;
}

}  // namespace engine
