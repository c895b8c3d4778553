/*
 * Feeds script text to the parser and then plays the parsed commands against a fake target.
 * ParseScript yields either commands in frame order or an error naming the line, and ScriptPlayer
 * takes those commands and issues pointer, key and file calls as RunFrame is called with rising
 * frame numbers. The fake target writes down what it receives along with its own frame counter, so
 * the playback tests compare one list of strings that covers both order and timing.
 */
#include "engine/shell/Script.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::ScriptCommand;
using Kind = engine::ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommandSortedByFrame) {
    auto parsed = engine::ParseScript(
        "# a comment\n"
        "20 drag 10 20 110 220 5   # trailing comment\n"
        "\n"
        "3 tap 360 640.5\n"
        "30 tap-node Root/Menu/BtnPlay\n"
        "40 drag-node Root/Card -50 200\n"
        "45 back\n"
        "50 screenshot shot.png\n"
        "50 dump scene.json\n");
    // Stops the test here on a parse error or a wrong count, because the checks below index c[0]
    // to c[6] without a bounds check.
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 7u);
    const auto& c = parsed.commands;
    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].frame, 3);
    EXPECT_EQ(c[0].y, 640.5f);
    EXPECT_EQ(c[0].line, 4);
    EXPECT_EQ(c[1].kind, Kind::Drag);
    EXPECT_EQ(c[1].x2, 110);
    EXPECT_EQ(c[1].moveFrames, 5);
    EXPECT_EQ(c[2].text, "Root/Menu/BtnPlay");
    EXPECT_EQ(c[3].kind, Kind::DragNode);
    EXPECT_EQ(c[3].x2, -50);
    // The drag-node line gives only a path and an offset, so the move count falls back to 10. The
    // drag on frame 20 names its own count of 5.
    EXPECT_EQ(c[3].moveFrames, 10);
    EXPECT_EQ(c[4].kind, Kind::Back);
    EXPECT_EQ(c[5].kind, Kind::Screenshot);  // same frame: file order kept
    EXPECT_EQ(c[6].kind, Kind::Dump);
}

// Frames start at 1 and the largest int is refused as a frame number. A drag needs at least one
// move frame, and 3601 is already too many. In the case with "1 back" the first line is valid, yet
// the command list must still come back empty: one bad line rejects the whole script.
TEST(ScriptParse, BadLinesAreRejectedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap 1 2", "line 1: 'tap' is not a frame number"},
        {"0 back", "line 1: '0' is not a frame number"},
        {"\n5", "line 2: a command must follow"},
        {"5 click 1 2", "line 1: unknown command 'click'"},
        {"5 tap 1", "line 1: expected: <frame> tap X Y"},
        {"5 tap 1 y", "line 1: bad number"},
        {"5 drag 1 2 3 4 0", "line 1: bad number"},
        {"1 back\n5 screenshot", "line 2: expected: <frame> screenshot FILE"},
        {"5 back now", "line 1: expected: <frame> back"},
        {"2147483647 back", "line 1: '2147483647' is not a frame number"},
        {"5 drag 1 2 3 4 2147483647", "line 1: bad number"},
        {"5 drag-node A 1 2 3601", "line 1: bad number"},
    };
    for (const Case& c : cases) {
        auto parsed = engine::ParseScript(c.text);
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << " -> " << parsed.error;
        EXPECT_TRUE(parsed.commands.empty());
    }
    // File problems are reported through the same error field as syntax problems, with a folder
    // told apart from a path that cannot be read.
    EXPECT_NE(engine::LoadScript("/nonexistent/script.txt").error.find("cannot read"), std::string::npos);
    EXPECT_NE(engine::LoadScript("/tmp").error.find("is a folder"), std::string::npos);
}

// Stands in for the running game. The test sets frame before each RunFrame call, and Add puts that
// number in front of every event. Coordinates are cut to whole numbers by P, so the expected
// strings need no float formatting.
struct Recorder : engine::ScriptTarget {
    std::map<std::string, std::pair<float, float>> nodes;
    std::vector<std::string> events;
    int frame = 0;

    // An unknown path gives nullopt, which the player has to count as an error instead of pressing
    // somewhere.
    std::optional<std::pair<float, float>> NodeCentre(const std::string& path) override {
        auto found = nodes.find(path);
        if (found == nodes.end()) return std::nullopt;
        return found->second;
    }
    void Add(const std::string& what) { events.push_back(std::to_string(frame) + " " + what); }
    static std::string P(float x, float y) { return std::to_string(int(x)) + "," + std::to_string(int(y)); }
    void PointerDown(float x, float y) override { Add("down " + P(x, y)); }
    void PointerMove(float x, float y) override { Add("move " + P(x, y)); }
    void PointerUp(float x, float y) override { Add("up " + P(x, y)); }
    void BackKey() override { Add("back"); }
    void Screenshot(const std::string& f) override { Add("shot " + f); }
    void DumpScene(const std::string& f) override { Add("dump " + f); }
};

// A tap presses on its own frame and releases on the next, so the tap on frame 2 lifts on frame 3,
// before the drag's press. The drag starts at the node's centre (300, 500) and covers (100, -40)
// in two moves: 350,480 on frame 4 and 400,460 on frame 5, with the release on frame 6.
TEST(ScriptPlayer, TurnsCommandsIntoPointerEventsFrameByFrame) {
    auto parsed = engine::ParseScript(
        "2 tap 10 20\n"
        "3 drag-node Root/Card 100 -40 2\n"
        "3 tap-node Root/Missing\n"
        "4 back\n"
        "7 screenshot a.png\n");
    engine::ScriptPlayer player(parsed.commands);
    Recorder target;
    target.nodes["Root/Card"] = {300, 500};
    EXPECT_EQ(player.LastFrame(), 7);
    // The loop counter is the target's own frame field, so the recorded stamps match the frame
    // being played. Frame 8 lies past the last command and must add nothing.
    for (target.frame = 1; target.frame <= 8; ++target.frame) player.RunFrame(target.frame, target);
    EXPECT_EQ(target.events,
              (std::vector<std::string>{"2 down 10,20", "3 up 10,20", "3 down 300,500", "4 back",
                                        "4 move 350,480", "5 move 400,460", "6 up 400,460", "7 shot a.png"}));
    EXPECT_EQ(player.Errors(), 1);  // the missing node
    EXPECT_TRUE(player.Done());
}

TEST(ScriptPlayer, NodeIsLookedUpWhenItsCommandStarts) {
    auto parsed = engine::ParseScript("5 tap-node Root/Later\n");
    engine::ScriptPlayer player(parsed.commands);
    Recorder target;
    for (target.frame = 1; target.frame <= 4; ++target.frame) player.RunFrame(target.frame, target);
    target.nodes["Root/Later"] = {1, 2};  // appears before frame 5
    // Carries on from frame 5, where the first loop left the counter, so no frame is played twice
    // or skipped. Had the path been resolved at parse time or on an earlier frame, the lookup
    // would have failed and Errors() would not be 0.
    for (; target.frame <= 6; ++target.frame) player.RunFrame(target.frame, target);
    EXPECT_EQ(target.events, (std::vector<std::string>{"5 down 1,2", "6 up 1,2"}));
    EXPECT_EQ(player.Errors(), 0);
}

}  // namespace
