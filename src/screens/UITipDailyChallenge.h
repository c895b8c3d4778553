#pragma once
// The invitation to the daily challenge, shown on the first start of some new days.
//
// Widgets: "Panel/BtnPlay" (closes, then opens the calendar), "Panel/BtnClose".
#include "app/UIFloatDialog.h"

namespace screens {

class UITipDailyChallenge : public app::UIFloatDialog {
  public:
    void BtnPlay();

  protected:
    void Awake() override;
};

}  // namespace screens
