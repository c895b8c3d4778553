// The real desktop binary, run as a player or a CI job would run it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/wait.h>
#include <array>
#include <cmath>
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
    // Stays -1 when the pipe cannot be opened or the shell does not end by exiting. A normal exit
    // gives 0 to 255, so -1 never equals a code a test expects.
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Blocks until the run ends. The whole string goes through the shell, so quotes in args work as
// they do at a prompt and a path with a space would split in two. envPrefix lands before the
// binary, so it may hold assignments such as HOME=... or a wrapper such as env -u.
RunResult RunKlondike(const std::string& args, const std::string& envPrefix = "") {
    // popen captures stdout alone, so stderr is folded into it; the error-message checks depend on
    // that. KLONDIKE_BUILD_DIR has to be a string literal, as it is joined to its neighbours at
    // compile time.
    std::string command = envPrefix + " " KLONDIKE_BUILD_DIR "/klondike " + args + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    // A line longer than 511 characters arrives in several reads and is put together again by the
    // appends.
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    // pclose waits for the child and returns a packed wait status, not the exit code. The output
    // is read to its end first, so the child is never cut off while still writing.
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Empties the folder on entry and leaves it in place afterwards, so a failed test's files can
// still be looked at. The name must be unique to one test: a second call with it deletes what the
// first one holds.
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
    // Null for a missing file as well as for one that does not decode, so the next check covers
    // both.
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << run.output;
    // Size mismatches are EXPECT, not ASSERT, so the test still reaches the line that frees the
    // surface.
    EXPECT_EQ(image->w, 1536);
    EXPECT_EQ(image->h, 2048);
    SDL_FreeSurface(image);
}

