#pragma once
// What the desktop shell learns from its command line (and the tests set by hand) about the device
// it stands in for. Every field has the value of a plain first start on an emulated phone.
#include <string>
#include <vector>

#include "engine/shell/ShellSettings.h"

namespace platform {

struct DeviceSettings {
    // --data-dir: the app's private data folder. Empty: $XDG_DATA_HOME/klondike, else
    // $HOME/.local/share/klondike.
    std::string dataDir;
    // --assets: the read-only data folder (the assets root holding the localization table).
    std::string assetsDir;
    // Keeps the preference store in memory only, nothing written to disk (tests, the app harness).
    bool memoryStore = false;

    // --platform android|desktop: whether the app takes its Android paths.
    std::string platform = "android";
    // --lang: the device language code ("zh-TW", "fr"). Empty: read from LC_ALL, then LANG.
    std::string lang;

    // Display metrics reported by the Android services (the shell fills them from --device/--size).
    int displayWidthPixels = 1080;
    int displayHeightPixels = 1920;
    int densityDpi = 420;
    // --status-bar PX: the status-bar height; 0 means the device has no status-bar resource.
    int statusBarHeight = 63;

    // --installed-packages: package names, and/or a file with one name a line ('#' starts a comment).
    std::vector<std::string> installedPackages;
    std::string installedPackagesFile;

    // --remote-config FILE: remote settings for this run only; --remote-config-url URL: fetched and
    // cached for later runs (see RemoteSettings.h).
    std::string remoteConfigFile;
    std::string remoteConfigUrl;

    // The user-classification server the app asks when the remote configuration names none;
    // by default an address that resolves nowhere.
    std::string classificationServer = "http://classify.klondike.invalid";

    std::string packageId = "com.tarnwick.klondike";
    std::string displayName = "Klondike";
};

// The device as the shell's command line describes it; what the command line leaves out keeps the
// values above. Installed packages are not among the shell's flags yet: set them afterwards.
DeviceSettings DeviceSettingsFrom(const engine::ShellSettings& shell);

}  // namespace platform
