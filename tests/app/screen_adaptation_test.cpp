// Screen adaptation: the canvas match and the two stretch factors per screen, safe-area fitting of
// full-screen dialogs, the cut-out measurement, and the orientation codes.
#include "app/CutOutHelper.h"
#include "app/Orientation.h"
#include "app/ScreenFactors.h"
#include "app/UIControl.h"
#include "app_fixture.h"
#include "game/UIGame.h"

namespace apptest {
using app::Orientation;

// A screen wider than 9:16 matches the height, and its stretch is its own width-to-height ratio
// over 9:16. 1536x2048 gives 0.75 / 0.5625 = 1.3333, which mScreenRateMax cuts to 1.2; 1200x1920
// gives 0.625 / 0.5625 = 1.1111, under the cap, so both rates agree. At 9:16 or taller both stay
// 1.
TEST(ScreenFactors, MatchAndStretchPerScreen) {
    struct Case {
        int width, height;
        bool matchHeight;
        float rate, rateMax;
        float dragRate;  // one over the canvas's scale: by the heights when matching height, else the widths
    };
    const Case cases[] = {
        {1080, 1920, false, 1.0f, 1.0f, 720.0f / 1080},     // exactly 9:16
        {1080, 2340, false, 1.0f, 1.0f, 720.0f / 1080},     // taller
        {1536, 2048, true, 1.3333f, 1.2f, 1280.0f / 2048},  // tablet, capped
        {1200, 1920, true, 1.1111f, 1.1111f, 1280.0f / 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        app::ScreenFactors f = app::ScreenFactors::For(c.width, c.height);
        // Despite its name, the flag is true on the screens that match the height, where match is
        // 1.
        EXPECT_EQ(f.isMatchWidth, c.matchHeight);
        EXPECT_EQ(f.match, c.matchHeight ? 1.0f : 0.0f);
        EXPECT_NEAR(f.mScreenRate, c.rate, 1e-4);
        EXPECT_NEAR(f.mScreenRateMax, c.rateMax, 1e-4);
        EXPECT_FLOAT_EQ(f.dragRate, c.dragRate);
    }
}

class ScreenAdaptationTest : public AppTest {
  protected:
    // A virtual call made while the base class is being constructed cannot reach this override, so
    // the registration is called from here.
    ScreenAdaptationTest() { RegisterTestComponents(); }
    void RegisterTestComponents() override {
        engine::Templates::Instance().Register<app::UIDialog>("RecordingScreen");
    }
};

TEST_F(ScreenAdaptationTest, TheControllerMatchesTheCanvasWhenItIsCreated) {
    // The size has to be set before the scene is created, because the controller works out its
    // factors at creation.
    SetScreen(1536, 2048);
    engine::Node* main = app::CreateMainScene(root());
    ASSERT_NE(main, nullptr);
    auto* control = main->GetComponent<app::UIControl>();
    EXPECT_TRUE(control->IsMatchWidth());
    EXPECT_NEAR(control->ScreenRate(), 1.3333f, 1e-4);
    EXPECT_NEAR(control->ScreenRateMax(), 1.2f, 1e-4);
    EXPECT_EQ(engine::Canvas::Instance().Match(), 1.0f);
    // With the height held at 1280 units, 2048 pixels scale by 0.625.
    EXPECT_NEAR(engine::Canvas::Instance().Size().y, 1280, 1e-3);  // the height is kept
}

TEST_F(ScreenAdaptationTest, FullScreenDialogsFitTheSafeAreaOnceAndPopupsCoverTheScreen) {
    SetScreen(1080, 2340);
    // The area is x, y, width, height in pixels. The anchors are its edges over the screen size:
    // 100 / 2340 = 0.042735 at the bottom and (100 + 2140) / 2340 = 0.957265 at the top.
    engine::Screen::Instance().SetSafeArea({0, 100, 1080, 2140});
    auto* game = app::UIDialog::Create<app::UIDialog>(root(), "TestScreen");  // a full-screen dialog
    ASSERT_NE(game, nullptr);
    game->Show(false);
    EXPECT_NEAR(game->GetNode()->AnchorMin().x, 0, 1e-6);
    EXPECT_NEAR(game->GetNode()->AnchorMin().y, 0.042735f, 1e-6);
    EXPECT_NEAR(game->GetNode()->AnchorMax().x, 1, 1e-6);
    EXPECT_NEAR(game->GetNode()->AnchorMax().y, 0.957265f, 1e-6);
    EXPECT_TRUE(game->IsAdaptive());

    // A second fit to this area would move the lower anchor to 300 / 2340 = 0.128205, so the
    // unchanged value below shows that reopening does not fit again.
    engine::Screen::Instance().SetSafeArea({0, 300, 1080, 1800});
    game->Close(false);
    game->Show(false);
    EXPECT_NEAR(game->GetNode()->AnchorMin().y, 0.042735f, 1e-6);  // not recomputed

    // The pop-up is created while the safe area is still inset, yet its anchors span the whole
    // screen.
    auto* popup = app::UIDialog::Create<app::UIConfirm>(root(), "UIConfirm");
    popup->Show(false);
    EXPECT_EQ(popup->GetNode()->AnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(popup->GetNode()->AnchorMax(), (engine::Vec2{1, 1}));
}

TEST_F(ScreenAdaptationTest, CutOutFromTheStatusBarHeight) {
    struct Case {
        const char* platform;
        int bar, dpi;
        bool cutout;
        int notch, height;
    };
    // The default bar is 24 units at 160 dpi, so 24 * 480 / 160 = 72 px. An excess of 3 px is no
    // cut-out and 11 px is one, so the limit lies between them.
    const Case cases[] = {
        {"android", 96, 480, true, 96, 2340},   // default 72 px: 24 more
        {"android", 75, 480, false, 75, 2340},  // 3 more
        {"android", 75, 430, true, 75, 2340},   // default 64.5 rounds to even: 64, so 11 more
        {"android", 0, 480, false, 0, 2340},    // no status-bar resource
        {"desktop", 96, 480, false, 0, 0},      // only Android measures
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.bar));
        platform::AndroidServices& android = device().Android();
        android.SetIsAndroid(std::string(c.platform) == "android");
        android.SetStatusBarHeight(c.bar);
        android.SetDisplayMetrics(1080, 2340, c.dpi);
        // The device values are set first and the helper is fetched only after the restart, so
        // that each case is measured from its own values.
        Restart();
        app::CutOutHelper& helper = app::CutOutHelper::Instance();
        EXPECT_EQ(helper.IsCutoutDisplay(), c.cutout);
        // The notch height is the bar's height even when no cut-out is found, as in the 75 px case
        // at 480 dpi; off Android both heights stay 0.
        EXPECT_EQ(helper.notchHeight(), c.notch);
        EXPECT_EQ(helper.deviceHeight(), c.height);
    }
}

TEST(OrientationCodes, NamesMappingsAndLayouts) {
    EXPECT_EQ(Orientation::ToString(0), "portrait");
    EXPECT_EQ(Orientation::ToString(1), "landscape");
    EXPECT_EQ(Orientation::ToString(2), "auto");
    // A code outside the three named ones gives the text "null" instead of failing.
    EXPECT_EQ(Orientation::ToString(5), "null");
    // The flat positions, 5 and 6, say nothing about the layout and map to 0, while 3 passes
    // through unchanged.
    EXPECT_EQ(Orientation::DeviceOrientationToScreenOrientation(5), 0);  // face up
    EXPECT_EQ(Orientation::DeviceOrientationToScreenOrientation(6), 0);
    EXPECT_EQ(Orientation::DeviceOrientationToScreenOrientation(3), 3);
    EXPECT_EQ(Orientation::ScreentOrientationToMyOrientation(4), Orientation::landscape);
    EXPECT_EQ(Orientation::ScreentOrientationToMyOrientation(2), Orientation::portrait);
    // Codes 1 and 2 share the portrait layout, 3 and 4 the landscape one.
    EXPECT_TRUE(Orientation::IsSameLayout(3, 4));
    EXPECT_TRUE(Orientation::IsSameLayout(1, 2));
    EXPECT_FALSE(Orientation::IsSameLayout(1, 3));
}

TEST_F(ScreenAdaptationTest, OrientationChangeIsIgnoredDuringTheAutomaticFinish) {
    engine::Node* main = app::CreateMainScene(root());
    ASSERT_NE(main, nullptr);
    auto* control = main->GetComponent<app::UIControl>();
    // The flag is set by hand, so no finish has to be running. The same call is repeated once it
    // is cleared, which shows that the flag alone held the change back.
    control->uiGame->isAutoPlay = true;
    control->OnOrientationChange(3);
    EXPECT_EQ(Orientation::CurrentOrientation(), Orientation::portrait);
    control->uiGame->isAutoPlay = false;
    control->OnOrientationChange(3);
    EXPECT_EQ(Orientation::CurrentOrientation(), Orientation::landscape);
    control->OnOrientationChange(5);  // face up: undefined
    EXPECT_EQ(app::ScreenOrientation::Instance().Get(), 0);
}

}  // namespace apptest
