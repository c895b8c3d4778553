// The simulated ad networks, driven by scripted profiles and a stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "platform/ads/AdSimulator.h"
#include "platform/ads/AdmobSdk.h"
#include "platform/ads/UadsSdk.h"

namespace {

using platform::AdSimProfile;
using platform::AdSimulator;
namespace admob = platform::admob;
namespace uads = platform::uads;

// Parses a profile that is expected to be valid. A parse error fails the test with its message,
// and the default profile is returned so that the caller can carry on without reading an empty
// optional.
AdSimProfile Profile(const std::string& text) {
    std::string error;
    auto profile = AdSimProfile::Parse(text, error);
    EXPECT_TRUE(profile) << error;
    return profile.value_or(AdSimProfile{});
}

// Fixture for the simulated networks. The tests' callbacks append to events, so its contents show
// both which callbacks ran and in which order.
class AdSimTest : public ::testing::Test {
  protected:
    void Use(const std::string& text) { AdSimulator::Instance().SetProfile(Profile(text)); }
    // Frames of 0.1 s.
    void Step(int frames = 1) {
        // Simulated time moves only through these steps, so a latency of 0.5 needs five frames
        // whatever the speed of the machine.
        for (int i = 0; i < frames; ++i) engine::Loop::Instance().Step(0.1);
    }
    AdSimulator& sim() { return AdSimulator::Instance(); }

    engine::RunContext run;
    std::vector<std::string> events;
};

TEST(AdSimProfile, UnitsInheritTheirNetworkDefaultsAndBadProfilesAreRefused) {
    AdSimProfile p = Profile(R"({"seed": 3, "admob": {"banner_refresh": 30,
        "default": {"fill_rate": 0.5, "latency": 2, "failure": "Timeout"},
        "units": {"a": {"script": ["fill", "fail:Network error"]}, "b": {"latency": 0}}}})");
    EXPECT_EQ(p.seed, 3u);
    EXPECT_EQ(p.admob.bannerRefresh, 30);
    // Unit "a" sets only a script and takes its latency of 2 from the default block. Unit "b" sets
    // a latency of 0, which counts as a given value and is not replaced by the default, while its
    // fill rate is still inherited.
    EXPECT_EQ(p.admob.Unit("a").latency, 2);
    EXPECT_EQ(p.admob.Unit("a").failure, "Timeout");
    EXPECT_EQ(p.admob.Unit("a").script, (std::vector<std::string>{"fill", "fail:Network error"}));
    EXPECT_EQ(p.admob.Unit("b").latency, 0);
    EXPECT_EQ(p.admob.Unit("b").fillRate, 0.5);
    EXPECT_EQ(p.admob.Unit("unlisted").fillRate, 0.5);
    // The profile has no "uads" section, so this is the built-in default.
    EXPECT_TRUE(p.uads.supported);

    // Each text breaks one rule: the root is not an object, the fill rate is above 1, the latency
    // is negative, the script word is unknown, a show script gives a reason after "fail", a number
    // stands for a boolean, a key is misspelled, and the text is cut off.
    const char* bad[] = {
        "[]",
        "{\"admob\": {\"units\": {\"a\": {\"fill_rate\": 2}}}}",
        "{\"admob\": {\"default\": {\"latency\": -1}}}",
        "{\"admob\": {\"units\": {\"a\": {\"script\": [\"maybe\"]}}}}",
        "{\"uads\": {\"units\": {\"a\": {\"show_script\": [\"fail:x\"]}}}}",
        "{\"uads\": {\"supported\": 1}}",
        "{\"admob\": {\"fillrate\": 1}}",
        "{\"admob\": ",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(AdSimProfile::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    EXPECT_TRUE(AdSimProfile::Load(KLONDIKE_SOURCE_DIR "/tests/fixtures/ads/ad-sim.json", error)) << error;
    EXPECT_FALSE(AdSimProfile::Load("/nonexistent/ads.json", error));
    // The message has to name the path, so that a mistyped file name can be found from the error
    // alone.
    EXPECT_NE(error.find("/nonexistent/ads.json"), std::string::npos);
}

TEST_F(AdSimTest, BannerAnswersAfterItsLatencyFollowingTheScriptThenTheFillRate) {
    // The script covers the first two loads, a failure and then a fill. The third load finds it
    // used up and falls back to the fill rate of 0, which always fails with the default reason.
    Use(R"({"admob": {"default": {"latency": 0.5, "fill_rate": 0, "failure": "No fill"},
            "units": {"b": {"script": ["fail:Network error", "fill"]}}}})");
    auto view = admob::BannerView::Create("b", admob::AdSize::Banner, admob::AdPosition::Top);
    view->OnAdLoaded = [&] { events.push_back("loaded"); };
    view->OnAdFailedToLoad = [&](const std::string& m) { events.push_back("failed " + m); };
    auto request = admob::AdRequest::Builder().AddExtra("npa", "1").AddTestDevice("dev").Build();

    view->LoadAd(request);
    // Four frames make 0.4 s, just short of the 0.5 s latency; the fifth brings the answer.
    Step(4);
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"failed Network error"}));
    EXPECT_TRUE(sim().VisibleBanners().empty());

    view->LoadAd(request);
    Step(5);
    EXPECT_EQ(events.back(), "loaded");
    // A banner comes on screen as soon as it has loaded, without a call to Show.
    ASSERT_EQ(sim().VisibleBanners().size(), 1u);
    EXPECT_TRUE(sim().VisibleBanners()[0].top);
    // Hide only takes the banner off the screen. Show brings it back without a new request, which
    // is why the request count at the end is 3, one for each LoadAd.
    view->Hide();
    EXPECT_TRUE(sim().VisibleBanners().empty());
    view->Show();
    EXPECT_EQ(sim().VisibleBanners().size(), 1u);

    // Script used up: the fill rate of 0 decides.
    view->LoadAd(request);
    Step(5);
    EXPECT_EQ(events.back(), "failed No fill");

    ASSERT_EQ(sim().Requests().size(), 3u);
    EXPECT_EQ(sim().Requests()[0].extras.at("npa"), "1");
    EXPECT_EQ(sim().Requests()[0].testDevices, (std::vector<std::string>{"dev"}));
}

