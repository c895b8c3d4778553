#pragma once
// The question whether to leave. Leaving does not end the app: after the close it goes to the
// back, so the game on the table stays as it is for the player's return.
//
// Widgets: "Panel/BtnExit", "Panel/BtnCancel".
#include "app/UIFloatDialog.h"

namespace screens {

class UIQuitGame : public app::UIFloatDialog {
  public:
    void Exit();
    // As the back key: closes unless a pop-up floats over this one.
    void Cancel() { DoClose(); }

  protected:
    void Awake() override;
};

}  // namespace screens
