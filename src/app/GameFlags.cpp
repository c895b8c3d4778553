#include "app/GameFlags.h"

#include "engine/shell/CommandFlags.h"

namespace app {
namespace {

using Flag = engine::CommandFlag<GameFlags>;

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--ad-sim", "FILE", "simulated ad networks' profile (JSON: fill rate, latency, failures, scripts)",
         [](GameFlags& f, const std::string& path) {
             std::string error;
             f.adSim = platform::AdSimProfile::Load(path, error);
             return f.adSim ? std::string() : error;
         }},
        {"--show-fps", nullptr, "draw the frames per second over the game",
         [](GameFlags& f, const std::string&) {
             f.showFps = true;
             return std::string();
         }},
    };
    return flags;
}

}  // namespace

ParsedGameArgs ParseGameArgs(const std::vector<std::string>& args) {
    ParsedGameArgs out;
    out.error = engine::ParseCommandFlags(args, Flags(), out.flags, out.help, nullptr);
    return out;
}

std::string GameFlagsHelpText() {
    return engine::CommandFlagsHelp(Flags());
}

}  // namespace app
