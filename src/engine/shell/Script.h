#pragma once
// Automation scripts for the shell (--script FILE): timed commands that act through the same
// pointer path a finger would. Format, one command per line ('#' starts a comment):
//
//   <frame> tap X Y
//   <frame> drag X1 Y1 X2 Y2 [FRAMES]
//   <frame> tap-node PATH
//   <frame> drag-node PATH DX DY [FRAMES]
//   <frame> back
//   <frame> screenshot FILE
//   <frame> dump FILE
//
// Frames count from 1. Coordinates are canvas units (720 x 1280 reference). A tap presses in its
// frame and releases in the next; a drag presses, moves once a frame for FRAMES frames (default
// 10) and releases in the frame after.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind { Tap, Drag, TapNode, DragNode, Back, Screenshot, Dump };
    Kind kind = Kind::Tap;
    int frame = 1;
    int line = 0;  // in the file, for messages
    float x = 0;   // Tap, Drag: start; DragNode: unused
    float y = 0;
    float x2 = 0;  // Drag: end; DragNode: the movement
    float y2 = 0;
    int moveFrames = 10;
    std::string text;  // node path or file name

    bool operator==(const ScriptCommand&) const = default;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;  // sorted by frame, file order kept within a frame
    std::string error;                    // "line 3: ..." for the first bad line
};

ParsedScript ParseScript(const std::string& text);
ParsedScript LoadScript(const std::string& path);

// What a script acts on: the shell wires it to the scene's pointer input and tools.
class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;
    // The centre of the node at `path` in canvas units; nullopt when there is no such active node.
    virtual std::optional<std::pair<float, float>> NodeCentre(const std::string& path) = 0;
    virtual void PointerDown(float x, float y) = 0;
    virtual void PointerMove(float x, float y) = 0;
    virtual void PointerUp(float x, float y) = 0;
    virtual void BackKey() = 0;
    virtual void Screenshot(const std::string& file) = 0;
    virtual void DumpScene(const std::string& file) = 0;
};

class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands);

    // Delivers everything due in `frame` (frames count from 1; call once per frame, in order).
    void RunFrame(int frame, ScriptTarget& target);
    bool Done() const;
    int LastFrame() const;  // the frame in which the last action happens
    int Errors() const { return mErrors; }

  private:
    struct Action {
        int frame;
        enum class Kind { Down, Move, Up } kind;
        float x;
        float y;
    };
    void Start(const ScriptCommand& c, ScriptTarget& target);
    void Gesture(int frame, float x1, float y1, float x2, float y2, int moveFrames);

    std::vector<ScriptCommand> mCommands;
    size_t mNext = 0;
    std::vector<Action> mPending;
    int mErrors = 0;
};

}  // namespace engine
