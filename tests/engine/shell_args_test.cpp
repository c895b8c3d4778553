/*
 * Runs command lines through the shell's argument parser and checks the settings, the error text
 * or the leftover words that come back. The last tests pass parsed settings on to the code that
 * picks a window size and scales the safe area. Lines are written as plain strings and cut into
 * words first, and tables of cases hold the bad inputs and the window sizes.
 */
#include "engine/shell/ShellSettings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::ParseShellArgs;

// Splits on whitespace alone, with no support for quotes, so a test value cannot contain a space.
// An empty value has to be written in the form "--data-dir=", which remains one word.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(ShellArgs, DefaultsAreAnAndroidPhone) {
    auto parsed = ParseShellArgs({});
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.settings.screenWidth, 1080);
    EXPECT_EQ(parsed.settings.screenHeight, 1920);
    EXPECT_TRUE(parsed.settings.IsAndroid());
    EXPECT_FALSE(parsed.settings.headless);
    EXPECT_FALSE(parsed.settings.safeArea);
    // The status bar height stays at -1 when the flag is not given, which keeps it distinct from a
    // real height of 0.
    EXPECT_EQ(parsed.settings.statusBar, -1);
}

TEST(ShellArgs, GoodCommandLines) {
    auto s =
        ParseShellArgs(Split("--device tall --headless --frames 30 --screenshot out.png --data-dir /tmp/d "
                             "--assets /a --platform desktop --lang zh-Hans --safe-area 0,100,0,40 "
                             "--status-bar 96 --script s.txt --dump-scene scene.json --frame-times t.txt "
                             "--trace-input trace.jsonl"));
    // Settings are only worth checking when parsing succeeded. Stopping here also avoids reading
    // the optional safe area below when it was never set.
    ASSERT_TRUE(s.error.empty()) << s.error;
    const auto& st = s.settings;
    EXPECT_EQ(st.screenWidth, 1080);
    EXPECT_EQ(st.screenHeight, 2340);
    EXPECT_TRUE(st.headless);
    EXPECT_EQ(st.frames, 30);
    EXPECT_EQ(st.screenshot, "out.png");
    EXPECT_EQ(st.dataDir, "/tmp/d");
    EXPECT_EQ(st.assetsDir, "/a");
    EXPECT_FALSE(st.IsAndroid());
    EXPECT_EQ(st.lang, "zh-Hans");
    EXPECT_EQ(*st.safeArea, (engine::SafeAreaInsets{0, 100, 0, 40}));
    // The safe rectangle is the screen less its insets: it starts at y 100 and is 2340 - 100 - 40
    // = 2200 high, at the full width of 1080.
    EXPECT_EQ(st.SafeRect(), (engine::IntRect{0, 100, 1080, 2200}));
    EXPECT_EQ(st.statusBar, 96);
    EXPECT_EQ(st.script, "s.txt");
    EXPECT_EQ(st.dumpScene, "scene.json");
    EXPECT_EQ(st.frameTimes, "t.txt");
    EXPECT_EQ(st.traceInput, "trace.jsonl");

    // A value may be joined to its flag with an equals sign or follow as the next word.
    auto tablet = ParseShellArgs(Split("--device=tablet"));
    EXPECT_EQ(tablet.settings.screenWidth, 1536);
    EXPECT_EQ(tablet.settings.screenHeight, 2048);
    // --size wins over a device given before or after it.
    for (const char* line : {"--size 600x800 --device tablet", "--device tablet --size 600x800"}) {
        auto sized = ParseShellArgs(Split(line));
        EXPECT_EQ(sized.settings.screenWidth, 600) << line;
        EXPECT_EQ(sized.settings.screenHeight, 800) << line;
        EXPECT_TRUE(sized.settings.sizeGiven);
    }
    EXPECT_TRUE(ParseShellArgs(Split("--help")).help);
}

// Errors are matched by a fragment, so the wording around it may change. The cases cover a zero or
// negative size, text after a number ("12abc"), a trailing comma, a flag without its value, a
// value given to a switch that takes none, and an empty name after the equals sign.
TEST(ShellArgs, BadCommandLinesNameTheProblem) {
    struct Case {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"--device watch", "unknown device"},
        {"--size 720", "bad size"},
        {"--size 0x100", "bad size"},
        {"--size 10x-5", "bad size"},
        {"--frames", "needs a value"},
        {"--frames 0", "bad frame count"},
        {"--frames 12abc", "bad frame count"},
        {"--platform ios", "unknown platform"},
        {"--safe-area 1,2,3", "bad safe area"},
        {"--safe-area 1,2,3,4,", "bad safe area"},
        {"--safe-area 1,2,-3,4", "bad safe area"},
        {"--status-bar x", "bad status-bar"},
        {"--headless=yes", "takes no value"},
        {"--data-dir=", "empty folder name"},
        {"--trace-input=", "empty file name"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseShellArgs(Split(c.line));
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << c.line << " -> " << parsed.error;
    }
}

