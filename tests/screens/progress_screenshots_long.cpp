// Headless pictures of the progress screens on the phone, tall and tablet shapes, written to the
// build tree for review: the menu, the win dialog with a record badge, the statistics, the
// calendar with won, open and future dates, the celebration mid-way and the invitation.
#include "game/UICard.h"
#include "game/model_fixture.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataCardStatistic.h"
#include "screens/UIDailyChallenge.h"
#include "screens/UIMenu.h"
#include "screens/UITipDailyChallenge.h"
#include "screens/UITipStatistics.h"
#include "screens/UIWin.h"
#include "screens_fixture.h"
#include "support/scene_shot.h"

namespace screenstest {

class ProgressShots : public ScreensTest {
  protected:
    void Shoot(const std::string& name) {
        const engine::Screen& screen = engine::Screen::Instance();
        testsupport::ShootScene(screen.Width(), screen.Height(), name);
    }
    void Win() {
        Tap(ui()->mBoard->CardById(game_test::CardId("KD"))->GetNode());
        ASSERT_TRUE(FramesUntil([&] { return ui()->mFinishedGame; }, 60));
        ASSERT_TRUE(Opened(control->uiWin));
        Frames(60);  // the parts have entered
    }
    void ShootAll(const std::string& device) {
        // A few won dates, so the calendar shows all its looks.
        ASSERT_NE(Boot(), nullptr);
        auto& calendar = records::DataCalendarChallenge::Instance();
        for (int date : {2, 3, 5, 9, 10}) calendar.CompleteDate(11, date);
        auto& stats = records::DataCardStatistic::Instance();
        stats.SetGameStats(1, true, 1240, 118, 312);
        stats.SetGameStats(1, false, 0, 0, 0);
        stats.SetGameStats(0, true, 980, 141, 405);

        Tap(ui()->mBtnMenu);
        ASSERT_TRUE(Opened(control->uiMenu));
        Shoot("menu-" + device);
        TapIn(control->uiMenu.Get(), "Panel/BtnStatistics");
        ASSERT_TRUE(Opened(control->uiTipStatistics));
        Shoot("statistics-" + device);
        TapIn(control->uiTipStatistics.Get(), "Panel/BtnClose");
        ASSERT_TRUE(Gone(control->uiTipStatistics));
        control->ShowDaily();
        ASSERT_TRUE(Opened(control->uiDailyChallenge));
        Shoot("calendar-" + device);
        TapIn(control->uiDailyChallenge.Get(), "Panel/BtnClose");
        ASSERT_TRUE(Gone(control->uiDailyChallenge));
        control->ShowTipDailyChallenge();
        ASSERT_TRUE(Opened(control->uiTipDailyChallenge));
        Shoot("invitation-" + device);

        Restart();
        ASSERT_NE(BootWith(NearlyWon()), nullptr);
        Win();
        Shoot("win-" + device);

        Restart();
        ASSERT_NE(BootWith(NearlyWonDaily(12)), nullptr);
        Win();
        TapIn(control->uiWin.Get(), "Panel/BtnPlay");
        ASSERT_TRUE(FramesUntil([&] { return control->uiDailyChallenge->IsShow(); }));
        Frames(60 + 60);  // the calendar has opened; the big crown shows
        Shoot("celebration-" + device);
        Frames(72);  // the crown flies into its date
        Shoot("celebration-landing-" + device);
        Frames(60);
        Shoot("calendar-after-win-" + device);
    }
};

TEST_F(ProgressShots, Phone) {
    SetScreen(1080, 1920);
    Restart();
    ShootAll("phone");
}

TEST_F(ProgressShots, Tall) {
    SetScreen(1080, 2340);
    Restart();
    ShootAll("tall");
}

TEST_F(ProgressShots, Tablet) {
    SetScreen(1536, 2048);
    Restart();
    ShootAll("tablet");
}

}  // namespace screenstest
