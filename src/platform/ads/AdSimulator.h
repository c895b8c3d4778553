#pragma once
// The engine of the two simulated ad networks: it decides each load from the profile, holds the
// banners and the one full-screen ad on screen, and delivers every network event on the main
// thread, from the frame loop's update step, never inside the call that caused it. Its clock is
// the loop's unscaled time, so tests step it frame by frame. One per run of the app.
//
// The network-facing calls the providers use are in AdmobSdk.h and UadsSdk.h; this is what they
// share, plus what tests and the test-ad overlay read.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Singleton.h"
#include "platform/ads/AdSimProfile.h"

namespace platform {

class TestAdOverlay;

enum class FullScreenKind { Interstitial, Rewarded };

// One request a network received, for tests and the log.
struct AdRequestRecord {
    AdNetworkKind network;
    std::string unit;
    std::map<std::string, std::string> extras;
    std::vector<std::string> testDevices;
    double at = 0;  // seconds on the network clock
};

struct TestBanner {
    int id = 0;
    AdNetworkKind network = AdNetworkKind::Admob;
    std::string unit;
    bool top = true;
    bool visible = false;
};

class AdSimulator : public engine::Singleton<AdSimulator> {
  public:
    AdSimulator();
    ~AdSimulator();

    void SetProfile(AdSimProfile profile);
    const AdSimProfile& Profile() const { return mProfile; }

    // Seconds on the networks' clock.
    double Now() const { return engine::ToSeconds(mNow); }
    // Runs `event` in the update step of the first frame at least `delay` seconds from now (a
    // delay of 0: the next update step).
    void After(double delay, std::function<void()> event);

    struct LoadOutcome {
        bool filled = false;
        std::string failure;
        double latency = 0;
    };
    // Decides the next load of a unit: its script first, then the fill rate.
    LoadOutcome NextLoad(AdNetworkKind network, const std::string& unit);
    // Whether the next show of a unit plays (its show script first, else it plays).
    bool NextShowPlays(AdNetworkKind network, const std::string& unit);
    void RecordRequest(AdRequestRecord record);
    const std::vector<AdRequestRecord>& Requests() const { return mRequests; }

    // --- banners ---
    int AddBanner(AdNetworkKind network, const std::string& unit, bool top);
    void SetBannerVisible(int id, bool visible);
    void SetBannerPlace(int id, const std::string& unit, bool top);
    void RemoveBanner(int id);
    std::vector<TestBanner> VisibleBanners() const;

    // --- the full-screen ad (one at a time) ---
    struct FullScreenCalls {
        std::function<void()> opened;
        std::function<void()> rewarded;            // rewarded videos, at the end of the countdown
        std::function<void(bool watched)> closed;  // watched: the countdown ran out before the close
    };
    // False (and nothing happens) while another full-screen ad is on screen.
    bool ShowFullScreen(FullScreenKind kind, AdNetworkKind network, const std::string& unit,
                        FullScreenCalls calls);
    bool IsShowingFullScreen() const { return mShowing != nullptr; }
    FullScreenKind ShowingKind() const;
    AdNetworkKind ShowingNetwork() const;
    const std::string& ShowingUnit() const;
    // Whole seconds left of a rewarded video's countdown (0 once it has run out).
    int SecondsLeft() const;
    // The player's close (its button or the back key): ends the ad on screen, early or not.
    void CloseFullScreen();

    // The frame loop's update step: runs due events, counts the video down, keeps the overlay in step.
    void Update();

  private:
    struct Pending {
        engine::Micros due;
        std::uint64_t seq;
        std::function<void()> event;
    };
    struct Showing {
        FullScreenKind kind;
        AdNetworkKind network;
        std::string unit;
        engine::Micros ends = 0;  // rewarded: when the countdown runs out
        bool rewarded = false;
        FullScreenCalls calls;
    };
    std::string Key(AdNetworkKind network, const std::string& unit) const;

    AdSimProfile mProfile;
    std::mt19937 mRandom;
    engine::Micros mNow = 0;
    std::uint64_t mSeq = 0;
    std::vector<Pending> mPending;
    std::map<std::string, size_t> mScriptAt;
    std::map<std::string, size_t> mShowScriptAt;
    std::vector<AdRequestRecord> mRequests;
    std::vector<TestBanner> mBanners;
    int mNextBanner = 1;
    std::unique_ptr<Showing> mShowing;
    std::unique_ptr<TestAdOverlay> mOverlay;
    int mHook = 0;
    int mBackHook = 0;
};

}  // namespace platform
