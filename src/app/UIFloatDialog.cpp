#include "app/UIFloatDialog.h"

#include <algorithm>

#include "app/BannerSpace.h"
#include "app/CurrentTopDialog.h"
#include "engine/scene/Canvas.h"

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
    // After BeforeShow, which may show or hide parts; the opening animation's first step is a
    // frame away.
    KeepClearOfBanner();
}

void UIFloatDialog::KeepClearOfBanner() {
    const BannerSpace& banner = BannerSpace::Instance();
    const float topLimit = engine::Canvas::Instance().Size().y - banner.top;
    const float bottomLimit = banner.bottom;
    engine::Node* root = GetNode();
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::Node* panel = root->Child(i);
        if (panel->Name() == "Mask") continue;  // the screen-wide shade may lie under the banner
        auto home = std::find_if(mPanelHomes.begin(), mPanelHomes.end(),
                                 [panel](const auto& entry) { return entry.first == panel; });
        if (home == mPanelHomes.end()) home = mPanelHomes.insert(home, {panel, panel->AnchoredPosition()});
        panel->SetAnchoredPosition(home->second);
        // Its extent as it stands once opened (the opening animation starts it small): the panel
        // and what sticks out of it, as a close button at a corner.
        const engine::Vec3 scale = panel->LocalScale();
        panel->SetLocalScale(1);
        engine::Rect extent = panel->WorldRect();
        for (int c = 0; c < panel->ChildCount(); ++c) {
            const engine::Node* part = panel->Child(c);
            if (!part->ActiveSelf()) continue;
            extent = extent.Union(part->WorldRect());
        }
        panel->SetLocalScale(scale);
        float shift = 0;
        if (extent.YMax() > topLimit) {
            shift = -std::min(extent.YMax() - topLimit, std::max(extent.y - bottomLimit, 0.0f));
        } else if (extent.y < bottomLimit) {
            shift = std::min(bottomLimit - extent.y, std::max(topLimit - extent.YMax(), 0.0f));
        }
        panel->SetAnchoredPosition({home->second.x, home->second.y + shift});
    }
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
