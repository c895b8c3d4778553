#pragma once
// The whole app booted over a memory store on 15 March 2026 (a Sunday-first month; the calendar
// holds April 2025 to March 2026), with taps through the pointer path.
#include "app/UIControl.h"
#include "app/app_fixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/UIGame.h"
#include "game/model_fixture.h"
#include "records/GameSaveData.h"

namespace screenstest {

// One card short of a win: the King of diamonds lies face up on the first tableau pile.
inline game::GamePlayingState NearlyWon() {
    using game_test::SuitRun;
    return game_test::RecordOf(game_test::Table().Tableau({"KD"}).Foundation(
        {SuitRun('S', 13), SuitRun('H', 13), SuitRun('C', 13), SuitRun('D', 12)}));
}

// The same as the daily challenge of `date` March 2026 (the calendar's last page).
inline game::GamePlayingState NearlyWonDaily(int date) {
    game::GamePlayingState record = NearlyWon();
    record.mGameMode = 1;
    record.mDailyChallengeYear = 2026;
    record.mDailyChallengeMonth = 3;
    record.mDailyChallengeDate = date;
    record.mDailyChallengeId = date + 3 * 31 - 31;
    return record;
}

class ScreensTest : public apptest::AppTest {
  protected:
    ~ScreensTest() override { testsupport::CaptureErrors(errors); }

    // Starts the app and waits until a game is on the table and idle.
    app::UIControl* Boot() {
        engine::Node* main = app::CreateMainScene(root());
        EXPECT_NE(main, nullptr);
        control = main ? main->GetComponent<app::UIControl>() : nullptr;
        EXPECT_TRUE(FramesUntil([&] {
            return control && control->uiGame->isPlayingGame && !control->uiGame->mMask->ActiveSelf() &&
                   !control->uiGame->mBoard->IsBusy();
        }));
        return control;
    }
    app::UIControl* BootWith(const game::GamePlayingState& record) {
        records::GameSaveData::Instance().Save(game::GAME_PLAYING_STATE_KEY, record);
        return Boot();
    }
    game::UIGame* ui() { return control->uiGame.Get(); }

    void Tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec3 p = node->Position();
        engine::Input::Instance().InjectPointerDown({p.x, p.y}, engine::PointerSpace::Canvas);
        Frame();
        engine::Input::Instance().InjectPointerUp({p.x, p.y}, engine::PointerSpace::Canvas);
        Frame();
    }
    // A widget of a dialog by its path below the dialog's node.
    template <class D>
    void TapIn(D* dialog, const char* path) {
        ASSERT_NE(dialog, nullptr);
        engine::Node* node = dialog->GetNode()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        Tap(node);
    }
    // Steps until the dialog has shown and its opening animation has ended.
    template <class D>
    bool Opened(const engine::Ref<D>& dialog) {
        return FramesUntil([&] { return dialog && dialog->IsShow(); }) && (Frames(40), true);
    }
    template <class D>
    bool Gone(const engine::Ref<D>& dialog) {
        return FramesUntil([&] { return !dialog || !dialog->IsShow(); });
    }
    static std::string TextOf(engine::Text* text) { return text ? text->GetText() : "<none>"; }

    app::UIControl* control = nullptr;
};

}  // namespace screenstest
