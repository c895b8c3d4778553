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
        {"--deal", "N", "start classic deal N (1 to the number of deals) as a new game",
         [](GameFlags& f, const std::string& text) {
             const bool digits = !text.empty() && text.size() <= 9 &&
                                 text.find_first_not_of("0123456789") == std::string::npos;
             if (!digits || std::stoi(text) < 1)
                 return "wants a deal number (1 or more), not '" + text + "'";
             f.deal = std::stoi(text);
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

std::string DealFlagError(int deal, int tableSize) {
    if (deal >= 1 && deal <= tableSize) return "";
    return "--deal " + std::to_string(deal) + ": there are deals 1 to " + std::to_string(tableSize);
}

std::string GameFlagsHelpText() {
    return engine::CommandFlagsHelp(Flags());
}

}  // namespace app
