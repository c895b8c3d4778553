#pragma once
// The game's own command-line flags. The engine's shell reads its flags (device, window, frames,
// scripts) and hands every other word here; a word neither knows is an error.
//
// To add a flag: a member in GameFlags for its value, and a row in the table in GameFlags.cpp
// (name, value placeholder or nullptr for a switch, one help line, and the step that checks the
// value and stores it, returning an error text or ""). `klondike --help` lists it from the table.
// Game code reads the values through GameOptions::Instance().flags once main has set them; tests
// set them the same way.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "platform/ads/AdSimProfile.h"

namespace app {

struct GameFlags {
    // --ad-sim FILE: how the simulated ad networks behave; none: every load fills after a second.
    std::optional<platform::AdSimProfile> adSim;
    // --show-fps: the frame-rate display drawn over the game.
    bool showFps = false;
    // --deal N: start classic deal N (counted from 1) as a new game; main checks it against the table.
    std::optional<int> deal;
    // --remote-config FILE: remote settings for this run only; --remote-config-url URL: fetched
    // and cached for later runs.
    std::string remoteConfigFile;
    std::string remoteConfigUrl;
    // --list-notifications: print the scheduled local notifications and exit.
    bool listNotifications = false;
    // --ready-file FILE: made when the first dealt table takes taps, so start-up can be timed
    // from outside (a player's run logs no info lines).
    std::string readyFile;
};

// A deal number outside 1..tableSize, as the error line says it; "" when it is in range.
std::string DealFlagError(int deal, int tableSize);

struct ParsedGameArgs {
    GameFlags flags;
    bool help = false;
    std::string error;  // non-empty: say it and exit non-zero
};

ParsedGameArgs ParseGameArgs(const std::vector<std::string>& args);
// The help lines of the game's flags, in the shell's format.
std::string GameFlagsHelpText();

// The flags of this run.
class GameOptions : public engine::Singleton<GameOptions> {
  public:
    GameFlags flags;
};

}  // namespace app
