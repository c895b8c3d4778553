#pragma once
// The first simulated ad network: request builder, banner views, interstitials and the one shared
// rewarded video. Loads answer after the profile's latency with exactly one loaded or failed
// event; every event arrives on the main thread from the frame loop (AdSimulator). An object that
// is destroyed (or whose last owner lets go) sends nothing more.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace platform::admob {

class AdRequest {
  public:
    class Builder;
    const std::map<std::string, std::string>& Extras() const { return mExtras; }
    const std::vector<std::string>& TestDevices() const { return mTestDevices; }

  private:
    std::map<std::string, std::string> mExtras;
    std::vector<std::string> mTestDevices;
};

class AdRequest::Builder {
  public:
    Builder& AddExtra(const std::string& name, const std::string& value);
    Builder& AddTestDevice(const std::string& deviceId);
    AdRequest Build() const { return mRequest; }

  private:
    AdRequest mRequest;
};

enum class AdSize { Banner };  // the standard 320 x 50 banner
enum class AdPosition { Top, Bottom };

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    static std::shared_ptr<BannerView> Create(const std::string& unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // A loaded view is on screen until hidden; the network refreshes it every "banner_refresh"
    // seconds of the profile, each refresh answering with a loaded or failed event again.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& UnitId() const { return mUnitId; }
    bool IsOnScreen() const;

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;

  private:
    BannerView(std::string unitId, AdPosition position);
    void Answer(unsigned generation);
    void Sync();

    std::string mUnitId;
    int mBanner = 0;
    bool mLoaded = false;
    bool mShown = true;
    bool mDestroyed = false;
    unsigned mGeneration = 0;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
  public:
    static std::shared_ptr<InterstitialAd> Create(const std::string& unitId);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return mLoaded && !mDestroyed; }
    // Puts the loaded ad on screen (opening event); the player's close gives the closed event.
    // A shown ad is used up: the next show needs a new load.
    void Show();
    void Destroy() { mDestroyed = true; }

    const std::string& UnitId() const { return mUnitId; }

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

  private:
    explicit InterstitialAd(std::string unitId) : mUnitId(std::move(unitId)) {}

    std::string mUnitId;
    bool mLoaded = false;
    bool mDestroyed = false;
};

// One per run of the app, like the network's own shared object.
class RewardedVideoAd : public engine::Singleton<RewardedVideoAd> {
  public:
    RewardedVideoAd();

    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return mLoaded; }
    // Plays the loaded video with its countdown: opening event, rewarded event when it has been
    // watched to the end, closed event when the player closes it (early or not).
    void Show();

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdRewarded;
    std::function<void()> OnAdClosed;

  private:
    std::string mUnitId;
    bool mLoaded = false;
};

}  // namespace platform::admob
