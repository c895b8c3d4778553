/*
 * Keeps one stored record, a counter and a rated flag, loaded at construction and written back
 * after each change. IsShowRate advances the counter and decides by it; once Rate has set the
 * flag, IsShowRate returns false before it counts.
 */
#include "services/GameRate.h"

#include "ads/AdConfig.h"
#include "engine/core/Log.h"
#include "platform/Device.h"
#include "records/GameSaveData.h"
#include "services/GameDog.h"

namespace services {

using engine::Log;

GameRate::GameRate() {
    gameRateClass = records::GameSaveData::Instance().Load<GameRateClass>(kSaveKey).value_or(GameRateClass{});
}

bool GameRate::IsShowRate() {
    const ads::AdConfig& config = ads::AdConfig::Instance();
    if (!config.adIsOpen()) {
        Log::Info("AdSdk AdIsOpen = false");
        return false;
    }
    if (gameRateClass.isRated) {
        Log::Info("GameRate already rated!");
        return false;
    }
    if (GameDog::Instance().isDog()) return false;
    ++gameRateClass.askedRateTimes;
    Save();
    int interval = config.rateInterval();
    // With an interval of 3, the 3rd, 6th and 9th counted calls return true. Testing interval > 0
    // first also keeps the modulo from dividing by zero.
    bool show = interval > 0 && gameRateClass.askedRateTimes % interval == 0;
    Log::Infof("GameRate IsShowRate show = ", show ? "True" : "False",
               ", saveData.askedRateTime = ", gameRateClass.askedRateTimes, ", rate_interval: ", interval);
    return show;
}

void GameRate::Rate(int star) {
    if (star >= 5) {
        platform::AndroidServices& android = platform::Device::Current().Android();
        android.OpenURL("market://details?id=" + android.PackageName());
    }
    Log::Infof("RateController Rate star = ", star);
    gameRateClass.isRated = true;
    Save();
}

void GameRate::Save() {
    records::GameSaveData::Instance().Save(kSaveKey, gameRateClass);
}

}  // namespace services
