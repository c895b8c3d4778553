/*
 * Finds the main scene's widgets, fits the canvas to the screen and opens pop-ups on request. The
 * openers built on CreatePopup get null while a pop-up of that kind is live, so they fill and show
 * only a dialog they have just made. The controller hands itself to the game screen as its host in
 * Awake and withdraws in OnDestroy.
 */
#include "app/UIControl.h"

#include "app/Orientation.h"
#include "engine/core/Log.h"
#include "game/UIGame.h"
#include "screens/UIDailyChallenge.h"
#include "screens/UIMenu.h"
#include "screens/UITheme.h"
#include "screens/UITipDailyChallenge.h"
#include "screens/UITipStatistics.h"
#include "screens/UIWin.h"

namespace app {

void UIControl::Awake() {
    // Before any screen lays itself out.
    CheckCanvasScalerMatch();
    canvas = GetNode();
    mBottomBG = GetWidget<engine::Image>("BottomBG");
    mTopBG = GetWidget<engine::Image>("TopBG");
    mTopBGFadeoutAnimation = GetWidget<engine::TweenAnimation>("TopBG");
    engine::Node* particles = GetWidget<engine::Node>("BgParticles");
    // The order of the children matters: UpdateBgParticle indexes this list with the theme's
    // background id, so reordering them pairs effects with the wrong backgrounds.
    for (int i = 0; i < particles->ChildCount(); ++i) mBgParticles.emplace_back(particles->Child(i));
    uiGame = GetWidget<game::UIGame>("UIGame");
    if (uiGame) uiGame->SetGameHost(this);
    uiDailyChallenge = GetWidget<screens::UIDailyChallenge>("UIDailyChallenge");
    uiTheme = GetWidget<screens::UITheme>("UITheme");
    uiLoadingScene = GetWidget<UILoadingScene>("UILoadingScene");
}

void UIControl::CheckCanvasScalerMatch() {
    const engine::Screen& screen = engine::Screen::Instance();
    // A 1080x1920 screen has ratio 0.5625 and keeps match 0; 1536x2048 has 0.75, giving match 1, a
    // screen rate of 1.33 and a capped rate of 1.2.
    mScreenFactors = ScreenFactors::For(screen.Width(), screen.Height());
    canvasScaler = &engine::Canvas::Instance();
    canvasScaler->SetMatch(mScreenFactors.match);
}

void UIControl::OnOrientationChange(int deviceOrient) {
    // A turn during auto-play is dropped, not queued: the stored orientation stays until a later
    // call.
    if (uiGame && uiGame->isAutoPlay) return;
    int so = Orientation::DeviceOrientationToScreenOrientation(deviceOrient);
    ScreenOrientation& current = ScreenOrientation::Instance();
    if (so != current.Get()) current.Set(so);
}

void UIControl::ShowConfirm(engine::Callback<> confirmcallback) {
    if (UIConfirm* confirm = CreatePopup(uiConfirm, "UIConfirm")) {
        confirm->SetData(std::move(confirmcallback));
        confirm->Show(true);
    }
}

void UIControl::ShowTipDailyChallenge() {
    if (auto* tip = CreatePopup(uiTipDailyChallenge, "UITipDailyChallenge")) tip->Show(true);
}

void UIControl::ShowTipStatistics(bool playAni) {
    if (auto* statistics = CreatePopup(uiTipStatistics, "UITipStatistics")) statistics->Show(playAni);
}

void UIControl::ShowDaily() {
    // Showing it while open would sign it in over itself.
    if (uiDailyChallenge && !uiDailyChallenge->IsShow()) uiDailyChallenge->Show(true);
}

void UIControl::SetDailyNewDateComplete() {
    if (uiDailyChallenge) uiDailyChallenge->mShowNewDateComplete = true;
}

void UIControl::ShowWin() {
    if (auto* win = CreatePopup(uiWin, "UIWin")) win->Show(true);
}

void UIControl::ShowMenu() {
    if (auto* menu = CreatePopup(uiMenu, "UIMenu")) menu->Show(true);
}

void UIControl::SetCurrentGameDailyState(int calendarPageIndex, int year, int month, int date, int id) {
    mDailyChallengeCalendarPageIndex = calendarPageIndex;
    mDailyChallengeYear = year;
    mDailyChallengeMonth = month;
    mDailyChallengeDate = date;
    mDailyChallengeId = id;
}

void UIControl::DoWaitFor(double time, engine::Callback<> cb) {
    // The lambda captures nothing on purpose. A coroutine copies its parameters into its own
    // frame, but captures stay in the lambda object, which is gone when DoWaitFor returns, long
    // before the wait ends.
    auto wait = [](double time, engine::Callback<> cb) -> engine::Routine {
        co_await engine::Wait::Seconds(time);
        cb();
    };
    StartRoutine(wait(time, std::move(cb)));
}

engine::Messenger& UIControl::Bus() {
    return engine::RunContext::Current().Get<engine::Messenger>();
}

void UIControl::OnDestroy() {
    // The game screen must not keep a host that is being destroyed; the check covers a screen that
    // went first.
    if (uiGame) uiGame->SetGameHost(nullptr);
    // Find is used here instead of Bus(), so that a run context without a messenger is tolerated
    // during teardown. The id list is empty if start-up never reached the banner stage.
    if (engine::Messenger* bus = engine::RunContext::Current().Find<engine::Messenger>()) {
        for (auto id : mBannerListeners) bus->RemoveListener(id);
    }
    mBannerListeners.clear();
}

}  // namespace app
