#include "app/UIFloatDialog.h"

#include "app/CurrentTopDialog.h"

namespace app {

void UIFloatDialog::MakeRelationship() {
    engine::Ref<UIDialog>& top = CurrentTopDialog::Instance().mCurrentTopDialog;
    if (UIDialog* current = top.Get(); current && current != this) {
        current->SignInFloatSonDialog(this);
    } else if (!current) {
        floatParentDialog.Reset();  // nothing to float over
    }
    top = this;
}

void UIFloatDialog::Show(bool playAnim) {
    mClosing = false;
    ShowOpen();
    GetNode()->SetAsLastSibling();  // the newest pop-up draws above the others
    ShowRest(playAnim);
}

void UIFloatDialog::Close(bool playAnim) {
    if (mClosing) return;
    mClosing = true;
    DoBeforeClose();
    if (UIDialog* parent = floatParentDialog.Get()) {
        CurrentTopDialog::Instance().mCurrentTopDialog = parent;
        parent->SignOutFloatSonDialog(this);
    }
    if (playAnim && HasAnims()) {
        StartDialogRoutine(OneByOne(false, ChainEnd::AfterClose));
    } else {
        DoAfterClose();
    }
}

void UIFloatDialog::DoAfterClose() {
    StartDialogRoutine(FinishAfterDelay());
}

engine::Routine UIFloatDialog::FinishAfterDelay() {
    co_await engine::Wait::Seconds(FINISH_DELAY);
    afterCloseCallback.Fire();
    AfterClose();
    FinishFloatDialog();
}

void UIFloatDialog::FinishFloatDialog() {
    GetNode()->Destroy();
}

void UIFloatDialog::DoJumpTo(UIDialog* targetdialog) {
    CloseFloatBrotherDialogToJump(targetdialog);
}

// The float parent jumps once this pop-up has closed; the pop-ups beside it close at once.
void UIFloatDialog::CloseFloatBrotherDialogToJump(UIDialog* targetdialog) {
    UIDialog* parent = floatParentDialog.Get();
    if (!parent) return;
    engine::Ref<UIDialog> parentRef(parent);
    engine::Ref<UIDialog> target(targetdialog);
    JumpToCallback = [parentRef, target] {
        if (parentRef) parentRef->DoJumpTo(target.Get());
    };
    std::vector<engine::Ref<UIFloatDialog>> brothers = parent->GetFloatSonDialog();
    for (auto it = brothers.rbegin(); it != brothers.rend(); ++it) {
        UIFloatDialog* brother = it->Get();
        if (!brother) continue;
        if (brother != this) brother->JumpToCallback.Reset();
        brother->CloseToJump(brother == this);
    }
}

void UIFloatDialog::DoCloseToJump() {
    if (UIDialog* parent = floatParentDialog.Get()) parent->SignOutFloatSonDialog(this);
    engine::Callback<> jump = JumpToCallback;
    jump();
    afterJumpToCallback.Fire();
    afterCloseCallback.Fire();
    AfterClose();
    FinishFloatDialog();
}

}  // namespace app
