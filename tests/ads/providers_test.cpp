// The two providers over the simulated networks: staggered loads, the doubling retry, the
// rewarded fallback chain, what each format's switch and priority let through, and the events.
#include <algorithm>

#include "ads/AdAdmob.h"
#include "ads/AdUnity.h"
#include "ads_fixture.h"
#include "platform/ads/UadsSdk.h"

namespace {

using Event = ads::AdBase::AdEvent;
using ads::AdAdmob;
using ads::AdUnity;

class ProvidersTest : public adstest::AdsTest {
  protected:
    ProvidersTest() { Switches(true, true, true); }
    void Switches(bool banner, bool interstitial, bool video) {
        auto on = [](bool b) { return b ? "1" : "0"; };
        // ad_opts is replaced as a whole, but the priorities below are appended, so repeated calls
        // lengthen those texts and the last value counts.
        remote["ad_opts"] = std::string("banner_on=") + on(banner) + ";interstitial_on=" + on(interstitial) +
                            ";video_on=" + on(video);
        Priorities("admob2", 1, 1, 1);
        Priorities("uads2", 1, 1, 1);
    }
    // A later value of the same option replaces the earlier one.
    void Priorities(const std::string& key, int b, int i, int v) {
        Opt("banner_opts", key + "_b", std::to_string(b));
        Opt("interstitial_opts", key + "_i", std::to_string(i));
        Opt("video_opts", key + "_v", std::to_string(v));
    }
    void Ids(const std::string& key, const std::string& b, const std::string& i, const std::string& v,
             const std::string& appKey = "") {
        // app_key is always written, and is empty unless a test passes one. Several ids for one
        // format are given separated by commas.
        remote[key + "_ids"] =
            key + "_b=" + b + ";" + key + "_i=" + i + ";" + key + "_v=" + v + ";app_key=" + appKey;
    }
    // Hides the fixture's Make in order to read the remote values first, once per run. Switches,
    // priorities and ids must therefore be set before the first provider is made; changes to the
    // map after that are not seen.
    template <class T>
    std::unique_ptr<T> Make(bool consent = true) {
        if (!ads::AdConfig::Instance().ready()) ReadRemote();
        return AdsTest::Make<T>(consent);
    }
};

// Gaps between a unit's requests, less the one frame its failure takes to arrive.
std::vector<double> Gaps(const std::vector<double>& times, double frame) {
    std::vector<double> out;
    // Times 0.1 and 10.2 with a frame of 0.1 give 10.1 - 0.1 = 10. Rounding removes the small
    // errors of summed frame times.
    for (size_t i = 1; i < times.size(); ++i) out.push_back(std::round(times[i] - times[i - 1] - frame));
    return out;
}

TEST_F(ProvidersTest, FailingUnitIsRetriedAfterDoublingDelaysCappedAtAMinuteTenTimesThenLeftAlone) {
    UseProfile(R"({"admob": {"default": {"latency": 0, "fill_rate": 0}}})");
    Ids("admob2", "b", "i", "");
    auto admob = Make<AdAdmob>();
    Step(1200);
    // The delay doubles from 10 to 40, and the next value, 80, is cut to 60. The ten waits add up
    // to 490 s, so the rest of the 1200 s shows that no further retry comes. The first request and
    // ten retries make the 11 failures counted below.
    std::vector<double> expected = {10, 20, 40, 60, 60, 60, 60, 60, 60, 60};
    EXPECT_EQ(Gaps(RequestTimes("b"), 0.1), expected);
    EXPECT_EQ(Gaps(RequestTimes("i"), 0.1), expected);
    EXPECT_EQ(Count(Event::banner_failed), 11);
    EXPECT_EQ(Count(Event::interstitial_failed), 11);
    EXPECT_FALSE(admob->IsBannerLoaded());
}

TEST_F(ProvidersTest, ALoadPutsTheRetryDelayBackToTenSeconds) {
    UseProfile(R"({"admob": {"default": {"latency": 0},
                   "units": {"i": {"script": ["fail", "fail", "fill", "fail", "fail"]}}}})");
    Ids("admob2", "", "i", "");
    auto admob = Make<AdAdmob>();
    // The two waits of 10 and 20 s end within these 40 s, and the third request fills.
    Step(40);
    ASSERT_TRUE(admob->IsInterstitialLoaded());
    admob->ShowInterstitial();
    Step(1);
    sim().CloseFullScreen();  // the close loads it again at once
    Step(35);
    std::vector<double> times = RequestTimes("i");
    ASSERT_EQ(times.size(), 6u);
    EXPECT_EQ(Gaps({times[0], times[1], times[2]}, 0.1), (std::vector<double>{10, 20}));
    // The gap between the third and fourth request is left out, since it depends on when the test
    // closes the interstitial. Had the load not reset the delay, these two gaps would go on with
    // 40 and 60.
    EXPECT_EQ(Gaps({times[3], times[4], times[5]}, 0.1), (std::vector<double>{10, 20}));
    EXPECT_EQ(Count(Event::interstitial_loaded), 2);  // the sixth request fills
    EXPECT_EQ(Count(Event::interstitial_opened), 1);
    EXPECT_EQ(Count(Event::interstitial_closed), 1);
}

