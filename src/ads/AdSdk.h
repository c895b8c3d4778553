#pragma once
// The one door through which screens ask for ads. Once the remote configuration is ready it
// creates the configured providers (one a frame), hears their events a frame after they come, and
// for each request picks, among the providers that have the format loaded, the one of highest
// priority (ties to the one listed first). Every show passes the gates: the master switch, the
// format's switch, the wait for a rating where the configuration asks for it, and the user
// classification. It also does the forced store redirect and sends the app to the back.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdBase.h"
#include "engine/core/Callback.h"
#include "engine/core/Owner.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
}

namespace ads {

class AdSdk : public engine::Singleton<AdSdk> {
  public:
    static constexpr const char* MESSAGE_AD_BANNER_SHOW = "MESSAGE_AD_BANNER_SHOW";
    static constexpr const char* MESSAGE_AD_BANNER_CLOSE = "MESSAGE_AD_BANNER_CLOSE";

    AdSdk();

    // From the services start-up, with the canvas the providers draw under. A second call only
    // hands the new canvas on.
    void Init(engine::Node* go);
    // The app wants a banner (loading complete, the cross-promotion closed).
    void ShowBanner();
    void HideBanner();
    // A new game from the menu, the calendar or the win dialog: maybe an interstitial, every
    // `times`-th play by the remote interval.
    void ShowSmartInterstitial(int times);
    void ShowInterstitial();
    // `videoFinishCallback` runs once, a frame after a provider reports the reward earned.
    void ShowRewardedVideo(engine::Callback<> videoFinishCallback);
    // Whether the offer can start a video: the same gates as showing one, and a loaded video.
    bool IsVideoReady();
    // The quit dialog's exit: on Android the app moves to the back and keeps running.
    void SentToBack();
    void DebugFunction();
    // Going to the background hides the banner (the wish stays); coming back shows it again.
    void OnApplicationPause(bool pauseStatus);

    bool IsAdInited() const { return isAdInited; }
    bool WantsBanner() const { return showBanner; }
    engine::Node* CanvasGo() const { return canvasGo.Get(); }
    const std::vector<std::unique_ptr<AdBase>>& AdList() const { return adList; }
    AdBase* CurrentBanner() const { return currentBanner; }

  private:
    enum class Format { Banner, Interstitial, Video };

    engine::Routine DelayInitAdConf();
    engine::Routine DoInitAds();
    void OnAdEvent(AdBase* ad, AdBase::AdEvent adEvent);
    void FireEvent(AdBase* ad, AdBase::AdEvent adEvent);
    void DoShowBanner();
    void DoHideBanner();
    void DelayShowInterstitial(AdBase* ad);
    void ForceRedirect();
    // Banners and interstitials wait for a rating where asked; no format reaches a classified install.
    bool AdsBlocked() const;
    bool AdIsOpen() const;
    AdBase* Choose(Format format);
    void Later(engine::Callback<> step);

    std::vector<std::unique_ptr<AdBase>> adList;
    AdBase* currentBanner = nullptr;
    engine::Ref<engine::Node> canvasGo;
    bool isAdInited = false;
    bool showBanner = false;
    engine::Callback<> rewardedVideoFinishCallback;
    engine::Owner mOwner;
};

}  // namespace ads
