#include "app/GameFlags.h"

#include "engine/shell/CommandFlags.h"

namespace app {
namespace {

using Flag = engine::CommandFlag<GameFlags>;

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {};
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
