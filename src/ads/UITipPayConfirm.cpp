#include "ads/UITipPayConfirm.h"

#include "ads/AdSdk.h"
#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "services/GameAnalytics.h"

namespace ads {

void UITipPayConfirm::Awake() {
    GetWidget<engine::Button>("Panel/BtnConfirm")->OnClick().AddListener([this] { PayConfirm(); });
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { DoClose(); });
}

void UITipPayConfirm::PayConfirm() {
    engine::Callback<> reward = mConfirmCallback;
    afterCloseCallback.Add([reward] {
        app::UIControl* control = app::UIControl::gUIControl.Get();
        if (!control) return;
        services::GameAnalytics& analytics = services::GameAnalytics::Instance();
        if (AdSdk::Instance().IsVideoReady()) {
            control->ShowVideoToPay([reward] {
                reward();
                services::GameAnalytics::Instance().OnEvent("WatchAd", "true");
            });
        } else {
            control->ShowTipVideoUnavailable();
            analytics.OnEvent("WatchAd", "false");
        }
    });
    Close(true);
}

void UIADOpen::Awake() {
    if (engine::Node* close = GetNode()->Find("Panel/BtnClose")) {
        if (auto* button = close->GetComponent<engine::Button>())
            button->OnClick().AddListener([this] { DoClose(); });
    }
}

void UIADUnavailable::Awake() {
    GetWidget<engine::Button>("Panel/BtnOk")->OnClick().AddListener([this] { DoClose(); });
}

}  // namespace ads
