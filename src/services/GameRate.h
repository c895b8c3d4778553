#pragma once
// The rating prompt's logic and its stored record: after every few counted wins the player is
// asked for one to five stars; any answer, dismissing included, ends the asking for good, and
// five stars open the app's store page. The rating state also opens the gate that holds banners
// and interstitials back until the player has rated.
#include "engine/core/Singleton.h"
#include "platform/Json.h"

namespace services {

class GameRateClass {
  public:
    int askedRateTimes = 0;
    bool isRated = false;
};

KLONDIKE_JSON_RECORD(GameRateClass, askedRateTimes, isRated)

class GameRate : public engine::Singleton<GameRate> {
  public:
    static constexpr const char* kSaveKey = "GameRateClass";

    GameRate();

    bool rated() const { return gameRateClass.isRated; }
    // Asked each time the win dialog opens: counts the win while asking is possible and answers
    // whether the prompt comes now.
    bool IsShowRate();
    // An answer of 0 (dismissed) to 5 stars.
    void Rate(int star);
    static bool IsRatePass(int star) { return star > 4; }

    const GameRateClass& Record() const { return gameRateClass; }

  private:
    void Save();

    GameRateClass gameRateClass;
};

}  // namespace services
