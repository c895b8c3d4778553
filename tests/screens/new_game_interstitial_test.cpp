// The interstitial before a new game started from the progress screens: asked for on Android only,
// with the play counter, over the simulated network.
#include <filesystem>
#include <fstream>

#include "ads/AdSdk.h"
#include "platform/Json.h"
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
        platform::Json values = {
            {"ad_provider", "admob2=1"},         {"app_opts", "ad_is_open=1;check_dog=0"},
            {"ad_opts", "interstitial_on=1"},    {"interstitial_opts_extra", "interval=1"},
            {"interstitial_opts", "admob2_i=1"}, {"admob2_ids", "admob2_i=ai"},
        };
        std::string path = device().Settings().dataDir + "/remote-interstitial.json";
        std::filesystem::create_directories(device().Settings().dataDir);
        std::ofstream(path) << values.dump();
        device().MutableSettings().remoteConfigFile = path;
    }
};

TEST_F(NewGameInterstitial, TheMenusNewGameAsksForOneOnAndroidOnly) {
    for (bool android : {true, false}) {
        SCOPED_TRACE(android ? "android" : "desktop");
        Restart();
        device().Android().SetIsAndroid(android);
        ConfigureAds();
        ASSERT_NE(Boot(), nullptr);
        // The services start-up reads the remote values and the network loads its interstitial.
        ASSERT_TRUE(FramesUntil([] { return !ads::AdSdk::Instance().AdList().empty(); }));
        Frames(60);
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
