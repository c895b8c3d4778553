// Headless pictures of the ad layer over the game, on the phone and tablet shapes, written to the
// build tree for review: a test banner, an interstitial, the rewarded video, the video offer, the
// rate prompt, the win dialog's promotion row and the promotion dialog.
#include <filesystem>
#include <fstream>

#include "ads/AdSdk.h"
#include "ads/UITipPayConfirm.h"
#include "app/UIControl.h"
#include "app_fixture.h"
#include "game/DataUser.h"
#include "game/UIGame.h"
#include "platform/Json.h"
#include "platform/ads/AdSimulator.h"
#include "screens/UIWin.h"
#include "support/scene_shot.h"

namespace apptest {

// Starts the app at a given device shape and saves a picture of each ad format and dialog. Boot
// fixes the device name and picture size that Shoot uses, so it has to run before the first Shoot.
// UseRemote takes effect only at the next start, so it comes before Restart and Boot. The pictures
// are not compared with anything; the assertions only make sure that the scene is up and that a
// full-screen ad is showing when its picture is taken.
class AdsShots : public AppTest {
  protected:
    void Shoot(const std::string& name) {
        testsupport::ShootScene(mWidthPx, mHeightPx, "ads_" + mDevice + "_" + name);
    }
    app::UIControl* Boot(const char* deviceName, int w, int h) {
        mDevice = deviceName;
        // Half the device's size keeps its proportions with a quarter of the pixels: 1080 by 1920
        // becomes 540 by 960.
        mWidthPx = w / 2;
        mHeightPx = h / 2;
        // Set before the scene is created, so that it is built for this shape.
        SetScreen(mWidthPx, mHeightPx);
        std::string error;
        auto profile = platform::AdSimProfile::Parse(
            R"({"admob": {"default": {"latency": 0.1, "video_seconds": 5}}})", error);
        platform::AdSimulator::Instance().SetProfile(*profile);
        engine::Node* main = app::CreateMainScene(root());
        app::UIControl* control = main ? main->GetComponent<app::UIControl>() : nullptr;
        EXPECT_TRUE(FramesUntil([&] {
            return control && control->uiGame->isPlayingGame && !ads::AdSdk::Instance().AdList().empty();
        }));
        // The wait above does not look at the opening mask, unlike the one in the flow test, so
        // two seconds are allowed for the table to settle.
        Frames(120);
        return control;
    }
    void Settle(app::UIControl*) { Frames(60); }
    // The remote values of the next start: the first network alone, every format on but the video's switch.
    void UseRemote(const std::string& video) {
        platform::Json values = {
            {"ad_provider", "admob2=1"},
            {"app_opts", "ad_is_open=1;recommend_is_open=1;check_dog=0"},
            {"ad_opts", "banner_on=1;interstitial_on=1;" + video},
            {"banner_opts", "admob2_b=1"},
            {"interstitial_opts", "admob2_i=1"},
            {"video_opts", "admob2_v=1"},
            {"admob2_ids", "admob2_b=test-banner;admob2_i=test-interstitial;admob2_v=test-video"},
        };
        std::string path = device().Settings().dataDir + "/remote-shots.json";
        std::filesystem::create_directories(device().Settings().dataDir);
        std::ofstream(path) << values.dump();
        device().MutableSettings().remoteConfigFile = path;
    }

    std::string mDevice;
    int mWidthPx = 0, mHeightPx = 0;
};

TEST_F(AdsShots, EveryFormatAndDialog) {
    struct Shape {
        const char* name;
        int w, h;
    };
    for (const Shape& shape : {Shape{"phone", 1080, 1920}, Shape{"tablet", 1536, 2048}}) {
        UseRemote("video_on=1");
        Restart();
        app::UIControl* control = Boot(shape.name, shape.w, shape.h);
        ASSERT_TRUE(control);
        platform::AdSimulator& sim = platform::AdSimulator::Instance();
        Shoot("banner");

        ads::AdSdk::Instance().ShowInterstitial();
        Frames(10);
        ASSERT_TRUE(sim.IsShowingFullScreen());
        Shoot("interstitial");
        sim.CloseFullScreen();
        Frames(30);

        game::DataUser::Instance().DecreaseMagicTime(10);
        control->ShowPayConfirm([] {});
        Settle(control);
        Shoot("pay_confirm");
        // Called directly instead of tapped; the input path is not what is being pictured here.
        control->uiPayConfirm->PayConfirm();
        Frames(90);
        ASSERT_TRUE(sim.IsShowingFullScreen());
        Shoot("rewarded_countdown");
        // The video lasts 5 seconds, or 300 frames. The picture before this falls within its first
        // 90 frames, during the countdown, and 320 more pass the end wherever in that span it
        // began.
        Frames(320);
        Shoot("rewarded_earned");
        sim.CloseFullScreen();
        Frames(60);

        // The video switch is read at start-up, so the unavailable pop-up needs a second run.
        // Restart ends the old scene, so `control` must be fetched again.
        UseRemote("video_on=0");
        Restart();
        control = Boot(shape.name, shape.w, shape.h);
        control->ShowPayConfirm([] {});
        Settle(control);
        control->uiPayConfirm->PayConfirm();
        Frames(90);
        Shoot("video_unavailable");
        PressBack();
        Frames(40);

        control->ShowWin();
        Frames(150);
        Shoot("win_promotion");
        control->uiWin->BtnAd();
        Settle(control);
        Shoot("promotion");
        // The promotion covers the win dialog, so it is closed first, and both are gone before the
        // rate prompt is pictured.
        PressBack();
        Frames(40);
        control->uiWin->Close(false);
        Frames(30);

        control->ShowTipRate();
        Settle(control);
        Shoot("rate");
    }
}

}  // namespace apptest
