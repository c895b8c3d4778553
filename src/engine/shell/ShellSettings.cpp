/*
 * Turns command-line words into a ShellSettings value, builds the matching help text, and works
 * out a safe rectangle and a window size from the result. One table of flags drives both parsing
 * and help: an entry pairs a flag's name and help line with a setter that checks the value and
 * stores it, returning an empty string on success or an error text. The strict number parsers feed
 * those setters. The window sizing relies on the ranges they keep, above all a screen height above
 * zero.
 */
#include "engine/shell/ShellSettings.h"

#include "engine/shell/CommandFlags.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// Succeeds only if the whole text is one decimal number that fits an int: "12px", " 12", "+12" and
// an empty text fail. "-5" passes, so callers check the range themselves. For "12px", `out`
// already holds 12 when the end test fails.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    // The split is at the first x, so "720x1280" gives 720 and 1280, while "1x2x3" fails because
    // "2x3" is not a number.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w > 0 && h > 0;
}

bool ParseInsets(const std::string& text, SafeAreaInsets& out) {
    std::vector<int> values;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        int v = 0;
        // An empty part, as in "1,,3,4", fails here too.
        if (!ParseInt(part, v) || v < 0) return false;
        values.push_back(v);
    }
    // getline yields no empty part after a trailing comma, so "1,2,3,4," would count as four
    // values without the second test. The size test must come first: it keeps back() from being
    // called on an empty text.
    if (values.size() != 4 || text.back() == ',') return false;
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

using Flag = CommandFlag<ShellSettings>;

const std::vector<Flag>& Flags() {
    // Built on the first call and kept for the rest of the run, so parsing and help read the same
    // table.
    static const std::vector<Flag> flags = {
        {"--device", "phone|tall|tablet",
         "emulated device: 1080x1920, 1080x2340 or 1536x2048 pixels (default phone)",
         [](ShellSettings& s, const std::string& v) -> std::string {
             for (const DeviceProfile& d : kDeviceProfiles) {
                 if (v == d.name) {
                     s.device = d.name;
                     // An explicit --size wins in either order: after "--size 720x1280", "--device
                     // tall" changes the name but keeps 720x1280.
                     if (!s.sizeGiven) {
                         s.screenWidth = d.width;
                         s.screenHeight = d.height;
                     }
                     return "";
                 }
             }
             return "unknown device '" + v + "' (phone, tall or tablet)";
         }},
        {"--size", "WxH", "screen and window size in pixels instead of a device",
         [](ShellSettings& s, const std::string& v) -> std::string {
             if (!ParseSize(v, s.screenWidth, s.screenHeight))
                 return "bad size '" + v + "' (for example 720x1280)";
             // Makes a later --device leave these dimensions alone, and makes ChooseWindowSize
             // start from this height instead of a share of the display's.
             s.sizeGiven = true;
             s.device = "custom";
             return "";
         }},
        {"--headless", nullptr, "no window: render off screen, as fast as possible",
         [](ShellSettings& s, const std::string&) -> std::string {
             s.headless = true;
             return "";
         }},
        {"--screenshot", "FILE", "write a PNG of the last frame",
         [](ShellSettings& s, const std::string& v) -> std::string {
             s.screenshot = v;
             return "";
         }},
        {"--frames", "N", "run exactly N frames of 1/60 s, then exit",
         [](ShellSettings& s, const std::string& v) -> std::string {
             // At least one frame, so the default -1 can still mean that no count was given.
             if (!ParseInt(v, s.frames) || s.frames < 1) return "bad frame count '" + v + "'";
             return "";
         }},
        {"--data-dir", "DIR", "folder for saved data (default: the user's data folder)",
         [](ShellSettings& s, const std::string& v) -> std::string {
             // Empty would silently mean the user's own data folder.
             if (v.empty()) return "empty folder name";
             s.dataDir = v;
             return "";
         }},
        {"--assets", "DIR", "assets root (default: assets next to the executable)",
         [](ShellSettings& s, const std::string& v) -> std::string {
             s.assetsDir = v;
             return "";
         }},
        {"--platform", "android|desktop", "which platform the device emulates (default android)",
         [](ShellSettings& s, const std::string& v) -> std::string {
             if (v != "android" && v != "desktop") return "unknown platform '" + v + "' (android or desktop)";
             s.platform = v;
             return "";
         }},
        {"--lang", "CODE", "device language code, e.g. en, de, zh-Hans (default: from LANG)",
         [](ShellSettings& s, const std::string& v) -> std::string {
             if (v.empty()) return "empty language code";
             s.lang = v;
             return "";
         }},
        {"--safe-area", "L,T,R,B", "safe-area insets from each screen edge, pixels (cut-outs)",
         [](ShellSettings& s, const std::string& v) -> std::string {
             // Parsed into a local first, so a bad value leaves safeArea unset instead of half
             // filled.
             SafeAreaInsets insets;
             if (!ParseInsets(v, insets))
                 return "bad safe area '" + v + "' (four numbers: left,top,right,bottom)";
             s.safeArea = insets;
             return "";
         }},
        {"--status-bar", "PX", "status-bar height in pixels",
         [](ShellSettings& s, const std::string& v) -> std::string {
             // Zero is accepted and differs from the default -1, which means not given.
             if (!ParseInt(v, s.statusBar) || s.statusBar < 0) return "bad status-bar height '" + v + "'";
             return "";
         }},
        {"--script", "FILE", "play timed input commands (see below)",
         [](ShellSettings& s, const std::string& v) -> std::string {
             s.script = v;
             return "";
         }},
        {"--dump-scene", "FILE", "write the scene tree as JSON at exit (and on SIGUSR1)",
         [](ShellSettings& s, const std::string& v) -> std::string {
             s.dumpScene = v;
             return "";
         }},
        {"--frame-times", "FILE", "write each frame's busy time on the main thread (microseconds) at exit",
         [](ShellSettings& s, const std::string& v) -> std::string {
             if (v.empty()) return "empty file name";
             s.frameTimes = v;
             return "";
         }},
        {"--trace-input", "FILE", "write each pointer event the game handled as a JSON line",
         [](ShellSettings& s, const std::string& v) -> std::string {
             if (v.empty()) return "empty file name";
             s.traceInput = v;
             return "";
         }},
    };
    return flags;
}

}  // namespace

