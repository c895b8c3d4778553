/*
 * Connects the two buttons to closing, with the stored action attached only on the confirm path.
 */
#include "app/UIConfirm.h"

#include "app/UIButton.h"

namespace app {

void UIConfirm::Awake() {
    GetWidget<engine::Button>("Panel/BtnConfirm")->OnClick().AddListener([this] { Confirm(); });
    GetWidget<engine::Button>("Panel/BtnCancel")->OnClick().AddListener([this] { Close(true); });
}

void UIConfirm::Confirm() {
    afterCloseCallback.Clear();
    // Must be in place before Close, which leads to this callback.
    afterCloseCallback.Add(mConfirmCallback);
    Close(true);
}

}  // namespace app
