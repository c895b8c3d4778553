// The play state through the whole app: the controller keeps the mode and the daily challenge; a
// resumed game hands them to it, and the save, the win and the mode caption read them back. The
// game screen's buttons reach the controller's pop-up calls.
#include <string>
#include <vector>

#include "ads/UITipPayConfirm.h"
#include "app/UIControl.h"
#include "app_fixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/DataUser.h"
#include "game/UICard.h"
#include "game/UIGame.h"
#include "game/model_fixture.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataStatistics.h"
#include "records/GameSaveData.h"
#include "screens/UIDailyChallenge.h"
#include "screens/UIMenu.h"
#include "screens/UIOption.h"
#include "screens/UITheme.h"
#include "screens/UIWin.h"

namespace apptest {
using app::UIControl;
using GameMode = app::ManagerConfig::GameMode;

class PlayStateTest : public AppTest {
  protected:
    PlayStateTest() { CaptureLog(); }
    // The run ends after this fixture's members are gone: its last lines go to the errors only.
    ~PlayStateTest() override { testsupport::CaptureErrors(errors); }
    void CaptureLog() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
            log.emplace_back(line);
        });
    }
    // One card short of a win: the King of diamonds lies face up on the first tableau pile.
    static game::GamePlayingState NearlyWon() {
        using game_test::SuitRun;
        return game_test::RecordOf(game_test::Table().Tableau({"KD"}).Foundation(
            {SuitRun('S', 13), SuitRun('H', 13), SuitRun('C', 13), SuitRun('D', 12)}));
    }
    // Stores the record, starts the app and waits until the game screen has resumed it.
    UIControl* BootWith(const game::GamePlayingState& record) {
        records::GameSaveData::Instance().Save(game::GAME_PLAYING_STATE_KEY, record);
        return Boot();
    }
    UIControl* Boot() {
        engine::Node* main = app::CreateMainScene(root());
        EXPECT_NE(main, nullptr);
        UIControl* control = main ? main->GetComponent<UIControl>() : nullptr;
        // Playing, the deal or the resume landed and the mask is down.
        EXPECT_TRUE(FramesUntil([&] {
            return control && control->uiGame->isPlayingGame && !control->uiGame->mMask->ActiveSelf() &&
                   !control->uiGame->mBoard->IsBusy();
        }));
        return control;
    }
    void Tap(engine::Node* node) {
        const engine::Vec3 p = node->Position();
        engine::Input::Instance().InjectPointerDown({p.x, p.y}, engine::PointerSpace::Canvas);
        Frame();
        engine::Input::Instance().InjectPointerUp({p.x, p.y}, engine::PointerSpace::Canvas);
        Frame();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const std::string& line : log) {
            if (line.rfind("UIControl Show", 0) == 0) out.push_back(line.substr(10, line.find(':') - 10));
        }
        return out;
    }
    std::vector<std::string> log;
};

