/*
 * Moves a loading bar towards a reported progress value, then signals completion and hides the
 * screen a frame later.
 */
#include "app/UILoadingScene.h"

#include "app/UIControl.h"

namespace app {

void UILoadingScene::Awake() {
    uiLoadingProgressBar = GetWidget<engine::Image>("Bar");
}

void UILoadingScene::Loading() {
    GetNode()->SetActive(true);
    StartRoutine(ProgressSequence());
}

int UILoadingScene::TargetProgress() const {
    if (mTargetSource) return mTargetSource();
    // Without a controller the target is 0, which holds the bar where it is.
    UIControl* control = UIControl::gUIControl.Get();
    return control ? control->mLoadingProgress : 0;
}

engine::Routine UILoadingScene::ProgressSequence() {
    // mProgress is not reset, so another run after 100 completes at once.
    while (mProgress < 100) {
        if (mProgress < TargetProgress()) ++mProgress;
        if (uiLoadingProgressBar) uiLoadingProgressBar->SetFillAmount(mProgress / 100.0f);
        co_await engine::Wait::FixedTick();
    }
    mLoadingCompleteCallback();
    co_await engine::Wait::Frame();
    GetNode()->SetActive(false);
}

}  // namespace app
