#pragma once
// The second simulated ad network. Once initialised with the application key it prepares its
// placements by itself (those the profile lists at once, any other the first time it is asked
// about); a placement that fails to fill is tried again after the profile's "retry" seconds, and
// one that was shown prepares anew. Results arrive on the main thread from the frame loop.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Singleton.h"

namespace platform::uads {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

enum class BannerPosition { TopCenter, BottomCenter };

class Advertisement : public engine::Singleton<Advertisement> {
  public:
    Advertisement();
    ~Advertisement();

    // The profile's "supported" (false: a platform the network does not serve).
    bool IsSupported() const;
    bool IsInitialized() const { return mInitialized; }
    void Initialize(const std::string& appKey, bool testMode);
    bool IsReady(const std::string& placementId);
    // An interstitial; nothing comes back.
    void Show(const std::string& placementId);
    // A rewarded video with its countdown: Finished when watched to the end and closed, Skipped
    // when closed early, Failed when it cannot play (not ready, or the profile's show script).
    void Show(const std::string& placementId, ShowOptions options);

    void BannerSetPosition(BannerPosition position) { mBannerTop = position == BannerPosition::TopCenter; }
    void BannerShow(const std::string& placementId);
    // Keeps the banner for a later show unless `destroy`.
    void BannerHide(bool destroy = false);

    const std::string& AppKey() const { return mAppKey; }

  private:
    struct Placement {
        bool ready = false;
        bool preparing = false;
    };
    void Prepare(const std::string& placementId);
    void ShowFullScreen(const std::string& placementId, bool rewarded,
                        std::function<void(ShowResult)> result);

    bool mInitialized = false;
    std::string mAppKey;
    std::map<std::string, Placement> mPlacements;
    int mBanner = 0;
    bool mBannerTop = false;
};

}  // namespace platform::uads