TEST_F(PlayStateTest, AResumedGameKeepsItsModeAndDateThroughSaveAndWin) {
    struct Case {
        const char* name;
        int mode, year, month, date, id;
        bool marks;  // its win completes a calendar date
    };
    // The app runs on 2026-03-15: its calendar holds April 2025 to March 2026.
    const Case cases[] = {
        {"daily", 1, 2025, 12, 31, 372, true},
        {"daily, month gone from the calendar", 1, 2024, 12, 31, 372, false},
        {"classic", 0, 2025, 12, 31, 372, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        CaptureLog();
        log.clear();
        game::GamePlayingState record = NearlyWon();
        record.mGameMode = c.mode;
        record.mDailyChallengeCalendarPageIndex = 11;  // stale: the page is looked up again
        record.mDailyChallengeYear = c.year;
        record.mDailyChallengeMonth = c.month;
        record.mDailyChallengeDate = c.date;
        record.mDailyChallengeId = c.id;
        UIControl* control = BootWith(record);
        ASSERT_NE(control, nullptr);
        game::UIGame* ui = control->uiGame.Get();
        auto& calendar = records::DataCalendarChallenge::Instance();
        const int page = calendar.GetNewCalendarPageIndex(c.year, c.month);
        const bool daily = c.mode == 1;
        if (daily) {
            EXPECT_EQ(page != records::DataCalendarChallenge::kNoPage, c.marks);
        }

        EXPECT_EQ(control->GetCurrentGameMode(), daily ? GameMode::daily : GameMode::normal);
        EXPECT_EQ(ui->mTextModeName->GetText(), daily ? "Daily" : "Classic");
        if (daily) {
            EXPECT_EQ(control->GetDailyChallengeCalendarPageIndex(), page);
            EXPECT_EQ(control->GetDailyChallengeYear(), c.year);
            EXPECT_EQ(control->GetDailyChallengeMonth(), c.month);
            EXPECT_EQ(control->GetDailyChallengeDate(), c.date);
            EXPECT_EQ(control->GetDailyChallengeId(), c.id);
        }

        // Sent to the background: saved back in its own mode, with the controller's daily fields.
        control->OnApplicationPause(true);
        auto saved =
            records::GameSaveData::Instance().Load<game::GamePlayingState>(game::GAME_PLAYING_STATE_KEY);
        ASSERT_TRUE(saved);
        EXPECT_TRUE(saved->HasTable());
        EXPECT_EQ(saved->mGameMode, c.mode);
        if (daily) {
            EXPECT_EQ(saved->mDailyChallengeCalendarPageIndex, page);
            EXPECT_EQ(saved->mDailyChallengeYear, c.year);
            EXPECT_EQ(saved->mDailyChallengeMonth, c.month);
            EXPECT_EQ(saved->mDailyChallengeDate, c.date);
            EXPECT_EQ(saved->mDailyChallengeId, c.id);
        }

        // The last card wins: a daily win marks its date, a classic one marks nothing.
        const int completeBefore = calendar.GetAllCompleteDateCount();
        const int winsBefore = records::DataStatistics::Instance().WinTimes();
        Tap(ui->mBoard->CardById(game_test::CardId("KD"))->GetNode());
        ASSERT_TRUE(FramesUntil([&] { return ui->mFinishedGame; }, 60));
        Frames(20);
        EXPECT_EQ(records::DataStatistics::Instance().WinTimes(), winsBefore + 1);
        EXPECT_EQ(calendar.GetAllCompleteDateCount(), completeBefore + (c.marks ? 1 : 0));
        if (c.marks) {
            EXPECT_TRUE(calendar.GetDateComplete(page, c.date));
        }
        EXPECT_EQ(control->uiDailyChallenge->mShowNewDateComplete, c.marks);
        EXPECT_TRUE(control->uiWin && control->uiWin->IsShow());
        EXPECT_TRUE(errors.empty()) << errors.front();
        errors.clear();
    }
}

TEST_F(PlayStateTest, TheButtonsReachTheControllersPopups) {
    UIControl* control = Boot();
    ASSERT_NE(control, nullptr);
    game::UIGame* ui = control->uiGame.Get();
    ASSERT_TRUE(ui->isPlayingGame);
    log.clear();
    // The built pop-ups open over the table and close again before the next button.
    Tap(ui->mBtnOption);
    ASSERT_TRUE(control->uiOption);
    EXPECT_TRUE(control->uiOption->IsShow());
    engine::Ref<app::UIFloatDialog> option(control->uiOption.Get());
    PressBack();
    EXPECT_TRUE(FramesUntil([&] { return !option; }));
    Tap(ui->mBtnTheme);
    EXPECT_TRUE(control->uiTheme->IsShow());
    PressBack();
    EXPECT_TRUE(FramesUntil([&] { return !control->uiTheme->IsShow(); }));
    game::DataUser::Instance().DecreaseMagicTime(10);
    Tap(ui->mMagicWand);
    EXPECT_TRUE(Shown().empty());
    // With no uses left the wand offers a video.
    ASSERT_TRUE(control->uiPayConfirm && control->uiPayConfirm->IsShow());
    PressBack();
    ASSERT_TRUE(FramesUntil([&] { return !control->uiPayConfirm; }));
    // The menu opens over the game, which goes on.
    Tap(ui->mBtnMenu);
    EXPECT_TRUE(control->uiMenu && control->uiMenu->IsShow());
    EXPECT_TRUE(ui->isPlayingGame);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace apptest
