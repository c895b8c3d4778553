/*
 * Turns script text into timed commands and plays them against a ScriptTarget frame by frame.
 * LoadScript reads the file and ParseScript checks each line, giving either a list sorted by frame
 * or an error with no commands. ScriptPlayer then walks that list: immediate commands go straight
 * to the target, while taps and drags are expanded into pointer actions that wait in mPending for
 * their frames. RunFrame must see frames in ascending order, since both the list position and the
 * pending actions move only forward.
 */
#include "engine/shell/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The whole word must be a number: "12px" fails because parsing stops before the end. from_chars
// also accepts "inf" and "nan", which the isfinite test turns away.
bool ToFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "10.5" fails on the leftover ".5", and a value too large for an int fails through the error
// code.
bool ToInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The argument counts leave out the frame and the command word, so "5 tap 10 20" has two.
// ParseScript indexes its arguments relying on minArgs, so the two must agree. A new kind needs a
// row in the table and a case in ParseScript and in Start, and one in LastFrame if it lasts longer
// than its own frame.
struct KindInfo {
    const char* word;
    ScriptCommand::Kind kind;
    size_t minArgs;
    size_t maxArgs;
    const char* usage;
};

// A gesture's frames are held in memory, and frame + moves + 1 must fit an int.
constexpr int kMaxFrame = 10'000'000;
constexpr int kMaxMoveFrames = 3600;

constexpr KindInfo kKinds[] = {
    {"tap", ScriptCommand::Kind::Tap, 2, 2, "tap X Y"},
    {"drag", ScriptCommand::Kind::Drag, 4, 5, "drag X1 Y1 X2 Y2 [FRAMES]"},
    {"tap-node", ScriptCommand::Kind::TapNode, 1, 1, "tap-node PATH"},
    {"drag-node", ScriptCommand::Kind::DragNode, 3, 4, "drag-node PATH DX DY [FRAMES]"},
    {"back", ScriptCommand::Kind::Back, 0, 0, "back"},
    {"screenshot", ScriptCommand::Kind::Screenshot, 1, 1, "screenshot FILE"},
    {"dump", ScriptCommand::Kind::Dump, 1, 1, "dump FILE"},
};

}  // namespace