TEST_F(AdSimTest, DestroyedOrReleasedObjectsSendNothingMore) {
    Use(R"({"admob": {"default": {"latency": 0.2}}})");
    auto view = admob::BannerView::Create("b", admob::AdSize::Banner, admob::AdPosition::Bottom);
    view->OnAdLoaded = [&] { events.push_back("banner"); };
    view->LoadAd({});
    // Destroyed while its request is still pending, so the answer due at 0.2 s has nobody to go
    // to.
    view->Destroy();
    auto ad = admob::InterstitialAd::Create("i");
    ad->OnAdLoaded = [&] { events.push_back("interstitial"); };
    ad->LoadAd({});
    // Letting go of the object must cancel the pending answer just as Destroy does, although its
    // callback is still set.
    ad.reset();
    // Half a second is well past the latency, so an answer that was not cancelled would show up
    // here.
    Step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sim().VisibleBanners().empty());
}

TEST_F(AdSimTest, RefreshedBannerAnswersAgain) {
    Use(R"({"admob": {"banner_refresh": 1, "default": {"latency": 0.1},
            "units": {"b": {"script": ["fill", "fill", "fail"]}}}})");
    auto view = admob::BannerView::Create("b", admob::AdSize::Banner, admob::AdPosition::Top);
    view->OnAdLoaded = [&] { events.push_back("loaded"); };
    view->OnAdFailedToLoad = [&](const std::string&) { events.push_back("failed"); };
    view->LoadAd({});
    // A single LoadAd and 2.5 s of frames: the first answer comes after 0.1 s and the refresh
    // repeats it about once a second, which leaves time for three answers and not for a fourth.
    // Each refresh takes the next entry of the script.
    Step(25);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "loaded", "failed"}));
}

