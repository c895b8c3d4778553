/*
 * Answers Android service calls from values copied out of the device settings, and opens links by
 * starting a desktop program. A link goes through BrowserUrlFor, which returns a web address or an
 * empty string for a refusal; OpenURL then passes the address to the spawner hook or to
 * posix_spawnp. Process ids of started openers wait in mChildren until ReapChildren collects them,
 * at the next OpenURL or on destruction.
 */
#include "platform/AndroidServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include <SDL.h>

#include "engine/core/Log.h"

// POSIX leaves this declaration to the program; passing it on gives the opener this process's
// environment.
extern char** environ;

namespace platform {

using engine::Log;

namespace {

// Takes unsigned char because tolower is undefined for negative values, which a plain char can
// hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Strips '\r' too, so a file with CRLF line ends gives the same names. Text of whitespace alone
// gives an empty string.
std::string Trim(const std::string& text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

// Every platform value except exactly "desktop" counts as Android, an empty one included.
AndroidServices::AndroidServices(const DeviceSettings& settings, std::string dataDir)
    : mDisplayWidth(settings.displayWidthPixels),
      mDisplayHeight(settings.displayHeightPixels),
      mDensityDpi(settings.densityDpi),
      mStatusBarHeight(settings.statusBarHeight),
      mInstalled(settings.installedPackages),
      mInstalledFile(settings.installedPackagesFile),
      mPackageId(settings.packageId),
      mDisplayName(settings.displayName),
      mDataDir(std::move(dataDir)),
      mAssetsDir(settings.assetsDir),
      mIsAndroid(settings.platform != "desktop") {}

// Does not block: openers still running are left to run on.
AndroidServices::~AndroidServices() {
    ReapChildren();
}

void AndroidServices::SetDisplayMetrics(int widthPixels, int heightPixels, int densityDpi) {
    mDisplayWidth = widthPixels;
    mDisplayHeight = heightPixels;
    mDensityDpi = densityDpi;
}

int AndroidServices::GetIdentifier(const std::string& name, const std::string& defType,
                                   const std::string& defPackage) const {
    if (name == "status_bar_height" && defType == "dimen" && defPackage == "android" &&
        mStatusBarHeight > 0) {
        return kStatusBarResourceId;
    }
    return 0;
}

// The height is checked again because SetStatusBarHeight can set it to 0 after an id was handed
// out.
int AndroidServices::GetDimensionPixelSize(int id) const {
    if (id == kStatusBarResourceId && mStatusBarHeight > 0) return mStatusBarHeight;
    Log::Errorf("AndroidServices no dimension resource ", id);
    return 0;
}

std::vector<std::string> AndroidServices::GetInstalledApplications() const {
    // Works on a copy, so names from the file do not pile up in mInstalled over repeated calls.
    // Duplicates are kept.
    std::vector<std::string> names = mInstalled;
    if (mInstalledFile.empty()) return names;
    std::ifstream in(mInstalledFile);
    if (!in) {
        Log::Errorf("AndroidServices cannot read installed packages from ", mInstalledFile);
        return names;
    }
    for (std::string line; std::getline(in, line);) {
        // Without a '#', find gives npos and the whole line stays. "com.a.b  # game" becomes
        // "com.a.b"; a line with only a comment is dropped.
        line = Trim(line.substr(0, line.find('#')));
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

void AndroidServices::MoveTaskToBack() {
    if (mMoveTaskToBack) {
        mMoveTaskToBack();
    } else {
        Log::Info("AndroidServices moveTaskToBack: no window to send back");
    }
}

std::string AndroidServices::BrowserUrlFor(const std::string& url) {
    // Control characters and spaces have no place in a link; the opener gets a clean argument.
    if (url.empty() ||
        std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) {
        return {};
    }
    auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = Lower(url.substr(0, colon));
    if (scheme == "http" || scheme == "https") return url;
    if (scheme != "market") return {};
    static const std::string kDetails = "market://details?id=";
    if (url.compare(0, kDetails.size(), kDetails) != 0) return {};
    std::string id = url.substr(kDetails.size());
    id = id.substr(0, id.find('&'));
    // A package id is letters, digits, '_' and '.': anything else is no store page.
    bool valid = !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.';
    });
    return valid ? kStoreWebPage + id : std::string();
}

// The text is remembered and logged before the video check, so LastSharedText works in a run with
// no window system.
void AndroidServices::ShareText(const std::string& text) {
    mLastShared = text;
    engine::Log::Info("AndroidServices share intent (text/plain): " + text);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetClipboardText(text.c_str()) != 0)
        engine::Log::Warning(std::string("AndroidServices clipboard: ") + SDL_GetError());
}

bool AndroidServices::OpenURL(const std::string& url) {
    ReapChildren();
    std::string target = BrowserUrlFor(url);
    if (target.empty()) {
        Log::Errorf("AndroidServices refused to open link: ", url);
        return false;
    }
    std::vector<std::string> argv = {kDesktopOpener, target};
    if (mSpawner) return mSpawner(argv);

    // posix_spawnp wants a null-terminated array of mutable pointers. They point into argv's
    // strings, so argv must stay unchanged until the call returns.
    std::vector<char*> args;
    for (auto& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value, not errno. Zero says the opener started, not that it
    // showed the link.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Log::Errorf("AndroidServices cannot start ", kDesktopOpener, " (error ", rc, ")");
        return false;
    }
    mChildren.push_back(pid);
    return true;
}

// With WNOHANG, waitpid gives 0 for a running child, which stays listed. A finished child gives
// its pid and an error gives -1; both leave the list.
void AndroidServices::ReapChildren() {
    // Openers are not waited for; finished ones are collected here so none stays a zombie.
    std::erase_if(mChildren, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace platform
