/*
 * Plays the overlay shown when a daily challenge is finished. Create builds it from its template,
 * SetData places the date badge on a calendar date, and Show starts the Play routine, which runs
 * the timed steps, calls back and destroys the overlay. Stop removes it early and does not call
 * back itself.
 */
#include "screens/AnimationDailyFinish.h"

#include "engine/core/Wait.h"
#include "engine/ui/TemplateReader.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "sound/Speaker.h"

namespace screens {

AnimationDailyFinish* AnimationDailyFinish::Create(engine::Node* parent) {
    auto* overlay = engine::Templates::Instance().Instantiate<AnimationDailyFinish>(TEMPLATE, parent);
    if (!overlay) return nullptr;
    engine::Node* node = overlay->GetNode();
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalScale(1);
    node->SetSizeDelta({0, 0});
    return overlay;
}

void AnimationDailyFinish::Awake() {
    auto anim = [this](const char* path) {
        return engine::TweenAnimation::Find(*GetWidget<engine::Node>(path), "show");
    };
    mFinishMaskAnimation = anim("Mask");
    mFinishLightAnimation = anim("Light");
    mFinishShow = GetWidget<engine::Node>("FinishShow");
    mFinishAnimationBig = anim("FinishShow");
    mFinishCrown = GetWidget<engine::Node>("FinishShow/Crown");
    mFinishDate = GetWidget<engine::Node>("FinishDate");
    mDateText = GetWidget<engine::Text>("FinishDate/Text");
    mFinishAnimationSmall = engine::TweenAnimation::Find(*mFinishDate, "pop");
}

void AnimationDailyFinish::SetData(engine::Node* targetDate, int date) {
    // The badge leaves the overlay here and hangs under the calendar's date, so BadgeBehind has to
    // fetch it back before the overlay is destroyed.
    mFinishDate->SetParent(targetDate);
    mFinishDate->SetLocalPosition({0, 0, 0});
    mFinishDate->SetLocalScale(1);
    mDateText->SetText(std::to_string(date));
}

void AnimationDailyFinish::Show(engine::Callback<> callback) {
    StartRoutine(Play(std::move(callback)));
}

void AnimationDailyFinish::Stop() {
    BadgeBehind();
    GetNode()->Destroy();
}

void AnimationDailyFinish::BadgeBehind() {
    if (!mFinishDate) return;
    mFinishDate->SetParent(GetNode(), true);
    mFinishDate->SetAsFirstSibling();
}

// The callback is taken by value, so it lives in the routine across the waits.
engine::Routine AnimationDailyFinish::Play(engine::Callback<> callback) {
    auto play = [](engine::TweenAnimation* anim, bool forward) {
        // A tween that was not found is skipped, and the rest of the sequence keeps its timing.
        if (!anim) return;
        if (forward)
            anim->PlayForward();
        else
            anim->PlayBackwards();
    };
    play(mFinishMaskAnimation, true);
    play(mFinishLightAnimation, true);
    co_await engine::Wait::Seconds(BIG_DELAY);
    sound::Speaker::Instance().PlayGameDailyFinish();
    play(mFinishAnimationBig, true);
    co_await engine::Wait::Seconds(SHOW_TIME);
    play(mFinishMaskAnimation, false);
    play(mFinishLightAnimation, false);
    BadgeBehind();
    co_await engine::Wait::Seconds(CROWN_DELAY);
    // With the badge as its parent, the crown's flight to local position 0 ends on the date
    // wherever that lies on the screen.
    mFinishCrown->SetParent(mFinishDate, true);
    mFinishCrown->DoScale(CROWN_SCALE, CROWN_FLIGHT);
    mFinishCrown->DoLocalMove({0, 0, 0}, CROWN_FLIGHT);
    // Waits as long as the scale and move take, so the crown is hidden on landing, just as the
    // badge pops.
    co_await engine::Wait::Seconds(CROWN_FLIGHT);
    sound::Speaker::Instance().PlayGameDailyFinish();
    mFinishCrown->SetActive(false);
    play(mFinishAnimationSmall, true);
    co_await engine::Wait::Seconds(END_DELAY);
    // Called while the overlay still exists; the badge is then put back under it so that both go
    // together.
    callback();
    BadgeBehind();
    GetNode()->Destroy();
}

}  // namespace screens
