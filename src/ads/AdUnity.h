#pragma once
// The provider of the second ad network ("uads2"). Its SDK prepares placements by itself once
// initialised with the application key; the provider only asks which placements are ready, shows
// them (the last listed ready one first), and turns a rewarded video's result into an event.
#include <string>
#include <vector>

#include "ads/AdBase.h"
#include "platform/ads/UadsSdk.h"

namespace ads {

class AdUnity : public AdBase {
  public:
    ~AdUnity() override;

    std::string ToString() const override { return "uads2"; }
    void OnInit() override;
    bool IsBannerLoaded() override;
    bool IsInterstitialLoaded() override;
    bool IsVideoLoaded() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;

  private:
    void HandleShowResult(platform::uads::ShowResult result);
    // The last placement of the list the network reports ready; null when none is.
    const std::string* LastReady(const std::vector<std::string>& ids);
    static bool AnyReady(const std::vector<std::string>& ids);

    std::vector<std::string> mBannerIds;
    std::vector<std::string> mInterstitialIds;
    std::vector<std::string> mVideoIds;
    // Results of videos shown by this provider may come after it is gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace ads
