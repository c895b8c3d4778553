/*
 * Copies the shell's flags over default device settings, leaving fields the shell does not know
 * untouched.
 */
#include "platform/DeviceSettings.h"

namespace platform {

DeviceSettings DeviceSettingsFrom(const engine::ShellSettings& shell) {
    DeviceSettings settings;
    settings.dataDir = shell.dataDir;
    settings.assetsDir = shell.assetsDir;
    settings.platform = shell.platform;
    settings.lang = shell.lang;
    settings.displayWidthPixels = shell.screenWidth;
    settings.displayHeightPixels = shell.screenHeight;
    // A negative height keeps the default 63; 0 is copied and means no status-bar resource.
    if (shell.statusBar >= 0) settings.statusBarHeight = shell.statusBar;
    return settings;
}

}  // namespace platform
