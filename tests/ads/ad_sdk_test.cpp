// The ad dispatcher's entry points before any provider exists: one init, the banner wish across
// pauses, the quiet answer of a switched-off master switch, and sending the app to the back.
#include "ads/AdSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Node.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"

namespace {

class AdSdkTest : public ::testing::Test {
  protected:
    // The sink captures this and writes to a member, so the destructor has to take it off again;
    // otherwise a later log line would reach a destroyed vector.
    AdSdkTest() {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    ~AdSdkTest() override { engine::Log::SetSink(nullptr); }
    platform::Device MakeDevice(const char* platformName) {
        // Preferences live in memory, so no test finds values left by another. The platform name
        // is the only setting that differs between callers.
        platform::DeviceSettings s;
        s.memoryStore = true;
        s.platform = platformName;
        return platform::Device(s, std::make_unique<platform::MemoryPreferenceStore>());
    }
    std::vector<std::string> log;
};

TEST_F(AdSdkTest, ASecondInitOnlyHandsOnTheNewCanvas) {
    platform::Device device = MakeDevice("android");
    engine::RunContext run;
    engine::Node first("CanvasA"), second("CanvasB");
    auto& ads = ads::AdSdk::Instance();
    EXPECT_FALSE(ads.IsAdInited());
    ads.Init(&first);
    EXPECT_TRUE(ads.IsAdInited());
    EXPECT_TRUE(log.empty());
    // The second call replaces the canvas and logs one line. The first call logged nothing, so the
    // whole log can be compared with that single line.
    ads.Init(&second);
    EXPECT_EQ(ads.CanvasGo(), &second);
    EXPECT_EQ(log, std::vector<std::string>{"AdSdk Already init ads!"});
}

TEST_F(AdSdkTest, TheBannerWishOutlivesAPauseAndRequestsEndQuietlyWhileAdsAreOff) {
    platform::Device device = MakeDevice("android");
    engine::RunContext run;
    auto& ads = ads::AdSdk::Instance();
    ads.ShowBanner();
    EXPECT_TRUE(ads.WantsBanner());
    // Pausing keeps the wish and adds no log line. Resuming asks for the banner again, which
    // accounts for the second of the three lines counted at the end.
    ads.OnApplicationPause(true);
    EXPECT_TRUE(ads.WantsBanner());
    ads.OnApplicationPause(false);
    ads.ShowSmartInterstitial(3);
    EXPECT_TRUE(ads.WantsBanner());
    ads.HideBanner();
    EXPECT_FALSE(ads.WantsBanner());
    // The show requests (the banner twice, the interstitial) each stop at the master switch.
    EXPECT_EQ(log, std::vector<std::string>(3, "AdSdk AdIsOpen = false"));
}

TEST_F(AdSdkTest, SentToBackMovesTheTaskOnAndroidOnly) {
    for (const char* platformName : {"android", "desktop"}) {
        SCOPED_TRACE(platformName);
        // Device and run context are built anew for each platform name, so the dispatcher of one
        // turn is not carried into the next.
        platform::Device device = MakeDevice(platformName);
        engine::RunContext run;
        int moved = 0;
        device.Android().SetMoveTaskToBackHook([&moved] { ++moved; });
        ads::AdSdk::Instance().SentToBack();
        EXPECT_EQ(moved, std::string(platformName) == "android" ? 1 : 0);
    }
}

}  // namespace
