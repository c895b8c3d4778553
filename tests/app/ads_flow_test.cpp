// The ad layer as the player meets it: the wand's video offer, the rating prompt and the
// promotion dialog, over the simulated networks, tapped through the real input path.
#include <algorithm>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "ads/AdSdk.h"
#include "ads/PromotedApps.h"
#include "ads/UIAdView.h"
#include "ads/UITipPayConfirm.h"
#include "app/UIControl.h"
#include "app_fixture.h"
#include "engine/input/Input.h"
#include "game/DataUser.h"
#include "game/UIGame.h"
#include "platform/Json.h"
#include "platform/ads/AdSimulator.h"
#include "screens/UIWin.h"
#include "services/GameAnalytics.h"
#include "services/GameRate.h"
#include "services/UITipRate.h"

namespace apptest {
using app::UIControl;

// Each test writes the remote values with Remote, starts the scene with Boot, acts through Tap or
// PressBack, and then reads the outcome from the simulator, the analytics events and `opened`.
// Start-up is what reads the values, so a test that needs others calls Remote, Restart and Boot in
// that order. The device outlives Restart, and with it the spawner, the settings and the stored
// preferences.
class AdsFlowTest : public AppTest {
  protected:
    AdsFlowTest() {
        // No process is started: the last argument of each command is kept, and the tests read it
        // as the address that was opened.
        device().Android().SetSpawner([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        Remote("video_on=1");
    }
    // This run's remote values: the first network alone, every format but interstitials.
    void Remote(const std::string& adOpts,
                const std::string& appOpts = "ad_is_open=1;recommend_is_open=1;rate_interval=3;check_dog=0") {
        // `adOpts` is joined on after the banner switch, so "video_on=1" yields
        // "banner_on=1;video_on=1". The names admob2_b and admob2_v occur both in the format
        // options and in admob2_ids and have to stay the same in both.
        platform::Json values = {
            {"ad_provider", "admob2=1"},          {"app_opts", appOpts},
            {"ad_opts", "banner_on=1;" + adOpts}, {"banner_opts", "admob2_b=1"},
            {"video_opts", "admob2_v=1"},         {"admob2_ids", "admob2_b=banner;admob2_v=video"},
        };
        std::string path = device().Settings().dataDir + "/remote-test.json";
        std::filesystem::create_directories(device().Settings().dataDir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the settings point to it. A stream does not create folders, hence the
        // call above.
        std::ofstream(path) << values.dump();
        device().MutableSettings().remoteConfigFile = path;
    }
    // Starts the app; the services start-up reads the remote values and makes the providers.
    UIControl* Boot() {
        std::string error;
        // A video of 3 seconds lasts 180 frames, and the watch times in the video test are chosen
        // around that number.
        auto profile = platform::AdSimProfile::Parse(
            R"({"admob": {"default": {"latency": 0.1, "video_seconds": 3}}})", error);
        platform::AdSimulator::Instance().SetProfile(*profile);
        engine::Node* main = app::CreateMainScene(root());
        UIControl* control = main ? main->GetComponent<UIControl>() : nullptr;
        // EXPECT is used because ASSERT cannot return from a function with a result. Callers
        // therefore check the returned pointer themselves. With no control the predicate stays
        // false and the wait ends after 600 frames.
        EXPECT_TRUE(FramesUntil([&] {
            return control && control->uiGame->isPlayingGame && !control->uiGame->mMask->ActiveSelf() &&
                   !ads::AdSdk::Instance().AdList().empty();
        }));
        // Half a second more, since the promotion test counts one visible banner as soon as Boot
        // returns.
        Frames(30);
        return control;
    }
    void Tap(engine::Node* node) {
        // A missing node fails the test but only leaves Tap; the calling test runs on.
        ASSERT_TRUE(node);
        const engine::Vec3 p = node->Position();
        // Press and release go into separate frames, and the node's position is passed in canvas
        // units, so the tap does not depend on the screen size.
        engine::Input::Instance().InjectPointerDown({p.x, p.y}, engine::PointerSpace::Canvas);
        Frame();
        engine::Input::Instance().InjectPointerUp({p.x, p.y}, engine::PointerSpace::Canvas);
        Frame();
    }
    platform::AdSimulator& sim() { return platform::AdSimulator::Instance(); }
    // Counts whole strings that are equal, not prefixes. The list starts afresh with each run: the
    // second video case expects no "WatchAd:true" although the first one logged it.
    int Events(const std::string& text) {
        const auto& all = services::GameAnalytics::Instance().Events();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }

    std::vector<std::string> opened;
};

TEST_F(AdsFlowTest, AVideoWatchedToTheEndBuysExactlyOneWandUse) {
    struct Case {
        bool videoOn;
        double watch;  // seconds before the close; < 0: no video plays
        int uses;
        bool overlayLeft;
        int watchedEvents, unavailableEvents;
    };
    // Four seconds outlast the 3-second video and earn the use; one second does not and leaves the
    // overlay up; with the video switched off the unavailable pop-up appears instead.
    const Case cases[] = {
        {true, 4, 1, false, 1, 0},
        {true, 1, 0, true, 0, 0},
        {false, -1, 0, false, 0, 1},
    };
    for (const auto& c : cases) {
        // The loop variable is a reference into the array, so the subtraction gives the case's
        // index, 0 to 2.
        std::string label = std::to_string(&c - cases);
        Remote(c.videoOn ? "video_on=1" : "video_on=0");
        Restart();
        UIControl* control = Boot();
        ASSERT_NE(control, nullptr);
        game::DataUser& user = game::DataUser::Instance();
        // Uses up what the wand has left, so that the tap brings up the offer and the final count
        // is just what the video gave.
        user.DecreaseMagicTime(10);
        Tap(control->uiGame->mMagicWand);
        ASSERT_TRUE(control->uiPayConfirm && control->uiPayConfirm->IsShow()) << label;
        Tap(control->uiPayConfirm->GetNode()->Find("Panel/BtnConfirm"));
        Frames(40);
        if (c.watch >= 0) {
            ASSERT_TRUE(sim().IsShowingFullScreen()) << label;
            EXPECT_TRUE(control->uiADOpen && control->uiADOpen->IsShow()) << label;
            // One second is 60 frames. Even if the video began early in the 40 frames above, the
            // short case reaches only about 100 of its 180 frames, while the long one passes 240.
            Frames(static_cast<int>(c.watch * 60));
            Tap(root()->Find("TestAds/RewardedVideo/BtnClose"));
            Frames(40);
        } else {
            EXPECT_FALSE(sim().IsShowingFullScreen()) << label;
            ASSERT_TRUE(control->uiADUnavailable && control->uiADUnavailable->IsShow()) << label;
            // Its close cross works as well as its button.
            Tap(control->uiADUnavailable->GetNode()->Find("Panel/BtnClose"));
            Frames(40);
            EXPECT_FALSE(control->uiADUnavailable && control->uiADUnavailable->IsShow()) << label;
        }
        EXPECT_EQ(user.GetMagicTime(), c.uses) << label;
        EXPECT_EQ(bool(control->uiADOpen), c.overlayLeft) << label;
        EXPECT_EQ(Events("WatchAd:true"), c.watchedEvents) << label;
        EXPECT_EQ(Events("WatchAd:false"), c.unavailableEvents) << label;
        // A video closed early leaves the overlay for the player to close.
        if (control->uiADOpen) {
            PressBack();
            Frames(40);
        }
        ASSERT_TRUE(FramesUntil([&] { return !control->uiADOpen && !control->uiPayConfirm; })) << label;
    }
}

TEST_F(AdsFlowTest, DismissingTheRatePromptCountsAsRatedAndFiveStarsOpenTheStore) {
    UIControl* control = Boot();
    ASSERT_NE(control, nullptr);
    control->ShowTipRate();
    Frames(30);
    ASSERT_TRUE(control->uiTipRate && control->uiTipRate->IsShow());
    PressBack();
    Frames(40);
    EXPECT_FALSE(control->uiTipRate);
    EXPECT_TRUE(services::GameRate::Instance().rated());
    EXPECT_EQ(Events("Rate:0"), 1);
    EXPECT_TRUE(opened.empty());

    // Called directly, the prompt comes up again although the dismissal has already set rated, so
    // the star path can be tested in the same run.
    control->ShowTipRate();
    Frames(30);
    Tap(control->uiTipRate->GetNode()->Find("Panel/Stars/Star5"));
    Frames(40);
    EXPECT_EQ(Events("Rate:5"), 1);
    // Still one: the prompt closing after a star was tapped must not be logged as a dismissal as
    // well.
    EXPECT_EQ(Events("Rate:0"), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(device().Android().PackageName()), std::string::npos);
}

TEST_F(AdsFlowTest, ThePromotionHidesTheBannerWhileUpAndOpensTheStorePageWithTheReferrer) {
    // The referrer is itself a list of pairs, so its "=" and "&" are escaped as %3D and %26.
    // Unescaped, the "&" would end the referrer and begin another parameter of the address.
    EXPECT_EQ(ads::UIAdView::StoreAddress("com.other.game", "com.tarnwick.klondike"),
              "market://"
              "details?id=com.other.game&referrer=utm_source%3Dcom.tarnwick.klondike%26utm_campaign%3Dwin");
    UIControl* control = Boot();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(sim().VisibleBanners().size(), 1u);
    // The first pass closes with the back key, the second by tapping the picture. Both must bring
    // the banner back, but only the second opens the store, which is why one address and one event
    // are expected after the loop.
    for (bool viaPicture : {false, true}) {
        control->ShowAdView(3);
        Frames(30);
        ASSERT_TRUE(control->uIAdView && control->uIAdView->IsShow());
        EXPECT_TRUE(sim().VisibleBanners().empty());
        if (viaPicture) {
            Tap(control->uIAdView->GetNode()->Find("Panel/Picture"));
        } else {
            PressBack();
        }
        Frames(40);
        EXPECT_FALSE(control->uIAdView);
        EXPECT_EQ(sim().VisibleBanners().size(), 1u) << viaPicture;
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              std::string(platform::AndroidServices::kStoreWebPage) + "com.tarnwick.tripeaks.summit");
    EXPECT_EQ(Events("AdView:com.tarnwick.tripeaks.summit"), 1);
}

TEST_F(AdsFlowTest, TheWinDialogGivesEveryThirdCountedWinToTheRatePromptAndTheOthersToAPromotion) {
    UIControl* control = Boot();
    ASSERT_NE(control, nullptr);
    const auto& apps = ads::PromotedApps();
    // Plays one win: shows the dialog, notes what it offers, closes it and waits until it is gone,
    // so the next call starts from a clear table. The state is copied out before closing because
    // the dialog does not survive it.
    auto win = [&] {
        control->ShowWin();
        Frames(120);
        screens::UIWin* dialog = control->uiWin.Get();
        EXPECT_TRUE(dialog);
        struct Seen {
            bool promoted;
            std::string app;
            bool rate;
        } seen{dialog && dialog->mAd->ActiveSelf(), dialog ? dialog->mAdAppId : "",
               control->uiTipRate && control->uiTipRate->IsShow()};
        // The prompt lies over the win dialog and has to go first. Dismissing it also counts as an
        // answer, which the wins 4 to 6 below rely on.
        if (seen.rate) {
            PressBack();
            Frames(40);
        }
        if (dialog) dialog->Close(false);
        EXPECT_TRUE(FramesUntil([&] { return !control->uiWin; }));
        return seen;
    };
    // All but the sixth game installed: only it is promoted.
    std::vector<std::string> installed(apps.begin(), apps.end());
    // Index 5 is the sixth game, so the promotion list must hold at least six entries.
    installed.erase(installed.begin() + 5);
    device().Android().SetInstalledPackages(installed);
    // With rate_interval=3, wins 1 and 2 show the promotion and win 3 shows the rate prompt in its
    // place.
    for (int w = 1; w <= 3; ++w) {
        auto seen = win();
        EXPECT_EQ(seen.rate, w == 3) << w;
        EXPECT_EQ(seen.promoted, w != 3) << w;
        if (w != 3) {
            EXPECT_EQ(seen.app, apps[5]) << w;
        }
    }
    // Answered (dismissed): no more prompts; every game installed: no promotion either.
    device().Android().SetInstalledPackages({apps.begin(), apps.end()});
    for (int w = 4; w <= 6; ++w) {
        auto seen = win();
        EXPECT_FALSE(seen.rate) << w;
        EXPECT_FALSE(seen.promoted) << w;
    }
    // With no game installed there is always one to promote, so a missing promotion below comes
    // from the options or the user type.
    device().Android().SetInstalledPackages({});
    // No promotion with the option off, or for an install classified isDog.
    struct Off {
        const char* appOpts;
        const char* userType;
    };
    // The first case leaves out recommend_is_open. The second has it on but drops check_dog=0 and
    // stores user type 1.
    for (const Off& off :
         {Off{"ad_is_open=1;check_dog=0", ""}, Off{"ad_is_open=1;recommend_is_open=1", "1"}}) {
        Remote("video_on=1", off.appOpts);
        device().Store().SetString("UserType", off.userType);
        Restart();
        control = Boot();
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(win().promoted) << off.appOpts;
    }

    // The row's tap opens the promotion of the game it shows.
    Remote("video_on=1");
    device().Store().SetString("UserType", "");
    Restart();
    control = Boot();
    ASSERT_NE(control, nullptr);
    control->ShowWin();
    Frames(120);
    ASSERT_TRUE(control->uiWin && control->uiWin->mAd->ActiveSelf());
    // Kept as a copy taken before the tap, to compare with the game the promotion then shows.
    std::string shown = control->uiWin->mAdAppId;
    Tap(control->uiWin->mAd);
    Frames(30);
    ASSERT_TRUE(control->uIAdView && control->uIAdView->IsShow());
    EXPECT_EQ(apps[control->uIAdView->AdIndex()], shown);
    EXPECT_EQ(Events("AdIcon:" + shown), 1);
}

}  // namespace apptest
