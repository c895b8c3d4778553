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

// The second network's placements are listed under units so that they prepare without being asked.
// The first network needs no list, because its provider requests the units itself.
const char* kBothFill = R"({"admob": {"default": {"latency": 0.2}},
    "uads": {"default": {"latency": 0.2}, "units": {"ub": {}, "ui": {}, "uv": {}}}})";

class DispatcherTest : public adstest::AdsTest {
  protected:
    DispatcherTest() { Configure(kBothFill); }
    // Both networks, every format on, eligible install; options set later replace these.
    void Configure(const std::string& profile) {
        UseProfile(profile);
        // A restart keeps the remote values, so a key set by an earlier case would otherwise leak
        // into this one.
        remote.clear();
        // The classification lies in the device's store, which outlives a restart. Without this
        // line a case that stored isDog would switch off the ads of the cases after it.
        Classified(false);
        remote["ad_provider"] = "admob2=1;uads2=1";
        remote["app_opts"] = "ad_is_open=1;";
        remote["ad_opts"] = "banner_on=1;interstitial_on=1;video_on=1;";
        remote["interstitial_opts_extra"] = "interval=3";
        remote["admob2_ids"] = "admob2_b=ab;admob2_i=ai;admob2_v=av";
        remote["uads2_ids"] = "uads2_b=ub;uads2_i=ui;uads2_v=uv;app_key=k";
        Priorities(1, 1);
        // The messenger is fetched from the current run context, which a restart replaces, so the
        // listeners are added again here. Calling Configure twice within one run would record each
        // message twice.
        auto& bus = engine::RunContext::Current().Get<engine::Messenger>();
        bus.AddListener(AdSdk::MESSAGE_AD_BANNER_SHOW, [this] { messages.push_back("show"); });
        bus.AddListener(AdSdk::MESSAGE_AD_BANNER_CLOSE, [this] { messages.push_back("close"); });
    }
    void Priorities(int admob, int uads) {
        for (const char* format : {"banner", "interstitial", "video"}) {
            // The first letter of the format makes the option suffix. Priorities(1, 2) writes
            // "admob2_b=1;uads2_b=2" to banner_opts, and likewise with _i and _v. The assignment
            // replaces the earlier text instead of adding to it.
            std::string suffix = std::string("_") + format[0];
            remote[std::string(format) + "_opts"] = "admob2" + suffix + "=" + std::to_string(admob) +
                                                    ";uads2" + suffix + "=" + std::to_string(uads);
        }
    }
    void RestartWith(const std::string& profile) {
        Restart();
        Configure(profile);
    }
    // Reads the remote values, starts the dispatcher and lets both networks load everything.
    AdSdk& Started() {
        // ReadRemote copies the remote map, so a test must finish changing it before calling
        // Started. The two seconds afterwards cover the frames in which the providers are created
        // and the 0.2 s latency of the usual profile.
        ReadRemote();
        AdSdk::Instance().Init(nullptr);
        Step(2);
        return AdSdk::Instance();
    }
    std::string CurrentBanner() {
        // No current banner gives an empty string, which is how the case tables write "nothing
        // chosen".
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
    // In the first row both priorities are 1 and admob2 wins as the first in ad_provider. In the
    // fourth, admob2 has priority 5 but no fill, so uads2 is taken even at 0. In the last, admob2
    // could fill but never requests at 0, and uads2 has no fill, so nothing is left.
    const Case cases[] = {
        {1, 1, true, true, "admob2"}, {1, 2, true, true, "uads2"}, {3, 2, true, true, "admob2"},
        {5, 0, false, true, "uads2"}, {0, 0, true, true, "uads2"}, {1, 1, false, false, ""},
        {0, 4, true, false, ""},
    };
    for (const auto& c : cases) {
        RestartWith(std::string(R"({"admob": {"default": {"latency": 0.2, "fill_rate": )") +
                    (c.admobFills ? "1" : "0") + R"(}}, "uads": {"default": {"latency": 0.2, "fill_rate": )" +
                    (c.uadsFills ? "1" : "0") + R"(}, "units": {"ub": {}, "ui": {}, "uv": {}}}})");
        // Has to stand between the restart, which puts both priorities back to 1, and Started,
        // which reads them.
        Priorities(c.admobPriority, c.uadsPriority);
        AdSdk& sdk = Started();
        std::string label = std::to_string(&c - cases);
        sdk.ShowBanner();
        // Priority 0 or less: the first network never requests, the second prepares by itself.
        EXPECT_EQ(CurrentBanner(), c.chosen) << label;
        // At most one banner may be visible: when both networks have loaded one, the banner of the
        // network not chosen must stay hidden.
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
        const char* appOpts;
        const char* adOpts;
        bool rated, isDog;
        bool banner, interstitial, video;
    };
    const char* all = "banner_on=1;interstitial_on=1;video_on=1";
    // An option that is missing counts as off, as the fourth row shows for the interstitial. With
    // ad_after_rate=1 and no rating, the banner and the interstitial are held back while the video
    // still plays. A player classified as isDog gets none of the three.
    const Case cases[] = {
        {"ad_is_open=1", all, false, false, true, true, true},
        {"ad_is_open=2", all, false, false, false, false, false},
        {"ad_is_open=1", "banner_on=0;interstitial_on=1;video_on=1", false, false, false, true, true},
        {"ad_is_open=1", "banner_on=1;video_on=1", false, false, true, false, true},
        {"ad_is_open=1", "banner_on=1;interstitial_on=1;video_on=0", false, false, true, true, false},
        {"ad_is_open=1;ad_after_rate=1", all, false, false, false, false, true},
        {"ad_is_open=1;ad_after_rate=1", all, true, false, true, true, true},
        {"ad_is_open=1", all, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        RestartWith(R"({"admob": {"default": {"latency": 0.2}}})");
        remote["ad_provider"] = "admob2=1";
        remote["app_opts"] = c.appOpts;
        remote["ad_opts"] = c.adOpts;
        // Written before Started, because the stored value is read when GameDog is next used.
        Classified(c.isDog);
        if (c.rated) services::GameRate::Instance().Rate(0);
        AdSdk& sdk = Started();
        std::string label = std::to_string(&c - cases);

        sdk.ShowBanner();
        EXPECT_EQ(!sim().VisibleBanners().empty(), c.banner) << label;
        sdk.ShowSmartInterstitial(3);
        Step(0.2);
        EXPECT_EQ(sim().IsShowingFullScreen(), c.interstitial) << label;
        // The interstitial has to be gone before the video is asked for, or the full-screen check
        // below would still see it. The half second lets the close reach the provider.
        sim().CloseFullScreen();
        Step(0.5);
        // The offer's readiness answers exactly as the show would act.
        EXPECT_EQ(sdk.IsVideoReady(), c.video) << label;
        sdk.ShowRewardedVideo([] {});
        Step(0.2);
        EXPECT_EQ(sim().IsShowingFullScreen(), c.video) << label;
    }
}

TEST_F(DispatcherTest, ReadinessFollowsTheVideoSwitchEvenWithAVideoLoaded) {
    // The second network prepares its video whatever the switch says.
    remote["ad_provider"] = "uads2=1";
    remote["ad_opts"] = "banner_on=1;interstitial_on=1;video_on=0";
    AdSdk& sdk = Started();
    // Proves that a video is loaded, so the false answer that follows can come only from
    // video_on=0 and not from an empty placement.
    ASSERT_TRUE(sdk.AdList()[0]->IsVideoLoaded());
    EXPECT_FALSE(sdk.IsVideoReady());
}

TEST_F(DispatcherTest, SmartInterstitialComesAtEveryIntervalthPlay) {
    struct Case {
        const char* interval;
        std::vector<int> shownAt;
    };
    // The interstitial is due when the play count is a multiple of the interval: for 3, counts 0
    // to 7 give 0, 3 and 6. An interval of zero, a negative one or text that is no number never
    // shows it.
    const Case cases[] = {
        {"3", {0, 3, 6}}, {"1", {0, 1, 2, 3, 4, 5, 6, 7}}, {"0", {}}, {"-3", {}}, {"x", {}}};
    for (const auto& c : cases) {
        RestartWith(R"({"admob": {"default": {"latency": 0}}})");
        remote["ad_provider"] = "admob2=1";
        remote["interstitial_opts_extra"] = std::string("interval=") + c.interval;
        AdSdk& sdk = Started();
        std::vector<int> shown;
        for (int times = 0; times < 8; ++times) {
            sdk.ShowSmartInterstitial(times);
            Step(0.2);
            if (sim().IsShowingFullScreen()) shown.push_back(times);
            sim().CloseFullScreen();
            // Closing triggers a new load. With zero latency these frames are enough for the next
            // count to find an interstitial ready, which interval 1 needs on every turn.
            Step(0.3);
        }
        EXPECT_EQ(shown, c.shownAt) << c.interval;
    }
}

TEST_F(DispatcherTest, ThePausedAppHidesTheBannerAndBringsItBackWithBothMessages) {
    AdSdk& sdk = Started();
    sdk.ShowBanner();
    ASSERT_EQ(sim().VisibleBanners().size(), 1u);
    // Drops the message of the first show, so that the comparison below sees only the pause and
    // the resume.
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
    // Cleared while the interstitial is still open, so the one "show" expected next belongs to its
    // closing.
    messages.clear();
    sim().CloseFullScreen();
    Step(0.2);
    EXPECT_EQ(messages, (std::vector<std::string>{"show"}));
    sdk.HideBanner();
    EXPECT_TRUE(sim().VisibleBanners().empty());
    EXPECT_EQ(messages.back(), "close");
    // HideBanner has withdrawn the wish, so this pause and resume must not bring the banner back.
    sdk.OnApplicationPause(true);
    sdk.OnApplicationPause(false);
    EXPECT_TRUE(sim().VisibleBanners().empty());
}

TEST_F(DispatcherTest, TheRewardRunsOnceAFrameAfterAVideoWatchedToTheEnd) {
    remote["ad_provider"] = "uads2=1";
    AdSdk& sdk = Started();
    // The skipped video comes first, to show that its callback is dropped and not paid out with
    // the next one. The second watched video shows that a reward does not use up the offer.
    for (bool watched : {false, true, true}) {
        int rewards = 0;
        ASSERT_TRUE(sdk.IsVideoReady());
        sdk.ShowRewardedVideo([&rewards] { ++rewards; });
        ASSERT_TRUE(sim().IsShowingFullScreen());
        Step(watched ? 6 : 1);
        sim().CloseFullScreen();
        Step(0.1);  // the network's result
        // The network's result has arrived by now, but the callback must not have run yet; it
        // follows in the next half second.
        EXPECT_EQ(rewards, 0);
        Step(0.5);
        EXPECT_EQ(rewards, watched ? 1 : 0) << watched;
        // Gives the placement time to prepare again, since the next turn asserts readiness at its
        // start.
        Step(1);
    }
}

TEST_F(DispatcherTest, ProvidersComeOneAFrameOnceTheConfigurationIsReadyAndUnknownKeysCostAFrame) {
    // Counts frames of 0.1 s until two providers are listed. The limit of 100 ends the loop when
    // that never happens, so a result of 100 means the second provider did not come.
    auto framesUntilTwo = [&](const std::string& providers) {
        RestartWith(R"({})");
        remote["ad_provider"] = providers;
        ReadRemote();
        AdSdk::Instance().Init(nullptr);
        int frames = 0;
        while (AdSdk::Instance().AdList().size() < 2 && frames < 100) {
            Step(0.1);
            ++frames;
        }
        return frames;
    };
    int plain = framesUntilTwo("admob2=1;uads2=1");
    EXPECT_EQ(framesUntilTwo("admob2=1;vg5=1;uads2=1"), plain + 1);
    EXPECT_EQ(framesUntilTwo("admob2=1;vg5=1"), 100);

    RestartWith(R"({})");
    // The source is held, so its Ready() is false and the configuration has nothing to read. The
    // dispatcher has to wait for it, and five seconds must pass without a provider.
    ReadRemote(false);
    AdSdk::Instance().Init(nullptr);
    Step(5);
    EXPECT_TRUE(AdSdk::Instance().AdList().empty());
    // Reaches the source through the raw pointer kept by the fixture; AdConfig owns the object, so
    // the pointer holds good only within this run.
    remoteSource->held = false;
    Step(1);
    EXPECT_EQ(AdSdk::Instance().AdList().size(), 2u);

    RestartWith(R"({})");
    remote["app_opts"] = "ad_is_open=0";
    EXPECT_TRUE(Started().AdList().empty());
}

TEST_F(DispatcherTest, ForcedRedirectOpensTheDecodedLinkUnlessItsAppIsInstalled) {
    struct Case {
        const char* appOpts;
        std::vector<std::string> installed;
        const char* opened;
    };
    // The redirect does not depend on the master switch.
    const Case cases[] = {
        {"force_redirect=1;redirect_url=https://example.org/app?id=com.other.app&x=a%2Fb",
         {},
         "https://example.org/app?id=com.other.app&x=a/b"},
        {"force_redirect=1;redirect_url=https://example.org/app?id=com.other.app", {"com.other.app"}, ""},
        {"force_redirect=0;redirect_url=https://example.org/app?id=com.other.app", {}, ""},
        {"force_redirect=1", {}, ""},
    };
    for (const auto& c : cases) {
        RestartWith(R"({})");
        remote["app_opts"] = c.appOpts;
        device().Android().SetInstalledPackages(c.installed);
        std::vector<std::string> opened;
        // Stands in for starting a process: the link is the last argument, and returning true
        // reports success.
        device().Android().SetSpawner([&](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        Started();
        std::string label = std::to_string(&c - cases);
        EXPECT_EQ(opened.empty() ? "" : opened[0], std::string(c.opened)) << label;
        // The device outlives the restart, while the spawner refers to this turn's local vector,
        // so it is removed before that vector goes away.
        device().Android().SetSpawner(nullptr);
    }
}

}  // namespace
