#pragma once
// The one door through which screens ask for ads. It owns the wish for a banner and the gates an
// ad passes; the providers it will choose among, and the remote configuration whose switches it
// reads, come with the ad layer. Until then the master switch reads off (its remote default) and
// every request ends as it does with ads switched off.
#include "engine/core/Callback.h"
#include "engine/core/Singleton.h"

namespace engine {
class Node;
}

namespace ads {

class AdSdk : public engine::Singleton<AdSdk> {
  public:
    static constexpr const char* MESSAGE_AD_BANNER_SHOW = "MESSAGE_AD_BANNER_SHOW";
    static constexpr const char* MESSAGE_AD_BANNER_CLOSE = "MESSAGE_AD_BANNER_CLOSE";

    // From the services start-up, with the canvas the providers draw under. A second call only
    // hands the new canvas on.
    void Init(engine::Node* go);
    // The app wants a banner (loading complete, the cross-promotion closed).
    void ShowBanner();
    void HideBanner();
    // A new game from the menu, the calendar or the win dialog: maybe an interstitial, every
    // `times`-th play by the remote interval.
    void ShowSmartInterstitial(int times);
    // The quit dialog's exit: on Android the app moves to the back and keeps running.
    void SentToBack();
    // Going to the background hides the banner (the wish stays); coming back shows it again.
    void OnApplicationPause(bool pauseStatus);

    bool IsAdInited() const { return isAdInited; }
    bool WantsBanner() const { return showBanner; }
    engine::Node* CanvasGo() const { return canvasGo; }

  private:
    // The remote master switch; off until the configuration has been read.
    bool AdIsOpen() const;
    void DoShowBanner();
    void DoHideBanner();

    engine::Node* canvasGo = nullptr;
    bool isAdInited = false;
    bool showBanner = false;
};

}  // namespace ads
