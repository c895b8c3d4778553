#pragma once
// A pop-up: it floats over whichever dialog is on top when it opens (its float parent), is drawn
// above its siblings, hands the top back to its parent when it closes, and is destroyed 0.1 s
// after the close (the lasting pop-ups override FinishFloatDialog to hide instead).
#include "app/UIDialog.h"

namespace app {

class UIFloatDialog : public UIDialog {
  public:
    // From the end of the close to the callbacks and the destruction.
    static constexpr double FINISH_DELAY = 0.1;

    void AdaptiveScreen() override {}  // pop-ups always cover the whole screen
    void MakeRelationship() override;
    void Show(bool playAnim) override;
    void Close(bool playAnim) override;
    void DoAfterClose() override;
    void DoJumpTo(UIDialog* targetdialog) override;
    void DoCloseToJump() override;
    virtual void FinishFloatDialog();

    // From a close until the next show: its buttons' choices are already made, and a second close
    // (a tap or the back key during the closing animation) is ignored.
    bool IsClosing() const { return mClosing; }

    void SignInFloatParentDialog(UIDialog* parent) { floatParentDialog = parent; }
    UIDialog* GetFloatParentDialog() const { return floatParentDialog.Get(); }

  protected:
    void CloseFloatBrotherDialogToJump(UIDialog* targetdialog);
    engine::Routine FinishAfterDelay();

    engine::Ref<UIDialog> floatParentDialog;

  private:
    bool mClosing = false;
};

}  // namespace app
