#pragma once
// Game-wide constants shared by the screens.

namespace app {

class ManagerConfig {
  public:
    static constexpr int RANK = 13;
    static constexpr int SUIT = 4;
    // The kind of deal being played: a classic one, or the deal of a daily challenge.
    enum class GameMode { normal = 0, daily = 1 };
};

}  // namespace app