TEST_F(ProvidersTest, BannerUnitsLoadOneSecondApartAndTheLastLoadedIsShown) {
    UseProfile(R"({"admob": {"default": {"latency": 0.5}}})");
    Ids("admob2", "b1,b2", "", "");
    auto admob = Make<AdAdmob>();
    Step(3);
    ASSERT_EQ(RequestTimes("b1").size(), 1u);
    ASSERT_EQ(RequestTimes("b2").size(), 1u);
    // The tolerance allows one frame of 0.1 s, because a request can start only on a frame.
    EXPECT_NEAR(RequestTimes("b2")[0] - RequestTimes("b1")[0], 1.0, 0.11);
    EXPECT_EQ(Count(Event::banner_loaded), 2);
    // Loaded banners wait hidden for the dispatcher.
    EXPECT_TRUE(sim().VisibleBanners().empty());
    admob->ShowBanner();
    ASSERT_EQ(sim().VisibleBanners().size(), 1u);
    // Both units have the same latency, so b2, requested a second later, is also the last to load.
    EXPECT_EQ(sim().VisibleBanners()[0].unit, "b2");
    EXPECT_TRUE(sim().VisibleBanners()[0].top);
    admob->HideBanner();
    EXPECT_TRUE(sim().VisibleBanners().empty());
}