TEST_F(AdSimTest, InterstitialOpensOnTheNextFrameAndIsUsedUpByItsShow) {
    Use(R"({"admob": {"default": {"latency": 0}}})");
    auto ad = admob::InterstitialAd::Create("i");
    ad->OnAdLoaded = [&] { events.push_back("loaded"); };
    ad->OnAdOpening = [&] { events.push_back("opening"); };
    ad->OnAdClosed = [&] { events.push_back("closed"); };
    // Nothing has been loaded yet, so this Show is ignored.
    ad->Show();
    EXPECT_FALSE(sim().IsShowingFullScreen());
    ad->LoadAd({});
    // Even with a latency of 0 the answer waits for the next frame, so callbacks do not run inside
    // LoadAd.
    EXPECT_TRUE(events.empty());
    Step();
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // Show changes the state at once, taking the screen and using up the ad, but OnAdOpening is
    // held back until the next frame.
    EXPECT_TRUE(sim().IsShowingFullScreen());
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    Step();
    EXPECT_EQ(events.back(), "opening");
    sim().CloseFullScreen();
    EXPECT_FALSE(sim().IsShowingFullScreen());
    // Closing works the same way: the screen is free immediately, and OnAdClosed follows one frame
    // later.
    EXPECT_EQ(events.back(), "opening");
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdSimTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    Use(R"({"admob": {"default": {"latency": 0, "video_seconds": 3}}})");
    // One shared object serves the whole run, so the callbacks are set once and each case loads
    // the video again.
    auto& video = admob::RewardedVideoAd::Instance();
    video.OnAdOpening = [&] { events.push_back("opening"); };
    video.OnAdRewarded = [&] { events.push_back("rewarded"); };
    video.OnAdClosed = [&] { events.push_back("closed"); };

    struct Case {
        int frames;  // of 0.1 s before the close
        std::vector<std::string> expected;
        int secondsLeftBeforeClose;
    };
    // The video lasts 3 s and the time left is rounded up: after 29 frames 0.1 s remains, which
    // shows as 1 and earns no reward. Frame 30 reaches the end exactly and does. Waiting longer,
    // as with 80 frames, keeps the count at 0 and gives no second reward.
    const Case cases[] = {
        {10, {"opening", "closed"}, 2},
        {29, {"opening", "closed"}, 1},
        {30, {"opening", "rewarded", "closed"}, 0},
        {80, {"opening", "rewarded", "closed"}, 0},
    };
    for (const auto& c : cases) {
        events.clear();
        video.LoadAd({}, "v");
        Step();
        ASSERT_TRUE(video.IsLoaded());
        video.Show();
        EXPECT_EQ(sim().SecondsLeft(), 3);
        Step(c.frames);
        EXPECT_EQ(sim().SecondsLeft(), c.secondsLeftBeforeClose) << c.frames;
        sim().CloseFullScreen();
        Step();
        EXPECT_EQ(events, c.expected) << c.frames;
        // Watched or not, the show has used up the video, so the next case has to load it again.
        EXPECT_FALSE(video.IsLoaded());
    }
}

TEST_F(AdSimTest, SecondNetworkPreparesPlacementsByItselfAndReportsEachShow) {
    // Placement "video" fails its first load and its first show, while "inter" has no settings of
    // its own and follows the defaults.
    Use(R"({"uads": {"default": {"latency": 1, "retry": 2, "video_seconds": 2},
            "units": {"video": {"script": ["fail", "fill"], "show_script": ["fail"]}, "inter": {}}}})");
    auto& ads = uads::Advertisement::Instance();
    EXPECT_FALSE(ads.IsReady("inter"));
    ads.Initialize("key", false);
    EXPECT_TRUE(ads.IsInitialized());
    // Initialize starts preparing the listed placements, but the first answer needs the latency of
    // 1 s.
    EXPECT_FALSE(ads.IsReady("inter"));
    EXPECT_FALSE(ads.IsReady("other"));  // unlisted: starts preparing now
    Step(10);
    EXPECT_TRUE(ads.IsReady("inter"));
    EXPECT_TRUE(ads.IsReady("other"));
    EXPECT_FALSE(ads.IsReady("video"));  // failed at 1 s, tried again at 3 s
    // The second try begins at 3 s and needs another second, so "video" is ready at 4 s, exactly
    // where these 30 frames end.
    Step(30);
    ASSERT_TRUE(ads.IsReady("video"));

    std::vector<uads::ShowResult> results;
    // The same callback serves every show below, so results holds one entry for each Show call, in
    // order.
    uads::ShowOptions options{[&](uads::ShowResult r) { results.push_back(r); }};
    ads.Show("video", options);  // the show script's failure: nothing comes on screen
    EXPECT_FALSE(sim().IsShowingFullScreen());
    Step();
    // The failed show did not use up the ad, so the placement can be played one frame later
    // without loading again.
    ads.Show("video", options);  // played, closed early
    // Half a second of a 2 s video, so closing it now reports Skipped.
    Step(5);
    sim().CloseFullScreen();
    Step();
    EXPECT_FALSE(ads.IsReady("video"));  // prepares anew after a show
    Step(10);
    ASSERT_TRUE(ads.IsReady("video"));
    ads.Show("video", options);  // watched to the end
    // Twenty frames are the full 2 s, so the same close now reports Finished.
    Step(20);
    sim().CloseFullScreen();
    Step();
    // The placement was used up by the show before, and a Show that is not ready still reports
    // Failed rather than staying silent.
    ads.Show("video", options);  // not ready
    Step();
    using R = uads::ShowResult;
    EXPECT_EQ(results, (std::vector<R>{R::Failed, R::Skipped, R::Finished, R::Failed}));

    // The position is set before the banner is shown, and the simulator must report it at the
    // bottom.
    ads.BannerSetPosition(uads::BannerPosition::BottomCenter);
    ads.BannerShow("inter");
    ASSERT_EQ(sim().VisibleBanners().size(), 1u);
    EXPECT_FALSE(sim().VisibleBanners()[0].top);
    ads.BannerHide();
    EXPECT_TRUE(sim().VisibleBanners().empty());
}

