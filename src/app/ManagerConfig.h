#pragma once
// Game-wide constants shared by the screens.

namespace app {

class ManagerConfig {
  public:
    // The kind of deal being played: a classic one, or the deal of a daily challenge.
    enum class GameMode { normal = 0, daily = 1 };
};

}  // namespace app