TEST_F(ProvidersTest, RewardedIdsAreTriedFromTheLastTowardsTheFirstWhichIsNeverRemoved) {
    UseProfile(R"({"admob": {"default": {"latency": 0, "fill_rate": 0}}})");
    Ids("admob2", "", "", "a,b,c");
    auto admob = Make<AdAdmob>();
    // Three ids with 490 s of waiting each need about 1470 s, plus a frame for each failure. The
    // coarser half-second frame keeps the number of steps down.
    Step(2400, 0.5);
    std::string order;
    for (const auto& r : sim().Requests()) order += r.unit;
    EXPECT_EQ(order, std::string(11, 'c') + std::string(11, 'b') + std::string(11, 'a'));
    // Ids c and b are dropped once their retries are used up. The first id stays in the list even
    // after its own eleven failures.
    EXPECT_EQ(admob->RewardedIds(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Count(Event::rewardedvideo_failed), 33);
    // Taking over, b starts again at ten seconds.
    std::vector<double> b = RequestTimes("b");
    EXPECT_EQ(std::round(b[1] - b[0] - 0.5), 10);
}

TEST_F(ProvidersTest, OnlyAVideoWatchedToTheEndReportsTheRewardAndEveryCloseReloads) {
    UseProfile(R"({"admob": {"default": {"latency": 0, "video_seconds": 5}}})");
    Ids("admob2", "", "", "v");
    auto admob = Make<AdAdmob>();
    Step(0.2);
    ASSERT_TRUE(admob->IsVideoLoaded());
    admob->ShowRewardedVideo();
    // Two of the five seconds count as skipped, and the six further down as watched to the end.
    Step(2);
    sim().CloseFullScreen();
    Step(0.2);
    EXPECT_EQ(Count(Event::rewardedvideo_finished), 0);
    ASSERT_TRUE(admob->IsVideoLoaded());
    admob->ShowRewardedVideo();
    Step(6);
    sim().CloseFullScreen();
    Step(0.2);
    EXPECT_EQ(Count(Event::rewardedvideo_finished), 1);
    // One request at the start and one after each of the two closes, whether or not the video was
    // finished.
    EXPECT_EQ(RequestTimes("v").size(), 3u);
    EXPECT_TRUE(admob->IsVideoLoaded());
}

TEST_F(ProvidersTest, SwitchesPrioritiesAndIdsDecideWhatIsRequested) {
    struct Case {
        bool bannerOn;
        int bannerPriority;
        bool withIds;
        bool consent;
        size_t requests;
    };
    // A priority of zero or below stops the request, and a switch that is off outweighs even
    // priority 5. Missing consent does not stop it: the last row still requests, but with the npa
    // extra.
    const Case cases[] = {
        {true, 1, true, true, 1},  {true, 0, true, true, 0},  {true, -2, true, true, 0},
        {false, 5, true, true, 0}, {true, 1, false, true, 0}, {true, 1, true, false, 1},
    };
    for (const auto& c : cases) {
        Restart();
        // Priorities appends to the remote texts and a restart keeps them, so each case starts
        // from an empty map.
        remote.clear();
        UseProfile(R"({"admob": {"default": {"latency": 0}}})");
        Switches(c.bannerOn, false, false);
        // Comes after Switches, which has already written priority 1 for each format; the later
        // value replaces it.
        Priorities("admob2", c.bannerPriority, 1, 1);
        if (c.withIds) Ids("admob2", "b", "i", "v");
        // The captured lines outlive the restart, and the check below expects exactly one message
        // from this case alone.
        logLines.clear();
        auto admob = Make<AdAdmob>(c.consent);
        Step(1);
        std::string label = std::to_string(&c - cases);
        // Asserted and not merely expected, because the consent check below reads the first
        // request.
        ASSERT_EQ(sim().Requests().size(), c.requests) << label;
        EXPECT_EQ(admob->IsBannerLoaded(), c.requests > 0) << label;
        EXPECT_FALSE(admob->IsInterstitialLoaded()) << label;
        EXPECT_FALSE(admob->IsVideoLoaded()) << label;
        if (c.requests > 0) {
            EXPECT_EQ(sim().Requests()[0].extras.count("npa"), c.consent ? 0u : 1u) << label;
        }
        bool idsFailed =
            std::count(logLines.begin(), logLines.end(), "AdSdk admob2, get ad ids failed.") == 1;
        EXPECT_EQ(idsFailed, !c.withIds) << label;
    }
}

TEST_F(ProvidersTest, SecondNetworkShowsTheLastReadyPlacementAndReportsOnlyVideoResults) {
    UseProfile(R"({"uads": {"default": {"latency": 1, "video_seconds": 3},
                   "units": {"v": {"show_script": ["play", "play", "fail"]}}}})");
    Ids("uads2", "ban", "i1,i2", "v", "app-key");
    auto unity = Make<AdUnity>();
    // Placements the profile does not list start preparing when first asked about.
    EXPECT_FALSE(unity->IsInterstitialLoaded());
    // These two questions do more than check for false: the profile lists only v, so asking is
    // what starts the banner and the interstitials preparing. Without them the assertions after
    // 1.5 s would find nothing ready.
    EXPECT_FALSE(unity->IsBannerLoaded());
    Step(1.5);
    ASSERT_TRUE(unity->IsInterstitialLoaded());
    ASSERT_TRUE(unity->IsVideoLoaded());
    ASSERT_TRUE(unity->IsBannerLoaded());
    EXPECT_EQ(platform::uads::Advertisement::Instance().AppKey(), "app-key");

    unity->ShowInterstitial();
    // Both i1 and i2 are ready by now, and the later one in the list is taken.
    EXPECT_EQ(sim().ShowingUnit(), "i2");
    sim().CloseFullScreen();
    Step(0.2);

    unity->ShowRewardedVideo();  // skipped
    // One second of a three-second video counts as skipped. Closing it reports no event, and
    // neither did the interstitial before it. The 1.5 s after the close let the placement prepare
    // again.
    Step(1);
    sim().CloseFullScreen();
    Step(1.5);
    EXPECT_TRUE(events.empty());
    unity->ShowRewardedVideo();  // finished
    Step(4);
    sim().CloseFullScreen();
    Step(1.5);
    EXPECT_EQ(events, (std::vector<Event>{Event::rewardedvideo_finished}));
    // The third entry of the show script is "fail", so the placement is ready but the show itself
    // fails and is reported as such.
    unity->ShowRewardedVideo();  // cannot play
    Step(0.2);
    EXPECT_EQ(events, (std::vector<Event>{Event::rewardedvideo_finished, Event::rewardedvideo_failed}));

    unity->ShowBanner();
    ASSERT_EQ(sim().VisibleBanners().size(), 1u);
    EXPECT_TRUE(sim().VisibleBanners()[0].top);
    unity->HideBanner();
    EXPECT_TRUE(sim().VisibleBanners().empty());
}

TEST_F(ProvidersTest, SecondNetworkWithoutAnAppKeyStaysSilent) {
    UseProfile(R"({"uads": {"default": {"latency": 0}}})");
    Ids("uads2", "ban", "i", "v", "");
    auto unity = Make<AdUnity>();
    Step(5);
    // The latency is zero and five seconds have passed, so lack of time cannot explain the
    // silence: with an empty app key the network is never initialised. Even the show request below
    // yields no failure event.
    EXPECT_FALSE(platform::uads::Advertisement::Instance().IsInitialized());
    EXPECT_FALSE(unity->IsBannerLoaded());
    EXPECT_FALSE(unity->IsInterstitialLoaded());
    EXPECT_FALSE(unity->IsVideoLoaded());
    unity->ShowRewardedVideo();
    Step(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sim().IsShowingFullScreen());
}

}  // namespace
