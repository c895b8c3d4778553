#pragma once
// Everything the remote configuration decides about ads, rating, classification, cross-promotion
// and notifications. Defaults hold until the remote service first holds values; then every member
// is read once from it (a missing option gives 0, false or empty text, not the default) and
// `ready` turns true for the rest of the run. Switches are on only at exactly 1.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdOptions.h"
#include "ads/LocalConfig.h"
#include "ads/RemoteConfig.h"
#include "engine/core/Owner.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace ads {

class AdConfig : public engine::Singleton<AdConfig>, public engine::Owner {
  public:
    AdConfig();
    ~AdConfig() override;

    // Defaults, then the reading routine on the services' scheduler. Called once, by the start-up.
    void Init();
    // Tests put their own source here before Init; Init otherwise makes a UnityRemoteConfig.
    void SetRemoteConfig(std::unique_ptr<RemoteConfig> source) { remoteConfig = std::move(source); }

    // The option list of a top-level key; empty while the source holds no values.
    AdOptions GetOpts(const std::string& key);
    static std::string GetOptAsString(const AdOptions& opts, const std::string& key,
                                      const std::string& defaultVal);
    static int GetOptAsInt(const AdOptions& opts, const std::string& key, int defaultVal);
    static AdOptions ParserParams2Dict(const std::string& paramStr) { return AdOptions::Parse(paramStr); }
    // Every item that splits at "=" into exactly two parts, duplicates kept, in text order.
    static std::vector<std::pair<std::string, std::string>> ParserParams(const std::string& paramStr);

    std::vector<std::string> providers;

    bool adIsOpen() const { return mAdIsOpen; }
    bool recommendIsOpen() const { return mRecommendIsOpen; }
    bool adAfterRate() const { return mAdAfterRate; }
    int rateInterval() const { return mRateInterval; }
    bool forceRedirect() const { return mForceRedirect; }
    const std::string& redirectUrl() const { return mRedirectUrl; }
    bool checkDog() const { return mCheckDog; }
    const std::string& checkDogKey() const { return mCheckDogKey; }
    const std::string& checkDogUrl() const { return mCheckDogUrl; }
    int adResume() const { return mAdResume; }
    bool showBanner() const { return mShowBanner; }
    bool showInterstitial() const { return mShowInterstitial; }
    bool showRewardedVideo() const { return mShowRewardedVideo; }
    int showInterstitialInterval() const { return mShowInterstitialInterval; }
    const std::vector<int>& notificationTimeSpan() const { return mNotificationTimeSpan; }
    bool ready() const { return mReady; }
    AdBannerPosition bannerPosition() const { return mBannerPosition; }
    const std::string& email() const { return mEmail; }

    // Hours of a notification time span: the parts that parse as integers; 24, 72, 120 when empty.
    static std::vector<int> ParseTimeSpan(const std::string& timeSpan);

  private:
    void SetDefaultValue();
    engine::Routine OnInit();
    static bool Switch(const AdOptions& opts, const std::string& key) {
        return GetOptAsInt(opts, key, 0) == 1;
    }

    bool mAdIsOpen = false;
    bool mRecommendIsOpen = false;
    bool mAdAfterRate = false;
    int mRateInterval = 0;
    bool mForceRedirect = false;
    std::string mRedirectUrl;
    bool mCheckDog = false;
    std::string mCheckDogKey;
    std::string mCheckDogUrl;
    int mAdResume = 0;
    bool mShowBanner = false;
    bool mShowInterstitial = false;
    bool mShowRewardedVideo = false;
    int mShowInterstitialInterval = 0;
    std::vector<int> mNotificationTimeSpan;
    bool isInit = false;
    bool mReady = false;
    AdBannerPosition mBannerPosition = AdBannerPosition::Top;
    std::string mEmail;
    std::unique_ptr<RemoteConfig> remoteConfig;
};

}  // namespace ads