TEST(ShellRun, AWordNeitherTheShellNorTheGameKnowsIsNamedAndStopsTheRun) {
    // The option is tried last and bare, then first and with a value, so neither its position nor
    // an "=1" may let it slip through.
    for (const char* args : {"--headless --frames 2 --fullscreen", "--fullscreen=1 --headless"}) {
        auto run = RunKlondike(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        // The searched text has no closing quote, so it matches both '--fullscreen' and
        // '--fullscreen=1'.
        EXPECT_NE(run.output.find("unknown option '--fullscreen"), std::string::npos) << run.output;
    }
    // Help wins over the unknown option: the same word that gives exit code 2 above must not spoil
    // this run.
    auto help = RunKlondike("--help --fullscreen");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--dump-scene"), std::string::npos);
}

TEST(ShellRun, ScriptScreenshotsAndFailuresSetTheExitCode) {
    fs::path dir = TempDir("shell_script");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game opens it. A script line is a frame number, a command and its arguments.
    std::ofstream(dir / "ok.txt") << "2 tap 100 100\n3 screenshot " << (dir / "mid.png").string() << "\n";
    // No --frames here: RunKlondike returns only if the run ends by itself once the script is
    // done.
    auto ok = RunKlondike("--headless --size 180x320 --script " + (dir / "ok.txt").string() + " --data-dir " +
                          (dir / "data").string());
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_TRUE(fs::exists(dir / "mid.png"));

    // The tap lacks its second coordinate, and the message has to point at the script line.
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

// The start-up benchmark's mark: made once the first dealt table takes taps, not before.
TEST(ShellRun, TheReadyFileAppearsWithTheDealtTable) {
    fs::path dir = TempDir("shell_ready_file");
    const std::string args =
        " --data-dir " + (dir / "data").string() + " --ready-file " + (dir / "ready").string();
    auto loading = RunKlondike("--headless --size 90x160 --frames 60" + args);
    ASSERT_EQ(loading.exitCode, 0) << loading.output;
    // This also gives the last check its meaning: the file is absent now, so if it exists later
    // the second run made it.
    EXPECT_FALSE(fs::exists(dir / "ready"));
    auto dealt = RunKlondike("--headless --size 90x160 --frames 400" + args);
    ASSERT_EQ(dealt.exitCode, 0) << dealt.output;
    EXPECT_TRUE(fs::exists(dir / "ready"));
}

TEST(ShellRun, FrameTimesHoldOneLinePerFrame) {
    fs::path dir = TempDir("shell_frame_times");
    const std::string data = " --data-dir " + (dir / "data").string();
    auto run =
        RunKlondike("--headless --size 90x160 --frames 7 --frame-times " + (dir / "t.txt").string() + data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dir / "t.txt");
    int lines = 0;
    // Reading stops at the first token that is not an integer: if the third were broken, lines
    // would end at 2, so the count of 7 checks the format too.
    for (long us; in >> us; ++lines) EXPECT_GE(us, 0);
    EXPECT_EQ(lines, 7);
    auto unwritable =
        RunKlondike("--headless --size 90x160 --frames 1 --frame-times /nonexistent/dir/t.txt" + data);
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("frame times"), std::string::npos) << unwritable.output;
}

// The app boots through the loading screen to the game screen; the back key on the game screen
// alone closes nothing.
TEST(ShellRun, BootsThroughTheLoadingScreenToTheGameScreen) {
    fs::path dir = TempDir("shell_boot");
    // Maps node paths to their active flag. A dump that is missing or does not parse gives an
    // empty map instead of an exception.
    auto activeOf = [](const fs::path& dump) {
        std::ifstream in(dump);
        auto scene = nlohmann::json::parse(in, nullptr, false);
        std::map<std::string, bool> active;
        // A std::function because the lambda has to call itself by name. A node without a path is
        // not recorded, but its children are still visited.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
            if (node.contains("path")) active[node["path"]] = node["active"] == true;
            if (node.contains("children"))
                for (const auto& child : node["children"]) walk(child);
        };
        if (!scene.is_discarded()) walk(scene["root"]);
        return active;
    };
    fs::path early = dir / "early.json";
    auto loading = RunKlondike("--headless --size 360x640 --frames 20 --dump-scene " + early.string() +
                               " --data-dir " + (dir / "data").string());
    ASSERT_EQ(loading.exitCode, 0) << loading.output;
    auto first = activeOf(early);
    // Indexing an absent path yields false, so the EXPECT_FALSE checks alone would pass on an
    // empty map. The EXPECT_TRUE on the same dump shows that it was read.
    EXPECT_TRUE(first["UIMain/UILoadingScene"]);
    EXPECT_FALSE(first["UIMain/UIGame"]);

    // Back is sent at frame 140 of 150, leaving some frames for a wrongly closed screen to show in
    // the dump.
    std::ofstream(dir / "back.txt") << "140 back\n";
    fs::path late = dir / "late.json";
    auto loaded =
        RunKlondike("--headless --size 360x640 --frames 150 --script " + (dir / "back.txt").string() +
                    " --dump-scene " + late.string() + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    auto after = activeOf(late);
    EXPECT_FALSE(after["UIMain/UILoadingScene"]);
    EXPECT_TRUE(after["UIMain/UIGame"]);

    std::ofstream(dir / "missing.txt") << "2 tap-node UIMain/NoSuchButton\n";
    auto missing = RunKlondike("--headless --script " + (dir / "missing.txt").string() + " --data-dir " +
                               (dir / "data").string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("no active node UIMain/NoSuchButton"), std::string::npos) << missing.output;
}

TEST(ShellRun, WithoutADisplayItSaysHowToRunHeadless) {
    // SDL_VIDEODRIVER is removed along with the display variables: a value such as "dummy"
    // inherited from the environment would let SDL start without a display.
    auto run = RunKlondike("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

// Every card's place and shown face on the table, and the moves counter, from a scene dump.
std::map<std::string, std::string> TableOf(const fs::path& dump) {
    std::ifstream in(dump);
    auto scene = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, std::string> table;
    const std::string cards = "UIMain/UIGame/Safe/Table/Cards/";
    // Carries the path of the enclosing card down the tree, so a sprite on a deeply nested node is
    // credited to the card it belongs to.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                              const std::string& card) {
        std::string path = node.value("path", "");
        std::string owner = card;
        // Only direct children of Cards are cards: "Cards/X" has no slash after the prefix and
        // matches, "Cards/X/Front" does not. The node's own place is assigned before any sprite is
        // appended, as the assignment would overwrite them.
        if (path.rfind(cards, 0) == 0 && path.find('/', cards.size()) == std::string::npos) {
            owner = path;
            const auto& rect = node["rect"];
            // Whole units keep tiny float differences out of the string comparison: 12.4 and 99.6
            // become "12,100".
            table[path] = std::to_string(std::lround(rect[0].get<double>())) + "," +
                          std::to_string(std::lround(rect[1].get<double>()));
        }
        std::string sprite = node.value("sprite", "");
        // Inactive faces and backs are skipped, leaving what is shown. An entry reads like "12,100
        // CardFace...", and callers search for the name with that leading space.
        if (!owner.empty() && node["active"] == true &&
            (sprite.rfind("CardFace", 0) == 0 || sprite.rfind("CardBack", 0) == 0))
            table[owner] += " " + sprite;
        // The counter shares the map with the cards, so a full table has 52 + 1 = 53 entries.
        if (path == "UIMain/UIGame/Safe/Hud/Moves/Value") table["moves"] = node.value("text", "");
        if (node.contains("children"))
            for (const auto& child : node["children"]) walk(child, owner);
    };
    if (!scene.is_discarded()) walk(scene["root"], "");
    return table;
}

// A headless run that ends is a quit: the game in progress is saved and the next start resumes it.
// The cards to tap are read from the dealt table, so the test holds for whatever deal comes first.
TEST(ShellRun, AGameInProgressResumesAtTheNextStart) {
    fs::path dir = TempDir("shell_resume");
    const std::string data = " --data-dir " + (dir / "data").string();
    auto dealt = RunKlondike("--headless --size 360x640 --frames 400 --dump-scene " +
                             (dir / "dealt.json").string() + data);
    ASSERT_EQ(dealt.exitCode, 0) << dealt.output;
    std::ofstream script(dir / "moves.txt");
    // Scripted frames count from the start of the next run, which has to load and resume first, so
    // the taps begin as late as the frame at which this run was dumped.
    int frame = 400;
    for (const auto& [path, look] : TableOf(dir / "dealt.json")) {
        // This also skips the "moves" entry, whose text holds no face sprite.
        if (look.find(" CardFace") == std::string::npos) continue;  // the face-up tableau tops
        script << frame << " tap-node " << path << "\n";
        frame += 40;
    }
    // With seven face-up cards the taps fall on frames 400, 440 and so on to 640, the stock tap on
    // 680 and the dump on 740, after the cards have had time to settle.
    script << frame << " tap 666 1035\n"  // the stock
           << frame + 60 << " dump " << (dir / "first.json").string() << "\n";
    // Closed by hand because the stream is still in scope when the game reads the file.
    script.close();
    // Fails if no face-up card was found, as the script would then tap the stock only.
    ASSERT_GT(frame, 400);

    auto first = RunKlondike("--headless --size 360x640 --script " + (dir / "moves.txt").string() + data);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto played = TableOf(dir / "first.json");
    ASSERT_EQ(played.size(), 53u) << first.output;
    // Without a counted move, a resumed game could not be told from the untouched deal.
    ASSERT_NE(played["moves"], "0");

    auto second = RunKlondike("--headless --size 360x640 --frames 400 --dump-scene " +
                              (dir / "second.json").string() + data);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Compares places, shown sprites and the moves counter in one go.
    EXPECT_EQ(TableOf(dir / "second.json"), played);
}

// The input trace says what the game made of each pointer event: a scripted drag of a dealt
// column's top card is pressed on it, dragged as that card, and the card's rect follows the
// pointer's canvas travel exactly.
TEST(ShellRun, TheInputTraceFollowsADraggedCard) {
    fs::path dir = TempDir("shell_trace");
    const std::string data = " --data-dir " + (dir / "data").string();
    auto dealt = RunKlondike("--headless --device tall --frames 400 --dump-scene " +
                             (dir / "dealt.json").string() + data);
    ASSERT_EQ(dealt.exitCode, 0) << dealt.output;
    std::string top;
    // Keeps the last match in path order; any face-up card will do, since the script names it by
    // path.
    for (const auto& [path, look] : TableOf(dir / "dealt.json"))
        if (look.find(" CardFace") != std::string::npos) top = path;
    ASSERT_FALSE(top.empty());
    std::ofstream(dir / "drag.txt") << "400 drag-node " << top << " 0 -150 6\n";
    fs::path trace = dir / "trace.jsonl";
    auto run = RunKlondike("--headless --device tall --script " + (dir / "drag.txt").string() +
                           " --trace-input " + trace.string() + data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(trace);
    std::vector<nlohmann::json> lines;
    // One JSON object per line; a malformed line throws, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 8u);  // down, six moves, up
    EXPECT_EQ(lines.front()["event"], "down");
    EXPECT_EQ(lines.front()["pressed"], top);
    EXPECT_EQ(lines.back()["event"], "up");
    int dragged = 0;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const auto& line = lines[i];
        EXPECT_EQ(line["event"], "move");
        // The first move may come before the drag has begun, so such lines are passed over, and
        // the count after the loop allows one of the six at most.
        if (line["dragging"] != true) continue;
        ++dragged;
        EXPECT_EQ(line["drag"], top);
        const auto& prev = lines[i - 1];
        // Travel is a difference between two neighbouring lines, so both must belong to the drag.
        if (prev["dragging"] != true) continue;
        // Axis 0 is x and 1 is y. If the pointer goes from 500 to 475 on the canvas, the card's
        // rect must also drop by 25, wherever on the card it was gripped.
        for (int axis : {0, 1})
            EXPECT_NEAR(line["rect"][axis].get<double>() - prev["rect"][axis].get<double>(),
                        line["canvas"][axis].get<double>() - prev["canvas"][axis].get<double>(), 0.01)
                << line.dump();
    }
    EXPECT_GE(dragged, 5);
}

// Command lines that would run on without their input or write where nobody asked: each a clear
// error and a failing exit code, and nothing written to the default data folder.
TEST(ShellRun, BadInputsOnTheCommandLineFail) {
    fs::path dir = TempDir("shell_bad_inputs");
    fs::create_directories(dir / "folder");
    // The largest 32-bit int, here as a frame and in the next file as a step count: both must be
    // refused rather than waited for.
    std::ofstream(dir / "far.txt") << "2147483647 tap 1 1\n";
    std::ofstream(dir / "long.txt") << "1 drag 1 1 2 2 2147483647\n";
    // An empty XDG_DATA_HOME counts as unset, so the default data folder falls under this HOME,
    // inside the test's own directory, where the last check looks for it.
    const std::string home = "HOME=" + (dir / "home").string() + " XDG_DATA_HOME=";
    struct Case {
        std::string args;
        const char* mentions;
    };
    // Given to the script cases so that the script is the only thing wrong with them.
    const std::string data = " --data-dir " + (dir / "data").string();
    const Case cases[] = {
        {"--script " + (dir / "folder").string() + data, "is a folder"},
        {"--data-dir \"\"", "empty folder name"},
        {"--data-dir=", "empty folder name"},
        {"--script " + (dir / "far.txt").string() + data, "not a frame number"},
        {"--script " + (dir / "long.txt").string() + data, "bad number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto run = RunKlondike("--headless " + c.args, home);
        // Any failing code will do here; the message is what tells that the run failed for the
        // right reason.
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(dir / "home" / ".local" / "share" / "klondike"));
}

TEST(ShellRun, HelpAndBadFlags) {
    auto help = RunKlondike("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--safe-area L,T,R,B"), std::string::npos);
    EXPECT_NE(help.output.find("tap-node PATH"), std::string::npos);
    // A wrong command-line word gives 2, while a run that starts and then fails, such as on an
    // unwritable screenshot, gives 1.
    auto bad = RunKlondike("--device watch");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown device"), std::string::npos);
}

}  // namespace
