#pragma once
// The desktop host of a run: opens a window (or, headless, an off-screen software surface and no
// window at all), turns SDL mouse, touch and key events into pointer input, steps the frame loop,
// plays the automation script and writes screenshots. Game-agnostic: what is drawn and where input
// goes come in through ShellHooks.
//
// Each frame: events -> script -> Loop::Step, whose Render phase draws through `draw`. A window
// is drawn and presented only where the frame differs from the one it shows (FramePresenter).
// Headless runs step exactly --frames frames of 1/60 s as fast as they can. Only the frames that
// are captured are drawn into pixels; the others draw into a NullRenderer, so every frame still
// runs the same draw code and a long run costs no software rasterizing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/FramePresenter.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/shell/Script.h"
#include "engine/shell/ShellSettings.h"

namespace engine {

struct ShellHooks {
    // Draws the frame's scene; BeginFrame and EndFrame are the host's.
    std::function<void(Renderer&)> draw;
    Rgba clearColour{0, 0, 0, 255};
    // The output changed size (pixels): at start and when the window is resized.
    std::function<void(int width, int height)> outputSize;
    // Pointer input in window pixels (top-left origin), as SDL reports it.
    std::function<void(Vec2 pixel)> pointerDown;
    std::function<void(Vec2 pixel)> pointerMove;
    std::function<void(Vec2 pixel)> pointerUp;
    // Script pointer input, in canvas units.
    std::function<void(Vec2 canvas)> canvasDown;
    std::function<void(Vec2 canvas)> canvasMove;
    std::function<void(Vec2 canvas)> canvasUp;
    std::function<void()> backKey;
    // The app went to the background (true: minimized, or about to quit) or came back (false).
    std::function<void(bool paused)> applicationPause;
    // The centre of the active node at a name path, in canvas units.
    std::function<std::optional<Vec2>(const std::string& path)> nodeCentre;
    // Writes the scene tree as JSON; false (logged) on failure.
    std::function<bool(const std::string& file)> dumpScene;
};

class ShellHost {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit ShellHost(ShellSettings settings);
    ~ShellHost();

    // Opens the output: the window, or the off-screen surface when headless. False with the reason
    // (no display, bad script file) otherwise.
    bool Open(std::string& error);
    Renderer& Output();  // the renderer that captures pixels (the window's or the surface)
    int OutputWidth() const { return mWidth; }
    int OutputHeight() const { return mHeight; }

    // Runs until the window closes, or the frame count or the script is done (headless). Returns
    // the process exit code: 0, or 1 when a screenshot, dump or script step failed.
    int Run(const ShellHooks& hooks);

    // Asks for a PNG of the current frame, written after it has been drawn.
    void RequestScreenshot(const std::string& file) { mPendingShots.push_back(file); }

  private:
    class ScriptBridge;
    bool PollEvents(const ShellHooks& hooks);     // false when the window was closed
    void SendQuitPause(const ShellHooks& hooks);  // once per run, at the quit
    void RenderFrame(const ShellHooks& hooks, bool capture);
    int FramesToRun() const;

    ShellSettings mSettings;
    std::unique_ptr<SdlRenderer> mRenderer;
    NullRenderer mNull;
    FramePresenter mPresenter;
    std::unique_ptr<ScriptPlayer> mScript;
    std::vector<std::string> mPendingShots;
    int mWidth = 0;
    int mHeight = 0;
    int mFailures = 0;
    bool mQuitSent = false;
    bool mVideoStarted = false;
    // Frames after input in which every change is shown at once.
    static constexpr int kPromptFrames = 6;
    int mFrame = 0;
    int mInputFrame = -1000;  // the last frame with pointer or key input
};

}  // namespace engine
