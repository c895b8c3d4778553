#pragma once
// The provider of the first ad network ("admob2"). Several unit ids per format: every banner and
// interstitial unit loads in parallel, one second apart, each retried with the doubling delay;
// the rewarded-video ids are a fallback chain tried from the last towards the first, the first
// never given up.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdBase.h"
#include "platform/ads/AdmobSdk.h"

namespace ads {

class AdAdmob : public AdBase {
  public:
    struct BannerData {
        BannerData(std::string id, float requestInterval)
            : bannerId(std::move(id)), bannerRequestInterval(requestInterval) {}
        std::string bannerId;
        std::shared_ptr<platform::admob::BannerView> bannerView;
        bool bannerLoaded = false;
        float bannerRequestInterval;
        int bannerRequestTimes = 0;
        double requestStart = 0;
    };
    struct InterstitialData {
        InterstitialData(std::string id, float requestInterval)
            : interstitialId(std::move(id)), interstitialRequestInterval(requestInterval) {}
        std::string interstitialId;
        std::shared_ptr<platform::admob::InterstitialAd> interstitialAd;
        float interstitialRequestInterval;
        int interstitialRequestTimes = 0;
        double requestStart = 0;
    };

    ~AdAdmob() override;

    std::string ToString() const override { return "admob2"; }
    void OnInit() override;
    void RequestBanner() override;
    void RequestInterstitial() override;
    void RequestVideo() override;
    bool IsBannerLoaded() override;
    bool IsInterstitialLoaded() override;
    bool IsVideoLoaded() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void AddTestDevice(const std::string& deviceId) override { testDeviceId = deviceId; }

    // What tests read of the units.
    const std::vector<BannerData>& BannerDatas() const { return mBannerDatas; }
    const std::vector<InterstitialData>& InterstitialDatas() const { return mInterstitialDatas; }
    const std::vector<std::string>& RewardedIds() const { return mRewardedIds; }

  private:
    platform::admob::AdRequest CreateAdRequest() const;
    void LoadBanner(size_t index);
    void LoadInterstitial(size_t index);
    void LoadVideo();

    std::vector<BannerData> mBannerDatas;
    std::vector<InterstitialData> mInterstitialDatas;
    BannerData* mTargetBannerData = nullptr;
    platform::admob::RewardedVideoAd* mRewardedAd = nullptr;
    std::vector<std::string> mRewardedIds;
    bool mRewardedEarned = false;
    float mRewardedRequestInterval = 10;
    int mRewardedRequestTimes = 0;
    double mRewardedRequestStart = 0;
    std::string testDeviceId;
};

}  // namespace ads
