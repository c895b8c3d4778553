#pragma once
// The desktop shell's command line, parsed into one settings value that the platform layer (the
// emulated device, its display metrics, safe area and status bar) and the shell read later.
// Parsing never exits or prints: it returns the settings or an error text, so it is testable.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct DeviceProfile {
    const char* name;
    int width;
    int height;
};

// The device shapes the desktop can stand in for, in pixels, portrait.
inline constexpr DeviceProfile kDeviceProfiles[] = {
    {"phone", 1080, 1920},
    {"tall", 1080, 2340},
    {"tablet", 1536, 2048},
};

struct SafeAreaInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

struct ShellSettings {
    std::string device = "phone";
    int screenWidth = 1080;  // the emulated screen, pixels
    int screenHeight = 1920;
    bool sizeGiven = false;  // --size: the window is exactly this size
    bool headless = false;
    std::string screenshot;  // written after the last frame
    int frames = -1;         // frames to run; -1: until the window closes (headless: see FramesToRun)
    std::string dataDir;     // empty: the platform's default data folder
    std::string assetsDir;   // empty: <exe dir>/assets
    std::string platform = "android";
    std::string lang;  // empty: from the environment
    std::optional<SafeAreaInsets> safeArea;
    int statusBar = -1;  // pixels; -1: not given
    std::string script;
    std::string dumpScene;
    std::string frameTimes;  // one line per frame: the main thread's busy microseconds
    std::string traceInput;  // one JSON line per pointer event handed to the game

    // The safe area as a rect of the screen, top-left origin: the whole screen without insets.
    IntRect SafeRect() const;
    bool IsAndroid() const { return platform == "android"; }
};

struct ParsedArgs {
    ShellSettings settings;
    bool help = false;
    std::string error;  // non-empty: the command line was wrong; say it and exit non-zero
    // The words none of the shell's flags name, in order: the game's own flags and their values.
    std::vector<std::string> rest;
};

ParsedArgs ParseShellArgs(const std::vector<std::string>& args);  // without the program name
// The shell's flags and its script commands; `gameFlags` (the game's own help lines) goes after
// the shell's flags.
std::string ShellHelpText(const std::string& program, const std::string& gameFlags = "");

// A window for the screen: its aspect, `fraction` of the display's usable height at most, and
// never wider than the display. --size windows are the given size (shrunk only to fit).
void ChooseWindowSize(const ShellSettings& settings, int displayWidth, int displayHeight, int& width,
                      int& height);

}  // namespace engine
