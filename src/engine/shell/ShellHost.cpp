#include "engine/shell/ShellHost.h"

#include <SDL.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"

namespace engine {
namespace {

// SIGUSR1 asks for a scene dump now; the frame loop writes it at the next frame.
volatile std::sig_atomic_t gDumpRequested = 0;

void RequestDump(int) {
    gDumpRequested = 1;
}

}  // namespace

// Script commands, sent through the same hooks as SDL's events.
class ShellHost::ScriptBridge : public ScriptTarget {
  public:
    ScriptBridge(ShellHost& host, const ShellHooks& hooks) : mHost(host), mHooks(hooks) {}

    std::optional<std::pair<float, float>> NodeCentre(const std::string& path) override {
        if (!mHooks.nodeCentre) return std::nullopt;
        auto centre = mHooks.nodeCentre(path);
        if (!centre) return std::nullopt;
        return std::make_pair(centre->x, centre->y);
    }
    void PointerDown(float x, float y) override {
        mHost.mInputFrame = mHost.mFrame;
        if (mHooks.canvasDown) mHooks.canvasDown({x, y});
    }
    void PointerMove(float x, float y) override {
        mHost.mInputFrame = mHost.mFrame;
        if (mHooks.canvasMove) mHooks.canvasMove({x, y});
    }
    void PointerUp(float x, float y) override {
        mHost.mInputFrame = mHost.mFrame;
        if (mHooks.canvasUp) mHooks.canvasUp({x, y});
    }
    void BackKey() override {
        if (mHooks.backKey) mHooks.backKey();
    }
    void Screenshot(const std::string& file) override { mHost.RequestScreenshot(file); }
    void DumpScene(const std::string& file) override {
        if (!mHooks.dumpScene || !mHooks.dumpScene(file)) ++mHost.mFailures;
    }

