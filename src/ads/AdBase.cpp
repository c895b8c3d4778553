/*
 * Gives every provider its start-up, delayed calls and event reporting. Init copies the switches,
 * reads priorities and ids under the provider's key, and ends in OnInit, which requests the
 * formats that are allowed. Delays run as routines on the services' scheduler.
 */
#include "ads/AdBase.h"

#include <algorithm>

#include "ads/AdConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"

namespace ads {

using engine::Log;

// AdConfig has to hold its remote values by now, since the switches are copied once and empty
// options leave every priority at 0. The callback is stored before OnInit because the requests
// made there report through it.
void AdBase::Init(engine::Node* go, bool gdprState, engine::Callback<AdBase*, AdEvent> callback) {
    const AdConfig& config = AdConfig::Instance();
    showBanner = config.showBanner();
    showInterstitial = config.showInterstitial();
    showRewardedVideo = config.showRewardedVideo();
    bannerPosition = config.bannerPosition();
    gdprAgreeState = gdprState;
    eventCallback = std::move(callback);
    goParent = go;
    GetPriority();
    GetAdIds();
    OnInit();
}

void AdBase::GetPriority() {
    AdConfig& config = AdConfig::Instance();
    std::string key = ToString();
    // For the key "admob2" the banner priority is the option "admob2_b" of "banner_opts". A
    // missing one gives 0, and OnInit then does not request that format.
    priorityBanner = AdConfig::GetOptAsInt(config.GetOpts("banner_opts"), key + "_b", 0);
    priorityInterstitial = AdConfig::GetOptAsInt(config.GetOpts("interstitial_opts"), key + "_i", 0);
    priorityVideo = AdConfig::GetOptAsInt(config.GetOpts("video_opts"), key + "_v", 0);
    Log::Infof("AdSdk GetPriority ", key, " priorityBanner = ", priorityBanner,
               ", priorityInterstitial = ", priorityInterstitial, ", priorityVideo = ", priorityVideo);
}

void AdBase::GetAdIds() {
    std::string key = ToString();
    AdOptions opts = AdConfig::Instance().GetOpts(key + "_ids");
    if (opts.Empty()) {
        Log::Infof("AdSdk ", key, ", get ad ids failed.");
        return;
    }
    idBanner = AdConfig::GetOptAsString(opts, key + "_b", "");
    idInterstitial = AdConfig::GetOptAsString(opts, key + "_i", "");
    idVideo = AdConfig::GetOptAsString(opts, key + "_v", "");
    appKey = AdConfig::GetOptAsString(opts, "app_key", "");
}

void AdBase::OnInit() {
    Log::Infof("AdSdk Init ", ToString(), ", appKey: ", appKey, ", idBanner: ", idBanner,
               ", priorityBanner = ", priorityBanner, ", idInterstitial: ", idInterstitial,
               ", priorityInterstitial = ", priorityInterstitial, ", idVideo: ", idVideo,
               ", priorityVideo = ", priorityVideo);
    if (showBanner && priorityBanner > 0) RequestBanner();
    if (showInterstitial && priorityInterstitial > 0) RequestInterstitial();
    if (showRewardedVideo && priorityVideo > 0) RequestVideo();
}

// The current delay is used first and doubled afterwards: with the defaults the waits are 10, 20,
// 40, 60, 60 seconds, as 80 is cut to the cap.
void AdBase::DelayRequest(float& delayInterval, engine::Callback<> callback) {
    DelayToDo(delayInterval, std::move(callback));
    delayInterval = std::min(delayInterval * 2, maxRequestInterval);
}

void AdBase::DelayToDo(double delayTime, engine::Callback<> callback) {
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine's frame
    // and survive the wait, while captures would die with the lambda object when this method
    // returns.
    auto wait = [](double delayTime, engine::Callback<> callback) -> engine::Routine {
        co_await engine::Wait::Seconds(delayTime);
        callback();
    };
    engine::Loop::Instance().ServiceRoutines().Start(mOwner, wait(delayTime, std::move(callback)));
}

double AdBase::Now() {
    return engine::ToSeconds(engine::Loop::Instance().ServiceMicros());
}

void AdBase::SafeCallback(AdEvent adEvent) {
    eventCallback(this, adEvent);
}

void AdBase::DebugLog(const std::string& text) const {
    if (debugLog) Log::Infof("[AdBase ", ToString(), "] ", text);
}

}  // namespace ads
