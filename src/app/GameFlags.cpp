/*
 * Turns the game's command-line words into a GameFlags through one table, whose rows pair a flag
 * with the step that checks and stores its value. The parser and the help text read the same
 * table, so they cannot drift apart. Checks that need the level data, such as the highest deal
 * number, are left to DealFlagError, since the table size is not known while parsing.
 */
#include "app/GameFlags.h"

#include <fstream>
#include <sstream>

#include "engine/shell/CommandFlags.h"
#include "platform/RemoteSettings.h"

namespace app {
namespace {

using Flag = engine::CommandFlag<GameFlags>;

const std::vector<Flag>& Flags() {
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid.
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
             // Nine digits at most keep std::stoi within a 32-bit int: 999999999 fits, while ten
             // digits could overflow and throw. Signs and spaces fail the digit test; "0" passes
             // it and is turned down by the < 1 check.
             const bool digits = !text.empty() && text.size() <= 9 &&
                                 text.find_first_not_of("0123456789") == std::string::npos;
             if (!digits || std::stoi(text) < 1) return "wants a deal number (1 or more), not '" + text + "'";
             f.deal = std::stoi(text);
             return std::string();
         }},
        {"--remote-config", "FILE", "remote settings for this run (JSON object of key -> text), not cached",
         [](GameFlags& f, const std::string& path) -> std::string {
             std::ifstream in(path, std::ios::binary);
             if (!in) return "cannot read '" + path + "'";
             std::stringstream text;
             text << in.rdbuf();
             std::string error;
             // Parsed here only to reject a malformed file at the command line: the values are
             // dropped and just the path is stored.
             if (!platform::RemoteSettings::ParseValues(text.str(), error)) return "'" + path + "': " + error;
             f.remoteConfigFile = path;
             return "";
         }},
        {"--remote-config-url", "URL", "fetch the remote settings (same JSON) and cache them for later runs",
         [](GameFlags& f, const std::string& url) -> std::string {
             if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
                 return "not an http(s) URL: '" + url + "'";
             f.remoteConfigUrl = url;
             return "";
         }},
        {"--ready-file", "FILE", "create FILE when the first dealt table takes taps (start-up timing)",
         [](GameFlags& f, const std::string& path) -> std::string {
             if (path.empty()) return "empty file name";
             f.readyFile = path;
             return "";
         }},
        {"--list-notifications", nullptr, "print the scheduled local notifications (JSON) and exit",
         [](GameFlags& f, const std::string&) -> std::string {
             f.listNotifications = true;
             return "";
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
    // With 100 deals, 1 and 100 pass while 0 and 101 get the error line; a table size of 0 refuses
    // every number.
    if (deal >= 1 && deal <= tableSize) return "";
    return "--deal " + std::to_string(deal) + ": there are deals 1 to " + std::to_string(tableSize);
}

std::string GameFlagsHelpText() {
    return engine::CommandFlagsHelp(Flags());
}

}  // namespace app
