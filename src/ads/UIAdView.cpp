/*
 * Shows one promoted app and opens its store page on a tap. Awake fills two parallel lists, app
 * ids and pictures, and SetData picks the index that serves both.
 */
#include "ads/UIAdView.h"

#include "ads/AdSdk.h"
#include "ads/PromotedApps.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Button.h"
#include "platform/Device.h"
#include "services/GameAnalytics.h"
#include "services/UriText.h"

namespace ads {

void UIAdView::Awake() {
    mAdViewImage = GetWidget<engine::Image>("Panel/Picture");
    GetWidget<engine::Button>("Panel/Picture")->OnClick().AddListener([this] { OnClick(); });
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { DoClose(); });
    mAdAppIds.assign(PromotedApps().begin(), PromotedApps().end());
    for (size_t i = 0; i < mAdAppIds.size(); ++i)
        mAdViewSprites.push_back(engine::Assets::Instance().SpriteAt("PromoView", static_cast<int>(i)));
}

void UIAdView::SetData(int index) {
    // An index out of range keeps the previous entry. One check covers both lists, as Awake adds
    // one picture for each id.
    if (index < 0 || index >= static_cast<int>(mAdAppIds.size())) return;
    mAdIndex = index;
    if (mAdViewImage) mAdViewImage->SetSprite(mAdViewSprites[index]);
}

void UIAdView::BeforeShow() {
    AdSdk::Instance().HideBanner();
    afterCloseCallback.Add([] { AdSdk::Instance().ShowBanner(); });
}

// The referrer is escaped as a whole; otherwise its "&" would end it and make utm_campaign a
// separate parameter of the store link.
std::string UIAdView::StoreAddress(const std::string& appId, const std::string& ownPackage) {
    return "market://details?id=" + appId +
           "&referrer=" + services::EscapeDataString("utm_source=" + ownPackage + "&utm_campaign=win");
}

void UIAdView::OnClick() {
    if (IsClosing()) return;  // the store opens once
    platform::AndroidServices& android = platform::Device::Current().Android();
    android.OpenURL(StoreAddress(mAdAppIds[mAdIndex], android.PackageName()));
    services::GameAnalytics::Instance().OnEvent("AdView", mAdAppIds[mAdIndex]);
    Close(true);
}

}  // namespace ads
