/*
 * Wires the buttons of the video offer and its two companion dialogs. On confirming, the reward
 * passes from the offer to an after-close step and on to ShowVideoToPay; the outcome is logged as
 * "WatchAd", with "true" only after the reward has run.
 */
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
    if (IsClosing()) return;  // a second tap would play a second video for a second reward
    // Copied so that the after-close step needs nothing from this dialog.
    engine::Callback<> reward = mConfirmCallback;
    afterCloseCallback.Add([reward] {
        app::UIControl* control = app::UIControl::gUIControl.Get();
        if (!control) return;
        services::GameAnalytics& analytics = services::GameAnalytics::Instance();
        // Asked after closing rather than at the tap, because a video's readiness can change in
        // between.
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

namespace {

// Not every template of these notices has a close cross.
engine::Button* OptionalButton(engine::Node* root, const char* path) {
    engine::Node* node = root->Find(path);
    // Null stands for a missing node or a node without a button; callers then add no listener.
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void UIADOpen::Awake() {
    if (auto* close = OptionalButton(GetNode(), "Panel/BtnClose"))
        close->OnClick().AddListener([this] { DoClose(); });
}

void UIADUnavailable::Awake() {
    GetWidget<engine::Button>("Panel/BtnOk")->OnClick().AddListener([this] { DoClose(); });
    if (auto* close = OptionalButton(GetNode(), "Panel/BtnClose"))
        close->OnClick().AddListener([this] { DoClose(); });
}

}  // namespace ads
