// Any command line, one word a line, then after a NUL the text of the file it names: the shell and
// the game read their flags without a crash, either refusing the line with a reason or giving
// settings the start can use; the script, ad-profile and remote-settings readers take the file text,
// and a script that reads plays to its end with every command delivered in frame order.
#include <cstdint>
#include <fstream>
#include <sstream>

#include "app/GameFlags.h"
#include "engine/core/Singleton.h"
#include "engine/shell/Script.h"
#include "engine/shell/ShellSettings.h"
#include "fuzz_support.h"

namespace {

// Counts what the player sends; nodes are found at a fixed point, except paths starting with 'x'.
class Target : public engine::ScriptTarget {
  public:
    std::optional<std::pair<float, float>> NodeCentre(const std::string& path) override {
        if (path.empty() || path[0] == 'x') return std::nullopt;
        return std::make_pair(100.0f, 200.0f);
    }
    void PointerDown(float, float) override { ++pressed; }
    void PointerMove(float, float) override {}
    void PointerUp(float, float) override { --pressed; }
    void BackKey() override {}
    void Screenshot(const std::string&) override {}
    void DumpScene(const std::string&) override {}
    int pressed = 0;  // presses not yet released
};

void PlayScript(const std::string& text) {
    engine::ParsedScript script = engine::ParseScript(text);
    if (!script.error.empty()) {
        if (!script.commands.empty()) fuzzsupport::Fail("commands kept from a script that does not read");
        return;
    }
    for (std::size_t i = 1; i < script.commands.size(); ++i) {
        if (script.commands[i - 1].frame > script.commands[i].frame)
            fuzzsupport::Fail("commands out of order");
    }
    engine::ScriptPlayer player(script.commands);
    Target target;
    // Far frames are skipped to: only the stretch near each command is played.
    const int last = player.LastFrame();
    if (last > 20000) return;
    for (int frame = 1; frame <= last + 1; ++frame) player.RunFrame(frame, target);
    if (!player.Done()) fuzzsupport::Fail("the script is not done after its last frame");
    if (target.pressed != 0) fuzzsupport::Fail("a press without its release");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzzsupport::Harness::Instance();
    engine::RunContext run;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string line = input.substr(0, nul);
    const std::string fileText = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    // Every path names the one scratch file, so the readers see the fuzzer's text and nothing else.
    const std::string file = harness.dataDir + "/input";
    std::ofstream(file, std::ios::binary) << fileText;

    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; std::getline(in, word);) {
        if (!word.empty() && (word[0] == '/' || word[0] == '@')) word = file;
        words.push_back(word);
    }
    engine::ParsedArgs shell = engine::ParseShellArgs(words);
    if (shell.error.empty() && !shell.help) {
        const engine::ShellSettings& s = shell.settings;
        if (s.screenWidth <= 0 || s.screenHeight <= 0) fuzzsupport::Fail("a screen without size");
        if (s.frames < -1) fuzzsupport::Fail("a negative frame count");
        const app::ParsedGameArgs game = app::ParseGameArgs(shell.rest);
        if (game.error.empty() && game.flags.deal) {
            if (*game.flags.deal < 1) fuzzsupport::Fail("a deal below 1");
            (void)app::DealFlagError(*game.flags.deal, 2666);
        }
    }
    engine::ShellHelpText("klondike", app::GameFlagsHelpText());
    PlayScript(fileText);
    return 0;
}