ParsedScript ParseScript(const std::string& text) {
    ParsedScript out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Drops the commands already read, so a script with one bad line runs none of them.
    auto fail = [&](const std::string& why) {
        out.error = "line " + std::to_string(lineNo) + ": " + why;
        out.commands.clear();
        return out;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut happens before the line is split into words, so a node path or file name can
        // contain neither '#' nor spaces.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        if (!ToInt(w[0], c.frame) || c.frame < 1 || c.frame > kMaxFrame)
            return fail("'" + w[0] + "' is not a frame number (1 to " + std::to_string(kMaxFrame) + ")");
        if (w.size() < 2) return fail("a command must follow the frame number");
        const KindInfo* info = nullptr;
        for (const KindInfo& k : kKinds) {
            if (w[1] == k.word) info = &k;
        }
        if (!info) return fail("unknown command '" + w[1] + "'");
        std::vector<std::string> args(w.begin() + 2, w.end());
        if (args.size() < info->minArgs || args.size() > info->maxArgs)
            return fail(std::string("expected: <frame> ") + info->usage);
        c.kind = info->kind;
        bool ok = true;
        switch (c.kind) {
            case ScriptCommand::Kind::Tap:
                ok = ToFloat(args[0], c.x) && ToFloat(args[1], c.y);
                break;
            case ScriptCommand::Kind::Drag:
                // Without the fifth argument moveFrames keeps the default from ScriptCommand. The
                // lower bound of 1 gives a drag at least one move.
                ok = ToFloat(args[0], c.x) && ToFloat(args[1], c.y) && ToFloat(args[2], c.x2) &&
                     ToFloat(args[3], c.y2) &&
                     (args.size() < 5 ||
                      (ToInt(args[4], c.moveFrames) && c.moveFrames >= 1 && c.moveFrames <= kMaxMoveFrames));
                break;
            case ScriptCommand::Kind::DragNode:
                c.text = args[0];
                ok = ToFloat(args[1], c.x2) && ToFloat(args[2], c.y2) &&
                     (args.size() < 4 ||
                      (ToInt(args[3], c.moveFrames) && c.moveFrames >= 1 && c.moveFrames <= kMaxMoveFrames));
                break;
            case ScriptCommand::Kind::TapNode:
            case ScriptCommand::Kind::Screenshot:
            case ScriptCommand::Kind::Dump:
                c.text = args[0];
                break;
            case ScriptCommand::Kind::Back:
                break;
        }
        if (!ok) return fail(std::string("bad number; expected: <frame> ") + info->usage);
        out.commands.push_back(std::move(c));
    }
    // Lines may stand in any frame order in the file; the stable sort keeps file order for
    // commands that share a frame.
    std::stable_sort(out.commands.begin(), out.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return out;
}

ParsedScript LoadScript(const std::string& path) {
    std::error_code ignored;
    // A folder opens as an empty stream on Linux, which would pass for an empty script.
    if (std::filesystem::is_directory(path, ignored)) {
        ParsedScript out;
        out.error = "cannot read " + path + ": it is a folder";
        return out;
    }
    std::ifstream in(path);
    if (!in) {
        ParsedScript out;
        out.error = "cannot read " + path;
        return out;
    }
    std::stringstream text;
    // An empty file inserts nothing and sets the fail bit on text, but str() still gives "", so it
    // loads as a script without commands and without an error.
    text << in.rdbuf();
    ParsedScript out = ParseScript(text.str());
    if (!out.error.empty()) out.error = path + " " + out.error;
    return out;
}

// The commands must come sorted by frame, as ParseScript leaves them: RunFrame stops at the first
// one that lies ahead and would hold up earlier ones behind it.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands) : mCommands(std::move(commands)) {}

// Schedules a press, evenly spaced moves and a release. A drag from x 0 to 100 at frame 5 with 10
// moves presses at 0 in frame 5, moves to 10 in frame 6, reaches 100 in frame 15 and releases
// there in frame 16. With moveFrames 0 the loop is skipped, so a tap never divides by zero and
// releases one frame after its press.
void ScriptPlayer::Gesture(int frame, float x1, float y1, float x2, float y2, int moveFrames) {
    mPending.push_back({frame, Action::Kind::Down, x1, y1});
    for (int i = 1; i <= moveFrames; ++i) {
        float t = static_cast<float>(i) / moveFrames;
        mPending.push_back({frame + i, Action::Kind::Move, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
    }
    mPending.push_back({frame + moveFrames + 1, Action::Kind::Up, x2, y2});
}

void ScriptPlayer::Start(const ScriptCommand& c, ScriptTarget& target) {
    switch (c.kind) {
        case ScriptCommand::Kind::Tap:
            Gesture(c.frame, c.x, c.y, c.x, c.y, 0);
            break;
        case ScriptCommand::Kind::Drag:
            Gesture(c.frame, c.x, c.y, c.x2, c.y2, c.moveFrames);
            break;
        case ScriptCommand::Kind::TapNode:
        case ScriptCommand::Kind::DragNode: {
            // The centre is looked up once, when the command starts; a node that moves later does
            // not change the gesture. A missing or inactive node counts as an error and the script
            // goes on.
            auto centre = target.NodeCentre(c.text);
            if (!centre) {
                ++mErrors;
                Log::Errorf("Script line ", c.line, ": no active node ", c.text);
                return;
            }
            auto [x, y] = *centre;
            if (c.kind == ScriptCommand::Kind::TapNode) {
                Gesture(c.frame, x, y, x, y, 0);
            } else {
                Gesture(c.frame, x, y, x + c.x2, y + c.y2, c.moveFrames);
            }
            break;
        }
        case ScriptCommand::Kind::Back:
            target.BackKey();
            break;
        case ScriptCommand::Kind::Screenshot:
            target.Screenshot(c.text);
            break;
        case ScriptCommand::Kind::Dump:
            target.DumpScene(c.text);
            break;
    }
}

// Commands start before pointer actions are delivered, so a press scheduled for this frame still
// goes out in this call, while a dump or node lookup in the same frame sees the scene before those
// actions.
void ScriptPlayer::RunFrame(int frame, ScriptTarget& target) {
    while (mNext < mCommands.size() && mCommands[mNext].frame <= frame) Start(mCommands[mNext++], target);
    // Actions in the order they were scheduled: a gesture's release comes before a later press.
    std::vector<Action> due;
    std::vector<Action> later;
    // Both lists keep the scheduling order. With taps at frames 5 and 6, frame 6 delivers the
    // first tap's release and then the second one's press.
    for (const Action& a : mPending) (a.frame <= frame ? due : later).push_back(a);
    mPending = std::move(later);
    for (const Action& a : due) {
        switch (a.kind) {
            case Action::Kind::Down:
                target.PointerDown(a.x, a.y);
                break;
            case Action::Kind::Move:
                target.PointerMove(a.x, a.y);
                break;
            case Action::Kind::Up:
                target.PointerUp(a.x, a.y);
                break;
        }
    }
}

// A command whose node was not found schedules nothing and so counts as finished here; Errors()
// reports it.
bool ScriptPlayer::Done() const {
    return mNext >= mCommands.size() && mPending.empty();
}

// Takes the maximum over all commands because a long drag can outlast later ones: a 10-move drag
// at frame 5 ends in frame 16, after a dump at frame 12. Returns 0 for an empty script.
int ScriptPlayer::LastFrame() const {
    int last = 0;
    for (const ScriptCommand& c : mCommands) {
        int end = c.frame;
        if (c.kind == ScriptCommand::Kind::Tap || c.kind == ScriptCommand::Kind::TapNode) end = c.frame + 1;
        if (c.kind == ScriptCommand::Kind::Drag || c.kind == ScriptCommand::Kind::DragNode)
            end = c.frame + c.moveFrames + 1;
        last = std::max(last, end);
    }
    return last;
}

}  // namespace engine
