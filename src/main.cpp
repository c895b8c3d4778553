// Desktop entry point: parses the flags, makes the emulated device, opens the window (or the
// off-screen surface) and runs the frame loop. `klondike --help` lists the flags.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/AdSdk.h"
#include "app/AppComponents.h"
#include "app/GameFlags.h"
#include "app/UIControl.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Scene.h"
#include "engine/shell/SceneHooks.h"
#include "engine/shell/ShellHost.h"
#include "engine/shell/ShellSettings.h"
#include "engine/ui/SceneRenderer.h"
#include "levels/LevelDatabase.h"
#include "platform/Device.h"
#include "platform/DeviceSettings.h"
#include "platform/LocalNotifications.h"
#include "platform/ads/AdSimulator.h"
#include "services/ScreenShotTool.h"

// Exit status is 0 after help or the notification list, 2 for a bad flag or deal, 1 when the
// window or main scene fails, otherwise what host.Run returns. Locals die in reverse order, so the
// host goes before the run, and the run before the device it reaches.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The shell takes its flags; the game reads what is left.
    engine::ParsedArgs parsed = engine::ParseShellArgs(args);
    app::ParsedGameArgs game = app::ParseGameArgs(parsed.rest);
    // Help is answered before any error is looked at, so a command line with both still prints the
    // help and exits 0.
    if (parsed.help) {
        std::fputs(engine::ShellHelpText("klondike", app::GameFlagsHelpText()).c_str(), stdout);
        return 0;
    }
    // A shell error hides a game error, so one message is printed at most.
    const std::string& argError = !parsed.error.empty() ? parsed.error : game.error;
    if (!argError.empty()) {
        std::fprintf(stderr, "klondike: %s\nTry 'klondike --help'.\n", argError.c_str());
        return 2;
    }
    engine::ShellSettings settings = parsed.settings;
    if (settings.assetsDir.empty()) settings.assetsDir = engine::Assets::DefaultRoot();
    if (settings.headless) {
        // Unset, SDL probes real sound and video systems and fails noisily.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The final 0 keeps a value already in the environment, so a driver chosen by the caller
        // wins over "dummy".
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }

    platform::DeviceSettings deviceSettings = platform::DeviceSettingsFrom(settings);
    // DeviceSettingsFrom sees only the shell's flags; these two come from the game's and must be
    // copied before the device is built.
    deviceSettings.remoteConfigFile = game.flags.remoteConfigFile;
    deviceSettings.remoteConfigUrl = game.flags.remoteConfigUrl;
    platform::Device device(deviceSettings);
    // Needs the device for its resolved data folder, but no window.
    if (game.flags.listNotifications) {
        std::fputs(platform::LocalNotifications::ListText(device.DataDir()).c_str(), stdout);
        return 0;
    }
    engine::RunContext run;
    engine::Assets::Instance().SetRoot(settings.assetsDir);
    app::GameOptions::Instance().flags = game.flags;
    if (game.flags.deal) {
        // Counts rows in the delivered database, so the assets root must be set first. No count at
        // all becomes an error of its own.
        std::optional<int> deals =
            levels::CountDeliveredNormalLevels(engine::Assets::Instance().Path(levels::LEVEL_DATABASE_FILE));
        const std::string error =
            deals ? app::DealFlagError(*game.flags.deal, *deals) : "the deals cannot be read";
        if (!error.empty()) {
            std::fprintf(stderr, "klondike: %s\n", error.c_str());
            return 2;
        }
    }
    if (game.flags.adSim) platform::AdSimulator::Instance().SetProfile(*game.flags.adSim);

    engine::ShellHost host(settings);
    std::string error;
    if (!host.Open(error)) {
        std::fprintf(stderr, "klondike: %s.\n", error.c_str());
        // rfind from position 0 matches only at the start, which makes this a prefix test.
        if (error.rfind("no display", 0) == 0) {
            std::fputs(
                "There is no display to open a window on. Run without one:\n"
                "  klondike --headless --frames 60 --screenshot out.png\n",
                stderr);
        }
        return 1;
    }
    engine::Audio::Instance().OpenInBackground();

    engine::ShellHooks hooks = engine::MakeSceneHooks(settings);
    services::ShowFPS fps;
    fps.Start(engine::Loop::Current().Time().RealTime());
    // Captures fps by reference: it must outlive the hooks, which it does as a local of main. The
    // scene is drawn first so the counter lies on top.
    hooks.draw = [&fps, show = game.flags.showFps](engine::Renderer& r) {
        engine::SceneRenderer::Draw(r, *engine::Scene::Instance().Root());
        if (!show) return;
        fps.Update(engine::Loop::Current().Time().RealTime());
        fps.Draw(r);
    };
    // A pause can arrive while either receiver is absent, so both are checked before the call.
    hooks.applicationPause = [](bool paused) {
        if (app::UIControl* control = app::UIControl::gUIControl.Get()) control->OnApplicationPause(paused);
        if (ads::AdSdk::Exists()) ads::AdSdk::Instance().OnApplicationPause(paused);
    };
    // The controller adapts the canvas to the screen when it is created.
    hooks.outputSize(host.OutputWidth(), host.OutputHeight());
    if (!app::CreateMainScene(engine::Scene::Instance().Root())) {
        std::fputs("klondike: the main scene could not be built (see the log).\n", stderr);
        return 1;
    }
    return host.Run(hooks);
}
