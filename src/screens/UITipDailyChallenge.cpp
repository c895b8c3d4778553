/*
 * Closes the invitation from either button; the play button first queues the calendar, so it opens
 * only after the close.
 */
#include "screens/UITipDailyChallenge.h"

#include "app/UIControl.h"
#include "engine/ui/Button.h"

namespace screens {

void UITipDailyChallenge::Awake() {
    GetWidget<engine::Button>("Panel/BtnPlay")->OnClick().AddListener([this] { BtnPlay(); });
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { Close(true); });
}

void UITipDailyChallenge::BtnPlay() {
    if (IsClosing()) return;  // one opening of the calendar per choice
    // The control is looked up when the callback runs, so one that is gone by then merely skips
    // the calendar.
    afterCloseCallback.Add([] {
        if (app::UIControl* control = app::UIControl::gUIControl.Get()) control->ShowDaily();
    });
    Close(true);
}

}  // namespace screens
