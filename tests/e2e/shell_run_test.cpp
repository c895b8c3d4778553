// The real desktop binary, run as a player or a CI job would run it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

RunResult RunKlondike(const std::string& args, const std::string& envPrefix = "") {
    std::string command = envPrefix + " " KLONDIKE_BUILD_DIR "/klondike " + args + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

fs::path TempDir(const std::string& name) {
    fs::path dir = fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(ShellRun, HeadlessRunWritesTheScreenshotOfTheDeviceSize) {
    fs::path dir = TempDir("shell_headless");
    fs::path shot = dir / "out.png";
    auto run = RunKlondike("--headless --device tablet --frames 5 --screenshot " + shot.string() +
                           " --data-dir " + (dir / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << run.output;
    EXPECT_EQ(image->w, 1536);
    EXPECT_EQ(image->h, 2048);
    SDL_FreeSurface(image);
}

TEST(ShellRun, ScriptScreenshotsAndFailuresSetTheExitCode) {
    fs::path dir = TempDir("shell_script");
    std::ofstream(dir / "ok.txt") << "2 tap 100 100\n3 screenshot " << (dir / "mid.png").string() << "\n";
    auto ok = RunKlondike("--headless --size 180x320 --script " + (dir / "ok.txt").string() + " --data-dir " +
                          (dir / "data").string());
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_TRUE(fs::exists(dir / "mid.png"));

    std::ofstream(dir / "bad.txt") << "2 tap 100\n";
    auto bad = RunKlondike("--headless --script " + (dir / "bad.txt").string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("line 1"), std::string::npos) << bad.output;

    auto unwritable = RunKlondike(
        "--headless --size 90x160 --frames 1 --screenshot /nonexistent/dir/x.png"
        " --data-dir " +
        (dir / "data").string());
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
}

TEST(ShellRun, ScriptTapsReachTheDemoThroughThePointerPath) {
    fs::path dir = TempDir("shell_demo_script");
    std::ofstream(dir / "script.txt") << "3 tap-node Demo/Button\n"
                                         "6 tap-node Demo/Button\n"
                                         "9 tap-node Canvas/Demo/Toggle\n"
                                         "12 drag 360 300 360 700\n";
    fs::path dump = dir / "scene.json";
    auto run = RunKlondike("--headless --size 360x640 --script " + (dir / "script.txt").string() +
                           " --dump-scene " + dump.string() + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dump);
    auto scene = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(scene.is_discarded()) << run.output;
    std::map<std::string, std::string> texts;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.contains("text") && node["active"] == true)
            texts[node["path"]] += node["text"].get<std::string>() + ";";
        for (const auto& child : node["children"]) walk(child);
    };
    walk(scene["root"]);
    EXPECT_EQ(texts["Demo/Counter"], "Taps: 2;");
    EXPECT_EQ(texts["Demo/ToggleState"], "Sound: off;");
    // The drag scrolled the grid: the first row has been recycled into later items.
    EXPECT_EQ(texts["Demo/Grid/Content/Item/Label"].find("#0;"), std::string::npos)
        << texts["Demo/Grid/Content/Item/Label"];

    std::ofstream(dir / "missing.txt") << "2 tap-node Demo/NoSuchButton\n";
    auto missing = RunKlondike("--headless --script " + (dir / "missing.txt").string() + " --data-dir " +
                               (dir / "data").string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("no active node Demo/NoSuchButton"), std::string::npos) << missing.output;
}

TEST(ShellRun, WithoutADisplayItSaysHowToRunHeadless) {
    auto run = RunKlondike("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST(ShellRun, HelpAndBadFlags) {
    auto help = RunKlondike("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--safe-area L,T,R,B"), std::string::npos);
    EXPECT_NE(help.output.find("tap-node PATH"), std::string::npos);
    auto bad = RunKlondike("--device watch");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown device"), std::string::npos);
}

}  // namespace
