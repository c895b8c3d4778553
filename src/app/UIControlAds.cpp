// The controller's pop-ups of the ad layer and the rating prompt.
#include "ads/AdSdk.h"
#include "ads/UIAdView.h"
#include "ads/UITipPayConfirm.h"
#include "app/UIControl.h"
#include "services/UITipRate.h"

namespace app {

void UIControl::ShowPayConfirm(engine::Callback<> confirmCallback) {
    if (auto* dialog = CreatePopup(uiPayConfirm, "UITipPayConfirm")) {
        dialog->SetData(std::move(confirmCallback));
        dialog->Show(true);
    }
}

void UIControl::ShowVideoToPay(engine::Callback<> videoFinishedCallback) {
    // The video can outlast the controller, so the wrapper holds a Ref, which reads null once the
    // controller is gone. The caller's callback runs in either case.
    engine::Ref<UIControl> self(this);
    engine::Callback<> wrapper = [self, videoFinishedCallback] {
        if (self && self->uiADOpen && self->uiADOpen->IsShow()) self->uiADOpen->Close(false);
        videoFinishedCallback();
    };
    // The video is requested only if the overlay was made: while one is live, a second request is
    // dropped and its callback does not run.
    if (auto* overlay = CreatePopup(uiADOpen, "UIADOpen")) {
        overlay->Show(true);
        ads::AdSdk::Instance().ShowRewardedVideo(std::move(wrapper));
    }
}

void UIControl::ShowTipVideoUnavailable() {
    if (auto* notice = CreatePopup(uiADUnavailable, "UIADUnavailable")) notice->Show(true);
}

void UIControl::ShowTipVideoOpen() {
    // Shares uiADOpen with ShowVideoToPay, so while either overlay is live the other cannot open.
    if (auto* overlay = CreatePopup(uiADOpen, "UITipVideoOpen")) overlay->Show(true);
}

void UIControl::ShowTipRate() {
    if (auto* rate = CreatePopup(uiTipRate, "UITipRate")) rate->Show(true);
}

void UIControl::ShowAdView(int index) {
    if (auto* view = CreatePopup(uIAdView, "UIAdView")) {
        view->SetData(index);
        view->Show(true);
    }
}

}  // namespace app