IntRect ShellSettings::SafeRect() const {
    SafeAreaInsets in = safeArea.value_or(SafeAreaInsets{});
    // Insets larger than the screen give an empty rect, not a negative size. On a 1080x1920
    // screen, insets 0,80,0,40 give x 0, y 80, width 1080, height 1800.
    return {in.left, in.top, std::max(0, screenWidth - in.left - in.right),
            std::max(0, screenHeight - in.top - in.bottom)};
}

ParsedArgs ParseShellArgs(const std::vector<std::string>& args) {
    ParsedArgs out;
    // Settings that no flag touches keep their defaults from ShellSettings.
    out.error = ParseCommandFlags(args, Flags(), out.settings, out.help, &out.rest);
    return out;
}

std::string ShellHelpText(const std::string& program, const std::string& gameFlags) {
    std::ostringstream out;
    out << "Usage: " << program << " [options]\n\nOptions:\n";
    // `gameFlags` goes in unchanged, so a non-empty text must end with a newline to keep --help on
    // its own line.
    out << CommandFlagsHelp(Flags()) << gameFlags;
    out << "  --help                    this text\n"
           "\nWithout a display, run with --headless (and --frames N, --screenshot FILE).\n"
           "\nScript (--script FILE): one command per line, '#' starts a comment.\n"
           "Frames count from 1; a command runs at the start of its frame, through the pointer path.\n"
           "Points are canvas units (720 x 1280, origin bottom-left, as in --dump-scene).\n"
           "  <frame> tap X Y                      press and release at a canvas point\n"
           "  <frame> drag X1 Y1 X2 Y2 [FRAMES]    press, move over FRAMES frames (default 10), release\n"
           "  <frame> tap-node PATH                tap the centre of the node at PATH (UIMain/UIGame)\n"
           "  <frame> drag-node PATH DX DY [FRAMES]  drag from the node's centre by DX, DY canvas units\n"
           "  <frame> back                         the back key\n"
           "  <frame> screenshot FILE              write a PNG of that frame\n"
           "  <frame> dump FILE                    write the scene tree as JSON\n"
           "Headless with a script and no --frames runs until the script is done.\n";
    return out.str();
}

// Works on the height first and derives the width from the aspect, so limiting either side keeps
// the shape. A 1080x1920 screen on a 1920x1080 display gets 1080 * 0.85 = 918 high and 918 *
// 0.5625 = 516.4 wide, so 516x918.
void ChooseWindowSize(const ShellSettings& s, int displayWidth, int displayHeight, int& width, int& height) {
    double aspect = static_cast<double>(s.screenWidth) / s.screenHeight;
    // A phone held up in front of the screen: most of the display's height, room for title and panel.
    double h = s.sizeGiven ? s.screenHeight : displayHeight * 0.85;
    // Only matters for --size, since 0.85 is already below 0.92. 720x1280 on a display 1080 high
    // shrinks to 993.6, which gives 559x994.
    if (displayHeight > 0) h = std::min(h, displayHeight * 0.92);
    // Reached when the display height is unknown (zero or less) and no --size was given.
    if (h <= 0) h = 960;
    double w = h * aspect;
    if (displayWidth > 0 && w > displayWidth * 0.95) {
        // The height follows the narrowed width: --size 3000x600 on a 1920x1080 display becomes
        // 1824x365.
        w = displayWidth * 0.95;
        h = w / aspect;
    }
    // Rounding a very thin shape could give 0, so each side is at least one pixel.
    width = std::max(1, static_cast<int>(std::lround(w)));
    height = std::max(1, static_cast<int>(std::lround(h)));
}

}  // namespace engine
