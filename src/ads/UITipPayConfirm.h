#pragma once
// The rewarded-video offer: confirming closes it and, once closed, starts a video when one is
// ready (the reward runs when it has been watched to the end) or shows the unavailable notice.
//
// Widgets: "Panel/BtnConfirm" confirms, "Panel/BtnClose" closes.
#include "app/UIFloatDialog.h"

namespace ads {

class UITipPayConfirm : public app::UIFloatDialog {
  public:
    void SetData(engine::Callback<> confirmCallback) { mConfirmCallback = std::move(confirmCallback); }
    void PayConfirm();

  protected:
    void Awake() override;

    engine::Callback<> mConfirmCallback;
};

// The overlay behind a rewarded video while it plays; the reward closes it.
class UIADOpen : public app::UIFloatDialog {
  protected:
    void Awake() override;
};

// The notice that no video can be watched now.
class UIADUnavailable : public app::UIFloatDialog {
  protected:
    void Awake() override;
};

}  // namespace ads
