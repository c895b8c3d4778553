// The interstitial before a new game started from the progress screens: asked for on Android only,
// with the play counter, over the simulated network.
#include "ads/AdProviderConfig.h"
#include "ads/AdSdk.h"
#include "platform/ads/AdSimulator.h"
#include "screens/UIMenu.h"
#include "screens_fixture.h"

namespace screenstest {

class NewGameInterstitial : public ScreensTest {
  protected:
    // Every play is an interstitial turn, and the network has one ready.
    void ConfigureAds() {
        std::string error;
        auto profile = platform::AdSimProfile::Parse(R"({"admob": {"default": {"latency": 0.1}}})", error);
        ASSERT_TRUE(profile) << error;
        platform::AdSimulator::Instance().SetProfile(*profile);
        ads::AdProviderConfig& c = ads::AdProviderConfig::Instance();
        c.ready = c.adIsOpen = c.showInterstitial = true;
        c.isDog = false;
        c.showInterstitialInterval = 1;
        c.providers = {"admob2"};
        c.values["admob2_ids"] = {{"admob2_i", "ai"}};
        c.values["interstitial_opts"] = {{"admob2_i", "1"}};
    }
};

TEST_F(NewGameInterstitial, TheMenusNewGameAsksForOneOnAndroidOnly) {
    for (bool android : {true, false}) {
        SCOPED_TRACE(android ? "android" : "desktop");
        Restart();
        device().Android().SetIsAndroid(android);
        ConfigureAds();
        ASSERT_NE(Boot(), nullptr);
        ads::AdSdk::Instance().Init(control->canvas.Get());
        Frames(60);  // the network loads its interstitial
        auto& sim = platform::AdSimulator::Instance();
        ASSERT_FALSE(sim.IsShowingFullScreen());
        Tap(ui()->mBtnMenu);
        ASSERT_TRUE(Opened(control->uiMenu));
        TapIn(control->uiMenu.Get(), "Panel/BtnPlay");
        ASSERT_TRUE(Gone(control->uiMenu));
        Frames(30);
        EXPECT_EQ(sim.IsShowingFullScreen(), android);
        if (sim.IsShowingFullScreen()) sim.CloseFullScreen();
        EXPECT_TRUE(ui()->isPlayingGame);
    }
}

}  // namespace screenstest
