#pragma once
// A yes/no pop-up that runs one action after a confirmed close. Closing it any other way (back
// key, cancel) does not run the action.
//
// Widgets: "Panel/BtnConfirm" confirms, "Panel/BtnCancel" closes.
#include "app/UIFloatDialog.h"

namespace app {

class UIConfirm : public UIFloatDialog {
  public:
    void SetData(engine::Callback<> confirmCallback) { mConfirmCallback = std::move(confirmCallback); }
    // Replaces whatever waits for the close with the action, then closes.
    void Confirm();

  protected:
    void Awake() override;

    engine::Callback<> mConfirmCallback;
};

}  // namespace app
