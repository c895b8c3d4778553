/*
 * Exit queues the move to the background as a close callback, so the app leaves only after the
 * pop-up has gone; cancel just closes.
 */
#include "screens/UIQuitGame.h"

#include "ads/AdSdk.h"
#include "engine/ui/Button.h"

namespace screens {

void UIQuitGame::Awake() {
    GetWidget<engine::Button>("Panel/BtnExit")->OnClick().AddListener([this] { Exit(); });
    GetWidget<engine::Button>("Panel/BtnCancel")->OnClick().AddListener([this] { Cancel(); });
}

void UIQuitGame::Exit() {
    if (IsClosing()) return;  // the app leaves once
    afterCloseCallback.Add([] { ads::AdSdk::Instance().SentToBack(); });
    Close(true);
}

}  // namespace screens