  private:
    ShellHost& mHost;
    const ShellHooks& mHooks;
};

namespace {

bool WriteFrameTimes(const std::string& file, const std::vector<uint32_t>& micros) {
    std::ofstream out(file);
    for (uint32_t us : micros) out << us << '\n';
    return static_cast<bool>(out.flush());
}

}  // namespace

ShellHost::ShellHost(ShellSettings settings) : mSettings(std::move(settings)) {}

ShellHost::~ShellHost() {
    if (!mSettings.dumpScene.empty()) std::signal(SIGUSR1, SIG_DFL);
    mRenderer.reset();
    if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool ShellHost::Open(std::string& error) {
    // Automation outside the process (a real window driven through the X server) reads the table
    // from a dump it asks for. Set before the window shows, so no request can kill the process;
    // the file is replaced whole, so a reader never sees half of one.
    if (!mSettings.dumpScene.empty()) std::signal(SIGUSR1, RequestDump);
    if (!mSettings.script.empty()) {
        ParsedScript script = LoadScript(mSettings.script);
        if (!script.error.empty()) {
            error = "script " + script.error;
            return false;
        }
        mScript = std::make_unique<ScriptPlayer>(std::move(script.commands));
    }
    std::string fonts = mSettings.assetsDir.empty() ? "" : mSettings.assetsDir + "/Fonts";
    if (mSettings.headless) {
        mRenderer = SdlRenderer::CreateSoftware(mSettings.screenWidth, mSettings.screenHeight, fonts);
        if (!mRenderer) {
            error = "cannot make the off-screen surface";
            return false;
        }
    } else {
        // Unless SDL_RENDER_DRIVER names another, the window draws in software: with only the
        // changed rects drawn and shown, an idle or lightly moving table costs almost nothing,
        // where a GL renderer without a GPU (Mesa's software GL) copies the whole window each frame.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display (") + SDL_GetError() + ")";
            return false;
        }
        mVideoStarted = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string name = driver ? driver : "";
        if (name == "dummy" || name == "offscreen") {
            error = "no display (SDL video driver '" + name + "' shows no window)";
            return false;
        }
        SDL_DisplayMode mode{};
        SDL_Rect usable{0, 0, 0, 0};
        SDL_GetDesktopDisplayMode(0, &mode);
        SDL_GetDisplayUsableBounds(0, &usable);
        WindowOptions options;
        ChooseWindowSize(mSettings, usable.w > 0 ? usable.w : mode.w, usable.h > 0 ? usable.h : mode.h,
                         options.width, options.height);
        mRenderer = SdlRenderer::CreateWindowed(options, fonts);
        if (!mRenderer) {
            error = std::string("cannot open a window (") + SDL_GetError() + ")";
            return false;
        }
    }
    mWidth = mRenderer->Width();
    mHeight = mRenderer->Height();
    mNull.SetSize(mWidth, mHeight);
    return true;
}

Renderer& ShellHost::Output() {
    return *mRenderer;
}

int ShellHost::FramesToRun() const {
    if (mSettings.frames > 0) return mSettings.frames;
    if (!mSettings.headless) return -1;
    if (mScript) return std::max(1, mScript->LastFrame());
    return 1;
}

bool ShellHost::PollEvents(const ShellHooks& hooks) {
    SDL_Event e;
    bool open = true;
    // Window points to output pixels (they differ on high-density screens).
    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(mRenderer->Window(), &windowW, &windowH);
    float sx = static_cast<float>(mWidth) / std::max(1, windowW);
    float sy = static_cast<float>(mHeight) / std::max(1, windowH);
    auto send = [](const std::function<void(Vec2)>& hook, Vec2 p) {
        if (hook) hook(p);
    };
    while (SDL_PollEvent(&e)) {
        if ((e.type >= SDL_KEYDOWN && e.type <= SDL_MOUSEWHEEL) ||
            (e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION))
            mInputFrame = mFrame;  // keys, mouse, touch
        switch (e.type) {
            case SDL_QUIT:
                if (open) SendQuitPause(hooks);
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    send(hooks.pointerDown, {e.button.x * sx, e.button.y * sy});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                    send(hooks.pointerMove, {e.motion.x * sx, e.motion.y * sy});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    send(hooks.pointerUp, {e.button.x * sx, e.button.y * sy});
                break;
            // Touch positions are normalized to the window; the first finger is the pointer.
            case SDL_FINGERDOWN:
                send(hooks.pointerDown, {e.tfinger.x * mWidth, e.tfinger.y * mHeight});
                break;
            case SDL_FINGERMOTION:
                send(hooks.pointerMove, {e.tfinger.x * mWidth, e.tfinger.y * mHeight});
                break;
            case SDL_FINGERUP:
                send(hooks.pointerUp, {e.tfinger.x * mWidth, e.tfinger.y * mHeight});
                break;
            case SDL_KEYDOWN:
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat &&
                    hooks.backKey)
                    hooks.backKey();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && hooks.applicationPause) {
                    hooks.applicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && hooks.applicationPause) {
                    hooks.applicationPause(false);
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) mPresenter.Invalidate();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    mWidth = mRenderer->Width();
                    mHeight = mRenderer->Height();
                    mNull.SetSize(mWidth, mHeight);
                    if (hooks.outputSize) hooks.outputSize(mWidth, mHeight);
                }
                break;
            default:
                break;
        }
    }
    return open;
}

void ShellHost::SendQuitPause(const ShellHooks& hooks) {
    if (mQuitSent) return;
    mQuitSent = true;
    if (hooks.applicationPause) hooks.applicationPause(true);
}

