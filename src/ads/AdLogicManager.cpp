/*
 * Starts the ad configuration and then, after a short wait, the services built around it. Init
 * runs once and hands over to a routine on the services' scheduler; the destructor stops that
 * routine and restores the logging state.
 */
#include "ads/AdLogicManager.h"

#include "ads/AdConfig.h"
#include "ads/AdSdk.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "services/GameAnalytics.h"
#include "services/GameDog.h"
#include "services/NotificationManager.h"

namespace ads {

using engine::Log;

namespace {
constexpr engine::Micros kServicesDelay = 100'000;
}

AdLogicManager::~AdLogicManager() {
    if (engine::Loop::Exists()) engine::Loop::Current().ServiceRoutines().StopAll(*this);
    if (mInited) Log::SetEnabled(mLogWasEnabled);
}

void AdLogicManager::Init(engine::Node* canvas) {
    if (mInited) return;
    mInited = true;
    canvasGo = engine::Ref<engine::Node>(canvas);
    engine::Loop::Current().ServiceRoutines().Start(*this, OnInit());
}

engine::Routine AdLogicManager::OnInit() {
    // Diagnostics are for development; a player's run writes only errors.
    mLogWasEnabled = Log::Enabled();
    Log::SetEnabled(false);
    Log::Info("Init AdConfig");
    AdConfig::Instance().Init();
    // Waits for the services' clock to reach 0.1 seconds, not for AdConfig::ready(), so the calls
    // below may run before the remote values have been read.
    co_await engine::Wait::Until(
        [] { return engine::Loop::Current().ServiceRoutines().GameNow() >= kServicesDelay; });

    Log::Info("Go CheckDog");
    services::GameDog::Instance().CheckDog();
    Log::Info("Init Ads");
    AdSdk::Instance().Init(canvasGo.Get());
    Log::Info("Init GameAnalytics");
    services::GameAnalytics::Instance().Init();
    Log::Info("Init Notification");
    services::NotificationManager::Instance().Init();
}

}  // namespace ads
