#pragma once
// Draws the simulated networks' test ads over the game, above every screen: a labelled strip for
// each banner on screen, and the full-screen ad (an interstitial, or a rewarded video with its
// countdown) with its close button. Each is plainly marked as a test ad. The full-screen ad takes
// every tap, so nothing beneath it can be reached while it is up.
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace platform {

class AdSimulator;

class TestAdOverlay {
  public:
    ~TestAdOverlay();
    // Builds, updates or removes the drawn ads to match what the simulator has on screen.
    void Sync(AdSimulator& sim);

    static constexpr float BANNER_HEIGHT = 100;  // 50 density-independent pixels on a phone canvas

  private:
    void Ensure();
    void BuildFullScreen(AdSimulator& sim);

    engine::Ref<engine::Node> mRoot;
    engine::Ref<engine::Node> mBanners;
    engine::Ref<engine::Node> mFullScreen;
    engine::Ref<engine::Text> mCountdown;
    std::string mBannerKey;
    std::string mFullScreenKey;
    int mShownSeconds = -1;
};

}  // namespace platform