void ShellHost::RenderFrame(const ShellHooks& hooks, bool capture) {
    mRenderer->KeepFrameCopy(capture);
    if (mSettings.headless) {
        Renderer& target = capture ? static_cast<Renderer&>(*mRenderer) : static_cast<Renderer&>(mNull);
        target.BeginFrame(hooks.clearColour);
        if (hooks.draw) hooks.draw(target);
        target.EndFrame();
    } else {
        // The window gets only what changed: an untouched table draws and presents nothing.
        DrawList& list = mPresenter.Next();
        list.SetSize(mWidth, mHeight);
        list.SetMeasure(mRenderer.get());
        list.BeginFrame(hooks.clearColour);
        if (hooks.draw) hooks.draw(list);
        list.EndFrame();
        // Right after input every change shows at once; an idle table's sparkles may wait a frame.
        mPresenter.Present(*mRenderer, capture, mFrame - mInputFrame > kPromptFrames);
    }
    if (!capture) return;
    PixelImage pixels;
    bool have = mRenderer->ReadPixels(pixels);
    for (const std::string& file : mPendingShots) {
        if (!have || !pixels.SavePng(file)) {
            Log::Errorf("Shell screenshot failed: ", file);
            ++mFailures;
        } else {
            Log::Infof("Shell screenshot written: ", file);
        }
    }
    mPendingShots.clear();
}

int ShellHost::Run(const ShellHooks& hooks) {
    if (!mRenderer) return 1;
    if (hooks.outputSize) hooks.outputSize(mWidth, mHeight);
    ScriptBridge bridge(*this, hooks);
    Loop& loop = Loop::Instance();
    Loop::HookId renderHook =
        loop.AddHook(LoopPhase::Render, [this, &hooks] { RenderFrame(hooks, !mPendingShots.empty()); });
    int total = FramesToRun();
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    std::vector<uint32_t> busy;
    for (int frame = 1; total < 0 || frame <= total; ++frame) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        mFrame = frame;
        double dt = kFrameSeconds;
        if (!mSettings.headless) {
            if (!PollEvents(hooks)) break;
            // A real window runs on real frame times, clamped so a stall does not jump the game.
            Uint64 now = SDL_GetPerformanceCounter();
            dt = std::clamp(static_cast<double>(now - last) / frequency, 0.0, 0.1);
            last = now;
            if (frame == 1) dt = kFrameSeconds;
        }
        if (mScript) mScript->RunFrame(frame, bridge);
        if (gDumpRequested && hooks.dumpScene) {
            gDumpRequested = 0;
            const std::string part = mSettings.dumpScene + ".part";
            if (hooks.dumpScene(part)) std::rename(part.c_str(), mSettings.dumpScene.c_str());
        }
        if (frame == total && !mSettings.screenshot.empty()) mPendingShots.push_back(mSettings.screenshot);
        loop.Step(dt);
        if (!mSettings.frameTimes.empty())
            busy.push_back(
                static_cast<uint32_t>((SDL_GetPerformanceCounter() - frameStart) * 1'000'000 / frequency));
        if (!mSettings.headless) {
            // Without a working vsync (virtual displays, some drivers) hold the target rate instead
            // of spinning a core; with vsync the present already took the frame's time.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            double frameSeconds = ToSeconds(loop.TargetFrameMicros());
            if (spent + 0.001 < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000));
        }
    }
    loop.RemoveHook(renderHook);
    // A window the player closed shows its last frame in the --screenshot.
    if (!mSettings.headless && !mSettings.screenshot.empty() && mSettings.frames < 0) {
        mPendingShots.push_back(mSettings.screenshot);
        RenderFrame(hooks, true);
    }
    // A run that ends on its own (headless, --frames) is a quit as well: the app saves its state
    // the way a closed window makes it.
    SendQuitPause(hooks);
    if (mScript && !mScript->Done()) {
        Log::Errorf("Shell the run ended before the script did (last action at frame ", mScript->LastFrame(),
                    ")");
        ++mFailures;
    }
    if (mScript) mFailures += mScript->Errors();
    if (!mSettings.frameTimes.empty() && !WriteFrameTimes(mSettings.frameTimes, busy)) {
        Log::Errorf("Shell cannot write the frame times: ", mSettings.frameTimes);
        ++mFailures;
    }
    if (!mSettings.dumpScene.empty()) {
        if (!hooks.dumpScene || !hooks.dumpScene(mSettings.dumpScene)) ++mFailures;
    }
    return mFailures == 0 ? 0 : 1;
}

}  // namespace engine