TEST_F(AdSimTest, UnsupportedSecondNetworkStaysUninitialised) {
    Use(R"({"uads": {"supported": false}})");
    auto& ads = uads::Advertisement::Instance();
    EXPECT_FALSE(ads.IsSupported());
    // Initialize has no effect on an unsupported device, and waiting 3 s does not change that.
    ads.Initialize("key", false);
    Step(30);
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsReady("x"));
}

TEST_F(AdSimTest, TheSameSeedGivesTheSameFills) {
    // Sets a profile with the given seed and writes 40 load results as a string of 1 and 0.
    // Setting the profile again restarts the random sequence, otherwise the second run with seed
    // 11 would carry on where the first one stopped.
    auto run = [&](std::uint32_t seed) {
        Use(R"({"seed": )" + std::to_string(seed) + R"(, "admob": {"default": {"fill_rate": 0.5}}})");
        std::string fills;
        for (int i = 0; i < 40; ++i)
            fills += sim().NextLoad(platform::AdNetworkKind::Admob, "u").filled ? '1' : '0';
        return fills;
    };
    std::string first = run(11);
    EXPECT_EQ(run(11), first);
    // Both outcomes must occur, since a simulator that always filled or never filled would pass
    // the comparison above too.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(AdSimTest, TestAdsAreDrawnAboveTheGameAndTheCloseButtonTakesTheTap) {
    // With this size the tap at 360, 640 further down lands in the middle of the screen.
    engine::Screen::Instance().SetSize(720, 1280);
    engine::Node* root = engine::Scene::Instance().Root();
    engine::Input::Instance();
    Use(R"({"admob": {"default": {"latency": 0}}})");
    auto view = admob::BannerView::Create("bn", admob::AdSize::Banner, admob::AdPosition::Top);
    view->LoadAd({});
    auto ad = admob::InterstitialAd::Create("in");
    ad->OnAdClosed = [&] { events.push_back("closed"); };
    ad->LoadAd({});
    Step();
    // A node added later would be drawn over the overlay. The next frame has to move "TestAds"
    // back to the last place among its siblings, which is the one on top.
    root->AddChild("GameScreenOpenedLater");
    Step();
    engine::Node* overlay = root->Find("TestAds");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->SiblingIndex(), root->ChildCount() - 1);
    EXPECT_TRUE(root->Find("TestAds/Banners/Banner"));

    ad->Show();
    Step();
    engine::Node* close = root->Find("TestAds/Interstitial/BtnClose");
    ASSERT_TRUE(close);
    // A tap elsewhere on the ad changes nothing.
    engine::Input::Instance().InjectPointerDown({360, 640}, engine::PointerSpace::Canvas);
    engine::Input::Instance().InjectPointerUp({360, 640}, engine::PointerSpace::Canvas);
    EXPECT_TRUE(sim().IsShowingFullScreen());
    // The point is taken from the button itself, so the test does not depend on where the layout
    // puts it.
    engine::Vec2 at = close->WorldRect().Center();
    engine::Input::Instance().InjectPointerDown(at, engine::PointerSpace::Canvas);
    engine::Input::Instance().InjectPointerUp(at, engine::PointerSpace::Canvas);
    // The tap closes the ad at once, without a frame; only the callback needs the steps that
    // follow.
    EXPECT_FALSE(sim().IsShowingFullScreen());
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(root->Find("TestAds/Interstitial"));

    // The back key closes the ad and reaches nothing beneath it; with no ad up it passes on.
    ad->LoadAd({});
    Step();
    ad->Show();
    Step();
    engine::Input::Instance().InjectBackKey();
    Step();
    EXPECT_FALSE(sim().IsShowingFullScreen());
    // The key was used up by the ad, so game code asking in the same frame must not see it and
    // leave its own screen too.
    EXPECT_FALSE(engine::Input::Instance().GetBackKeyDown());
    engine::Input::Instance().InjectBackKey();
    Step();
    EXPECT_TRUE(engine::Input::Instance().GetBackKeyDown());
}

}  // namespace
