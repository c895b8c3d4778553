#pragma once
// The Android operating-system services the game calls, as the desktop device provides them:
// display metrics, the status-bar resource, installed packages, sending the app to the back,
// opening links, and the app's own facts. Callers check IsAndroid() where their paths differ.
#include <functional>
#include <string>
#include <vector>

#include "platform/DeviceSettings.h"

namespace platform {

class AndroidServices {
  public:
    // Starts a program with these arguments (argv[0] is looked up in PATH), never through a shell;
    // answers whether it started. Tests put a double here.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    AndroidServices(const DeviceSettings& settings, std::string dataDir);
    ~AndroidServices();

    // Screen metrics: "heightPixels" and "densityDpi" of the display metrics.
    int GetDisplayHeightPixels() const { return mDisplayHeight; }
    int GetDisplayWidthPixels() const { return mDisplayWidth; }
    int GetDensityDpi() const { return mDensityDpi; }
    void SetDisplayMetrics(int widthPixels, int heightPixels, int densityDpi);

    // "status_bar_height" of kind "dimen" in package "android": a positive id when the device has
    // the resource, else 0. GetDimensionPixelSize of that id is the bar's height in pixels.
    int GetIdentifier(const std::string& name, const std::string& defType,
                      const std::string& defPackage) const;
    int GetDimensionPixelSize(int id) const;
    void SetStatusBarHeight(int pixels) { mStatusBarHeight = pixels; }

    // Package names of every installed application, in the order the device lists them: the
    // names given by flag, then those of the packages file (read anew at each call).
    std::vector<std::string> GetInstalledApplications() const;
    void SetInstalledPackages(std::vector<std::string> names) { mInstalled = std::move(names); }

    // "moveTaskToBack": the app leaves the screen and keeps running. The shell sets the hook
    // (it minimizes the window); without one the call is only logged.
    void MoveTaskToBack();
    void SetMoveTaskToBackHook(std::function<void()> hook) { mMoveTaskToBack = std::move(hook); }

    // Opens a link in the app that handles it: "market://details?id=X" opens the store page of X
    // in the browser, http and https links open as they are; other schemes are refused with a log
    // line. Answers whether an opener was started.
    bool OpenURL(const std::string& url);
    void SetSpawner(Spawner spawner) { mSpawner = std::move(spawner); }
    // The web address a store link opens on the desktop; empty when the link is refused.
    static std::string BrowserUrlFor(const std::string& url);

    // The share sheet for a line of text ("text/plain" send intent). The desktop logs the intent and
    // puts the text on the clipboard (when a window system is there to hold it).
    void ShareText(const std::string& text);
    const std::string& LastSharedText() const { return mLastShared; }

    // App facts.
    const std::string& PackageName() const { return mPackageId; }
    const std::string& DisplayName() const { return mDisplayName; }
    const std::string& PersistentDataPath() const { return mDataDir; }
    const std::string& StreamingAssetsPath() const { return mAssetsDir; }
    bool IsAndroid() const { return mIsAndroid; }
    void SetIsAndroid(bool android) { mIsAndroid = android; }

    static constexpr int kStatusBarResourceId = 0x01050030;
    static constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* kDesktopOpener = "xdg-open";

  private:
    void ReapChildren();

    int mDisplayWidth;
    int mDisplayHeight;
    int mDensityDpi;
    int mStatusBarHeight;
    std::vector<std::string> mInstalled;
    std::string mInstalledFile;
    std::string mPackageId;
    std::string mDisplayName;
    std::string mDataDir;
    std::string mAssetsDir;
    bool mIsAndroid;
    std::function<void()> mMoveTaskToBack;
    Spawner mSpawner;
    std::vector<int> mChildren;
    std::string mLastShared;
};

}  // namespace platform
