// The dispatcher over both simulated networks: the choice by priority, every gate, the smart
// interstitial interval, the banner across pauses, the reward's callback and the forced redirect.
#include <string>
#include <vector>

#include "ads/AdSdk.h"
#include "ads_fixture.h"
#include "engine/core/Messenger.h"
#include "services/GameRate.h"

namespace {

using ads::AdSdk;

class DispatcherTest : public adstest::AdsTest {
  protected:
    DispatcherTest() { Configure(); }
    void Configure() {
        UseProfile(R"({"admob": {"default": {"latency": 0.2}},
                       "uads": {"default": {"latency": 0.2}, "units": {"ub": {}, "ui": {}, "uv": {}}}})");
        config().ready = true;
        config().adIsOpen = true;
        config().isDog = false;
        config().showBanner = config().showInterstitial = config().showRewardedVideo = true;
        config().showInterstitialInterval = 3;
        config().providers = {"admob2", "uads2"};
        config().values["admob2_ids"] = {{"admob2_b", "ab"}, {"admob2_i", "ai"}, {"admob2_v", "av"}};
        config().values["uads2_ids"] = {
            {"uads2_b", "ub"}, {"uads2_i", "ui"}, {"uads2_v", "uv"}, {"app_key", "k"}};
        Priorities(1, 1);
        auto& bus = engine::RunContext::Current().Get<engine::Messenger>();
        bus.AddListener(AdSdk::MESSAGE_AD_BANNER_SHOW, [this] { messages.push_back("show"); });
        bus.AddListener(AdSdk::MESSAGE_AD_BANNER_CLOSE, [this] { messages.push_back("close"); });
    }
    void Priorities(int admob, int uads) {
        for (const char* format : {"banner", "interstitial", "video"}) {
            std::string suffix = std::string("_") + format[0];
            config().values[std::string(format) + "_opts"] = {{"admob2" + suffix, std::to_string(admob)},
                                                              {"uads2" + suffix, std::to_string(uads)}};
        }
    }
    void RestartWith(const std::string& profile) {
        Restart();
        Configure();
        UseProfile(profile);
    }
    // Starts the dispatcher and lets both networks load everything.
    AdSdk& Started() {
        AdSdk::Instance().Init(nullptr);
        Step(2);
        return AdSdk::Instance();
    }
    std::string CurrentBanner() {
        ads::AdBase* b = AdSdk::Instance().CurrentBanner();
        return b ? b->ToString() : "";
    }

    std::vector<std::string> messages;
};

TEST_F(DispatcherTest, TheHighestPriorityAmongLoadedProvidersIsChosenTiesToTheFirstListed) {
    struct Case {
        int admobPriority, uadsPriority;
        bool admobFills, uadsFills;
        const char* chosen;
    };
    const Case cases[] = {
        {1, 1, true, true, "admob2"}, {1, 2, true, true, "uads2"}, {3, 2, true, true, "admob2"},
        {5, 0, false, true, "uads2"}, {0, 0, true, true, "uads2"}, {1, 1, false, false, ""},
        {0, 4, true, false, ""},
    };
    for (const auto& c : cases) {
        RestartWith(std::string(R"({"admob": {"default": {"latency": 0.2, "fill_rate": )") +
                    (c.admobFills ? "1" : "0") + R"(}}, "uads": {"default": {"latency": 0.2, "fill_rate": )" +
                    (c.uadsFills ? "1" : "0") + R"(}, "units": {"ub": {}, "ui": {}, "uv": {}}}})");
        Priorities(c.admobPriority, c.uadsPriority);
        AdSdk& sdk = Started();
        std::string label = std::to_string(&c - cases);
        sdk.ShowBanner();
        // Priority 0 or less: the first network never requests, the second prepares by itself.
        EXPECT_EQ(CurrentBanner(), c.chosen) << label;
        EXPECT_EQ(sim().VisibleBanners().size(), std::string(c.chosen).empty() ? 0u : 1u) << label;
        sdk.ShowInterstitial();
        Step(0.2);
        std::string shown =
            sim().IsShowingFullScreen()
                ? (sim().ShowingNetwork() == platform::AdNetworkKind::Admob ? "admob2" : "uads2")
                : "";
        EXPECT_EQ(shown, c.chosen) << label;
    }
}

