#pragma once
// What the ad providers and the rating prompt read of the remote configuration and the user
// classification: the switches, the banner position and the option lists by top-level key.
#include <map>
#include <string>
#include <vector>

#include "ads/LocalConfig.h"
#include "engine/core/Singleton.h"

namespace ads {

using AdOpts = std::map<std::string, std::string>;

class AdProviderConfig : public engine::Singleton<AdProviderConfig> {
  public:
    bool ready = false;
    std::vector<std::string> providers;
    bool adIsOpen = false;
    bool recommendIsOpen = false;
    bool adAfterRate = false;
    bool forceRedirect = false;
    std::string redirectUrl;
    int showInterstitialInterval = 3;
    bool showBanner = false;
    bool showInterstitial = false;
    bool showRewardedVideo = false;
    int rateInterval = 3;
    bool isDog = true;
    AdBannerPosition bannerPosition = AdBannerPosition::Top;
    std::map<std::string, AdOpts> values;

    AdOpts GetOpts(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? AdOpts{} : it->second;
    }
    static std::string GetOptAsString(const AdOpts& opts, const std::string& key,
                                      const std::string& defaultVal) {
        auto it = opts.find(key);
        return it == opts.end() ? defaultVal : it->second;
    }
    static int GetOptAsInt(const AdOpts& opts, const std::string& key, int defaultVal);
};

}  // namespace ads
