#include "platform/AndroidServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "support/error_log.h"

namespace {

using platform::AndroidServices;

TEST(AndroidServices, StoreLinksBecomeStorePagesAndOtherSchemesAreRefused) {
    // An empty expected text means the link is refused. A store link keeps only its id, so
    // "a.b&referrer=x" becomes the page of "a.b", but an id with other characters is refused as a
    // whole rather than trimmed. "--help" would reach the opener as an option instead of an
    // address. The scheme is compared without regard to case, and the link itself stays as
    // written.
    const std::pair<const char*, std::string> cases[] = {
        {"market://details?id=com.tarnwick.spider",
         std::string(AndroidServices::kStoreWebPage) + "com.tarnwick.spider"},
        {"market://details?id=a.b&referrer=x", std::string(AndroidServices::kStoreWebPage) + "a.b"},
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"HTTP://example.org", "HTTP://example.org"},
        {"market://details?id=a;rm -rf", ""},
        {"market://details?id=", ""},
        {"market://search?q=cards", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"--help", ""},
        {"https://example.org/a b", ""},
        {"", ""},
    };
    for (auto& [url, expected] : cases) EXPECT_EQ(AndroidServices::BrowserUrlFor(url), expected) << url;
}

TEST(AndroidServices, OpenUrlSpawnsTheOpenerWithoutAShell) {
    AndroidServices android(platform::DeviceSettings{}, "/data");
    std::vector<std::vector<std::string>> spawned;
    // Takes the place of the real process start and records the argument list. Returning true
    // makes OpenURL see a successful start.
    android.SetSpawner([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return true;
    });
    std::vector<std::string> errors;
    testsupport::CaptureErrors(errors);
    EXPECT_TRUE(android.OpenURL("market://details?id=x.y"));
    // Refused before the spawner is reached, which is why only one start is recorded below, and
    // the error names the link.
    EXPECT_FALSE(android.OpenURL("intent://x"));
    // Drops the capturing sink before the local errors list goes out of scope.
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0],
              (std::vector<std::string>{"xdg-open", std::string(AndroidServices::kStoreWebPage) + "x.y"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("intent://x"), std::string::npos);
}

TEST(AndroidServices, RealSpawnOfAMissingOpenerFailsCleanly) {
    // posix_spawnp reports a program that is not in PATH as an error, not a crash.
    const char* path = std::getenv("PATH");
    // Copied because a later setenv may invalidate the pointer that getenv returned.
    std::string saved = path ? path : "";
    // No program can be found through this PATH, so the start fails even on a machine that has the
    // opener installed.
    setenv("PATH", "/nonexistent", 1);
    AndroidServices android(platform::DeviceSettings{}, "/data");
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    EXPECT_FALSE(android.OpenURL("https://example.org"));
    engine::Log::SetSink(nullptr);
    setenv("PATH", saved.c_str(), 1);
}

TEST(AndroidServices, MetricsStatusBarAndFacts) {
    platform::DeviceSettings settings;
    settings.displayHeightPixels = 2340;
    settings.densityDpi = 480;
    settings.statusBarHeight = 80;
    settings.platform = "desktop";
    settings.assetsDir = "/assets";
    AndroidServices android(settings, "/data");
    EXPECT_EQ(android.GetDisplayHeightPixels(), 2340);
    EXPECT_EQ(android.GetDensityDpi(), 480);
    int id = android.GetIdentifier("status_bar_height", "dimen", "android");
    EXPECT_GT(id, 0);
    // The id is only a handle to pass on here; its value does not matter as long as it is above 0,
    // since 0 means that no such resource exists.
    EXPECT_EQ(android.GetDimensionPixelSize(id), 80);
    EXPECT_EQ(android.GetIdentifier("navigation_bar_height", "dimen", "android"), 0);
    android.SetStatusBarHeight(0);
    // A height of 0 makes the resource itself disappear, so callers take the same path as on a
    // device without a status bar.
    EXPECT_EQ(android.GetIdentifier("status_bar_height", "dimen", "android"), 0);
    EXPECT_FALSE(android.IsAndroid());
    EXPECT_EQ(android.PersistentDataPath(), "/data");
    EXPECT_EQ(android.StreamingAssetsPath(), "/assets");
    EXPECT_EQ(android.PackageName(), "com.tarnwick.klondike");
    // Settings left at their defaults count as Android; only the "desktop" value above turned that
    // off.
    EXPECT_TRUE(AndroidServices(platform::DeviceSettings{}, "").IsAndroid());

    int sentBack = 0;
    android.SetMoveTaskToBackHook([&] { ++sentBack; });
    android.MoveTaskToBack();
    EXPECT_EQ(sentBack, 1);
}

TEST(AndroidServices, InstalledPackagesFromFlagThenFile) {
    // The process id in the name keeps test runs that overlap from sharing the file.
    std::string file =
        (std::filesystem::temp_directory_path() / ("klondike-pkgs-" + std::to_string(getpid()))).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(file) << "com.a.one\n# a comment\n  com.b.two  # trailing\n\n";
    platform::DeviceSettings settings;
    settings.installedPackages = {"com.flag"};
    settings.installedPackagesFile = file;
    AndroidServices android(settings, "");
    // Packages from the flag come first, then those of the file in its own order. Comment lines,
    // trailing comments, blanks and empty lines are dropped.
    EXPECT_EQ(android.GetInstalledApplications(),
              (std::vector<std::string>{"com.flag", "com.a.one", "com.b.two"}));
    std::filesystem::remove(file);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // The same object now returns the flag's package alone: the file is read on each call, and a
    // missing one does not lose the rest of the list.
    EXPECT_EQ(android.GetInstalledApplications(), (std::vector<std::string>{"com.flag"}));
    engine::Log::SetSink(nullptr);
    EXPECT_TRUE(AndroidServices(platform::DeviceSettings{}, "").GetInstalledApplications().empty());
}

}  // namespace

namespace {

TEST(DeviceSettings, FromTheShellCommandLine) {
    auto parsed = engine::ParseShellArgs({"--data-dir", "/d", "--platform", "desktop", "--lang", "ja",
                                          "--status-bar", "0", "--device", "tall"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    auto settings = platform::DeviceSettingsFrom(parsed.settings);
    EXPECT_EQ(settings.dataDir, "/d");
    EXPECT_EQ(settings.platform, "desktop");
    EXPECT_EQ(settings.lang, "ja");
    // A height of 0 given on the command line is a real value and must not be replaced by the
    // default; the last check shows the default staying when the option is absent.
    EXPECT_EQ(settings.statusBarHeight, 0);
    // No height was passed; it comes from the device name "tall".
    EXPECT_EQ(settings.displayHeightPixels, 2340);
    EXPECT_EQ(platform::DeviceSettingsFrom(engine::ShellSettings{}).statusBarHeight,
              platform::DeviceSettings{}.statusBarHeight);
}

}  // namespace