TEST_F(DispatcherTest, GatesDecideWhichFormatsReachThePlayer) {
    struct Case {
        bool adIsOpen, bannerOn, interstitialOn, videoOn, adAfterRate, rated, isDog;
        bool banner, interstitial, video;
    };
    const Case cases[] = {
        {true, true, true, true, false, false, false, true, true, true},
        {false, true, true, true, false, false, false, false, false, false},
        {true, false, true, true, false, false, false, false, true, true},
        {true, true, false, true, false, false, false, true, false, true},
        {true, true, true, false, false, false, false, true, true, false},
        {true, true, true, true, true, false, false, false, false, true},
        {true, true, true, true, true, true, false, true, true, true},
        {true, true, true, true, false, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        RestartWith(R"({"admob": {"default": {"latency": 0.2}}})");
        config().providers = {"admob2"};
        AdSdk& sdk = Started();
        std::string label = std::to_string(&c - cases);
        config().adIsOpen = c.adIsOpen;
        config().showBanner = c.bannerOn;
        config().showInterstitial = c.interstitialOn;
        config().showRewardedVideo = c.videoOn;
        config().adAfterRate = c.adAfterRate;
        config().isDog = c.isDog;
        if (c.rated) services::GameRate::Instance().Rate(0);

        sdk.ShowBanner();
        EXPECT_EQ(!sim().VisibleBanners().empty(), c.banner) << label;
        sdk.ShowSmartInterstitial(3);
        Step(0.2);
        EXPECT_EQ(sim().IsShowingFullScreen(), c.interstitial) << label;
        sim().CloseFullScreen();
        Step(0.5);
        // The offer's readiness answers exactly as the show would act.
        EXPECT_EQ(sdk.IsVideoReady(), c.video) << label;
        int rewards = 0;
        sdk.ShowRewardedVideo([&rewards] { ++rewards; });
        Step(0.2);
        EXPECT_EQ(sim().IsShowingFullScreen(), c.video) << label;
    }
}

TEST_F(DispatcherTest, SmartInterstitialComesAtEveryIntervalthPlay) {
    struct Case {
        int interval;
        std::vector<int> shownAt;
    };
    const Case cases[] = {{3, {0, 3, 6}}, {1, {0, 1, 2, 3, 4, 5, 6, 7}}, {0, {}}, {-3, {}}};
    for (const auto& c : cases) {
        RestartWith(R"({"admob": {"default": {"latency": 0}}})");
        config().providers = {"admob2"};
        config().showInterstitialInterval = c.interval;
        AdSdk& sdk = Started();
        std::vector<int> shown;
        for (int times = 0; times < 8; ++times) {
            sdk.ShowSmartInterstitial(times);
            Step(0.2);
            if (sim().IsShowingFullScreen()) shown.push_back(times);
            sim().CloseFullScreen();
            Step(0.3);
        }
        EXPECT_EQ(shown, c.shownAt) << c.interval;
    }
}

TEST_F(DispatcherTest, ThePausedAppHidesTheBannerAndBringsItBackWithBothMessages) {
    AdSdk& sdk = Started();
    sdk.ShowBanner();
    ASSERT_EQ(sim().VisibleBanners().size(), 1u);
    messages.clear();
    sdk.OnApplicationPause(true);
    EXPECT_TRUE(sim().VisibleBanners().empty());
    EXPECT_TRUE(sdk.WantsBanner());
    sdk.OnApplicationPause(false);
    EXPECT_EQ(sim().VisibleBanners().size(), 1u);
    EXPECT_EQ(messages, (std::vector<std::string>{"close", "show"}));
    // A closed interstitial brings the banner back.
    sdk.ShowInterstitial();
    Step(0.2);
    ASSERT_TRUE(sim().IsShowingFullScreen());
    messages.clear();
    sim().CloseFullScreen();
    Step(0.2);
    EXPECT_EQ(messages, (std::vector<std::string>{"show"}));
    sdk.HideBanner();
    EXPECT_TRUE(sim().VisibleBanners().empty());
    EXPECT_EQ(messages.back(), "close");
    sdk.OnApplicationPause(true);
    sdk.OnApplicationPause(false);
    EXPECT_TRUE(sim().VisibleBanners().empty());
}

TEST_F(DispatcherTest, TheRewardRunsOnceAFrameAfterAVideoWatchedToTheEnd) {
    config().providers = {"uads2"};
    AdSdk& sdk = Started();
    for (bool watched : {false, true, true}) {
        int rewards = 0;
        ASSERT_TRUE(sdk.IsVideoReady());
        sdk.ShowRewardedVideo([&rewards] { ++rewards; });
        ASSERT_TRUE(sim().IsShowingFullScreen());
        Step(watched ? 6 : 1);
        sim().CloseFullScreen();
        Step(0.1);  // the network's result
        EXPECT_EQ(rewards, 0);
        Step(0.5);
        EXPECT_EQ(rewards, watched ? 1 : 0) << watched;
        Step(1);
    }
}

TEST_F(DispatcherTest, ProvidersComeOneAFrameAndUnknownKeysCostAFrame) {
    auto framesUntilTwo = [&](std::vector<std::string> keys) {
        RestartWith(R"({})");
        config().providers = keys;
        AdSdk::Instance().Init(nullptr);
        int frames = 0;
        while (AdSdk::Instance().AdList().size() < 2 && frames < 100) {
            Step(0.1);
            ++frames;
        }
        return frames;
    };
    int plain = framesUntilTwo({"admob2", "uads2"});
    EXPECT_EQ(framesUntilTwo({"admob2", "vg5", "uads2"}), plain + 1);
    EXPECT_EQ(framesUntilTwo({"admob2", "vg5"}), 100);

    RestartWith(R"({})");
    config().ready = false;
    AdSdk::Instance().Init(nullptr);
    Step(5);
    EXPECT_TRUE(AdSdk::Instance().AdList().empty());
    config().ready = true;
    Step(0.3);
    EXPECT_EQ(AdSdk::Instance().AdList().size(), 2u);
    RestartWith(R"({})");
    config().adIsOpen = false;
    Step(1);
    EXPECT_TRUE(Started().AdList().empty());
}

TEST_F(DispatcherTest, ForcedRedirectOpensTheDecodedLinkUnlessItsAppIsInstalled) {
    struct Case {
        bool force;
        const char* url;
        std::vector<std::string> installed;
        const char* opened;
    };
    const Case cases[] = {
        {true,
         "https://example.org/app?id=com.other.app&x=a%2Fb",
         {},
         "https://example.org/app?id=com.other.app&x=a/b"},
        {true, "https://example.org/app?id=com.other.app", {"com.other.app"}, ""},
        {false, "https://example.org/app?id=com.other.app", {}, ""},
        {true, "", {}, ""},
    };
    for (const auto& c : cases) {
        RestartWith(R"({})");
        config().adIsOpen = false;  // the redirect does not depend on it
        config().forceRedirect = c.force;
        config().redirectUrl = c.url;
        device().Android().SetInstalledPackages(c.installed);
        std::vector<std::string> opened;
        device().Android().SetSpawner([&](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        Started();
        std::string label = std::to_string(&c - cases);
        EXPECT_EQ(opened.empty() ? "" : opened[0], std::string(c.opened)) << label;
        device().Android().SetSpawner(nullptr);
    }
}

}  // namespace