// Words the shell does not know are passed on in their original order instead of being refused.
// "--frames" takes just the 3, so the 12 after it is left over, and "r.json" passes through as an
// ordinary word next to its flag.
TEST(ShellArgs, WordsNoShellFlagNamesGoOnInOrder) {
    auto parsed =
        ParseShellArgs(Split("--remote-config r.json --headless --deal=7 --frames 3 12 --show-fps"));
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.settings.headless);
    EXPECT_EQ(parsed.settings.frames, 3);
    EXPECT_EQ(parsed.rest,
              (std::vector<std::string>{"--remote-config", "r.json", "--deal=7", "12", "--show-fps"}));
    EXPECT_TRUE(ParseShellArgs(Split("--headless")).rest.empty());
}

TEST(ShellArgs, HelpListsEveryFlag) {
    std::string help = engine::ShellHelpText("klondike");
    for (const char* flag : {"--device", "--size", "--headless", "--screenshot", "--frames", "--data-dir",
                             "--assets", "--platform", "--lang", "--safe-area", "--status-bar", "--script",
                             "--dump-scene", "--frame-times", "--trace-input"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // The game's lines go after the shell's flags, before the script commands.
    std::string withGame = engine::ShellHelpText("klondike", "  --game-flag   a game line\n");
    // Compares positions in the text, so the order of the sections matters here, not just their
    // presence.
    EXPECT_LT(withGame.find("--frame-times"), withGame.find("--game-flag"));
    EXPECT_LT(withGame.find("--game-flag"), withGame.find("Script (--script FILE)"));
}

// Without --size the window aims at 85 % of the display height: 0.85 * 1080 = 918, and 918 * 9 /
// 16 = 516.4 gives 516. The tablet's 3:4 shape gives 688.5, rounded up to 689. A given size is
// used unchanged if it fits. On the 400 wide display the width is the limit: 380 wide at 1080:2340
// gives a height of 823.
TEST(ShellArgs, WindowKeepsTheScreenAspectAndFitsTheDisplay) {
    struct Case {
        const char* args;
        int displayW, displayH;
        int w, h;
    } cases[] = {
        {"", 1920, 1080, 516, 918},  // 85 % of the display height, 9:16
        {"--device tablet", 1920, 1080, 689, 918},
        {"--size 540x960", 1920, 1080, 540, 960},
        {"--size 1080x1920", 1920, 1080, 559, 994},  // too tall: shrunk, aspect kept
        {"--device tall", 400, 2000, 380, 823},      // too wide for a narrow display
    };
    for (const Case& c : cases) {
        auto parsed = ParseShellArgs(Split(c.args));
        int w = 0;
        int h = 0;
        engine::ChooseWindowSize(parsed.settings, c.displayW, c.displayH, w, h);
        EXPECT_EQ(w, c.w) << c.args;
        EXPECT_EQ(h, c.h) << c.args;
    }
}

}  // namespace

#include "engine/shell/SceneHooks.h"

namespace {

TEST(ShellArgs, SafeAreaInsetsScaleWithTheWindow) {
    auto parsed = engine::ParseShellArgs(Split("--device tall --safe-area 0,100,10,40"));
    // A 540 by 1170 window is half of the 1080 by 2340 screen, so each inset is halved, and at
    // full size they are unchanged.
    EXPECT_EQ(engine::ScaleInsets(parsed.settings, 540, 1170), (engine::SafeAreaInsets{0, 50, 5, 20}));
    EXPECT_EQ(engine::ScaleInsets(parsed.settings, 1080, 2340), (engine::SafeAreaInsets{0, 100, 10, 40}));
    auto none = engine::ParseShellArgs({});
    // With no safe area given the result is all zeros, so the caller gets usable insets in either
    // case.
    EXPECT_EQ(engine::ScaleInsets(none.settings, 540, 960), (engine::SafeAreaInsets{}));
}

}  // namespace
