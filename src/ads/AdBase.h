#pragma once
// The common base of the ad providers, one per ad network the remote configuration switches on.
// It takes its switches, priorities and unit ids from the configuration, requests the formats it
// may serve, retries failed requests with a doubling delay, and reports what happens to the
// dispatcher as AdEvent values; the dispatcher decides what is shown.
#include <string>

#include "ads/LocalConfig.h"
#include "engine/core/Callback.h"
#include "engine/core/Owner.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace ads {

class AdBase {
  public:
    enum class AdEvent {
        banner_loaded = 0,
        banner_failed = 1,
        interstitial_loaded = 2,
        interstitial_failed = 3,
        interstitial_opened = 4,
        interstitial_closed = 5,
        rewardedvideo_loaded = 6,
        rewardedvideo_failed = 7,
        rewardedvideo_opened = 8,
        rewardedvideo_finished = 9,
        rewardedvideo_closed = 10,
    };

    AdBase() = default;
    virtual ~AdBase() = default;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    // The provider key: it names the provider's options in the remote configuration.
    virtual std::string ToString() const { return "adbase"; }
    virtual void ChangeParent(engine::Node* go) { goParent = go; }
    virtual void Init(engine::Node* go, bool gdprState, engine::Callback<AdBase*, AdEvent> callback);
    virtual void OnInit();
    // Runs `callback` once after `delayInterval` seconds, then doubles the caller's delay up to the cap.
    virtual void DelayRequest(float& delayInterval, engine::Callback<> callback);
    virtual void RequestBanner() {}
    virtual void RequestInterstitial() {}
    virtual void RequestVideo() {}
    virtual void AddTestDevice(const std::string&) {}
    virtual void SplashScreen() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void ShowInterstitial() {}
    virtual void ShowRewardedVideo() {}
    virtual bool IsBannerLoaded() { return false; }
    virtual bool IsInterstitialLoaded() { return false; }
    virtual bool IsVideoLoaded() { return false; }
    virtual void OnPause(bool) {}
    virtual void SetSound(bool) {}

    engine::Callback<AdBase*, AdEvent> eventCallback;
    int priorityBanner = 0;
    int priorityInterstitial = 0;
    int priorityVideo = 0;

  protected:
    void SafeCallback(AdEvent adEvent);
    void DebugLog(const std::string& text) const;
    void GetPriority();
    void GetAdIds();
    // Runs `callback` once after `delayTime` seconds on the services' scheduler, unless this provider is
    // gone.
    void DelayToDo(double delayTime, engine::Callback<> callback);
    // Seconds on the services' clock, for the "request sec" log lines.
    static double Now();

    bool showBanner = false;
    bool showInterstitial = false;
    bool showRewardedVideo = false;
    AdBannerPosition bannerPosition = AdBannerPosition::Bottom;
    engine::Ref<engine::Node> goParent;
    std::string appKey;
    std::string idBanner;
    std::string idInterstitial;
    std::string idVideo;
    float minRequestInterval = 10;
    float maxRequestInterval = 60;
    int maxRequestTimes = 10;
    bool gdprAgreeState = true;
    bool debugLog = false;

  private:
    engine::Owner mOwner;
};

}  // namespace ads
