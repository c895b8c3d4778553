#pragma once
// A pop-up: it floats over whichever dialog is on top when it opens (its float parent), is drawn
// above its siblings, hands the top back to its parent when it closes, and is destroyed 0.1 s
// after the close (the lasting pop-ups override FinishFloatDialog to hide instead).
#include <utility>
#include <vector>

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

    // The banner is drawn above the app: a panel that would reach into its strip moves away from
    // it, as far as the screen's other edge allows, and back home once the banner has gone. Every
    // show does it; the controller does it again for open pop-ups when the banner comes or goes.
    void KeepClearOfBanner();

    void SignInFloatParentDialog(UIDialog* parent) { floatParentDialog = parent; }
    UIDialog* GetFloatParentDialog() const { return floatParentDialog.Get(); }

  protected:
    void CloseFloatBrotherDialogToJump(UIDialog* targetdialog);
    engine::Routine FinishAfterDelay();

    engine::Ref<UIDialog> floatParentDialog;

  private:
    bool mClosing = false;
    // Each panel's place in the template, which a shift away from the banner starts from.
    std::vector<std::pair<engine::Node*, engine::Vec2>> mPanelHomes;
};

}  // namespace app
