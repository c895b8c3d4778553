/*
 * Serves banners, interstitials and rewarded videos from comma-separated placement lists. OnInit
 * starts the shared SDK where needed and splits the lists; the loaded checks and the show methods
 * then ask the SDK afresh each time, so no readiness is stored here. A rewarded video's result
 * travels through HandleShowResult to SafeCallback.
 */
#include "ads/AdUnity.h"

#include "engine/core/TextSplit.h"

namespace ads {

using platform::uads::Advertisement;
using platform::uads::ShowResult;

AdUnity::~AdUnity() {
    *mAlive = false;
}

void AdUnity::OnInit() {
    Advertisement& sdk = Advertisement::Instance();
    if (!sdk.IsSupported()) {
        DebugLog("AdSdk Unity Ads init failed: the platform is not supported");
    } else if (sdk.IsInitialized()) {
        DebugLog("AdSdk Unity Ads is already initialized");
    } else if (!appKey.empty()) {
        DebugLog("AdSdk Unity Ads init, appKey: " + appKey);
        sdk.Initialize(appKey, false);
    }
    // Split whichever branch ran above, since an SDK that is already initialized still needs the
    // lists. An empty text leaves its list empty, and that format then never counts as loaded.
    if (!idBanner.empty()) mBannerIds = engine::Split(idBanner, ',');
    if (!idInterstitial.empty()) mInterstitialIds = engine::Split(idInterstitial, ',');
    if (!idVideo.empty()) mVideoIds = engine::Split(idVideo, ',');
    AdBase::OnInit();
}

bool AdUnity::AnyReady(const std::vector<std::string>& ids) {
    for (const auto& id : ids) {
        if (Advertisement::Instance().IsReady(id)) return true;
    }
    return false;
}

const std::string* AdUnity::LastReady(const std::vector<std::string>& ids) {
    // The test reads i before lowering it, so three ids are visited as 2, 1, 0 and an empty list
    // is skipped. A test of i >= 0 would never fail for an unsigned index.
    for (size_t i = ids.size(); i-- > 0;) {
        if (Advertisement::Instance().IsReady(ids[i])) return &ids[i];
    }
    return nullptr;
}

bool AdUnity::IsBannerLoaded() {
    return AnyReady(mBannerIds);
}

bool AdUnity::IsInterstitialLoaded() {
    return AnyReady(mInterstitialIds);
}

bool AdUnity::IsVideoLoaded() {
    return AnyReady(mVideoIds);
}

void AdUnity::ShowBanner() {
    if (const std::string* id = LastReady(mBannerIds)) {
        Advertisement& sdk = Advertisement::Instance();
        sdk.BannerSetPosition(bannerPosition == AdBannerPosition::Top
                                  ? platform::uads::BannerPosition::TopCenter
                                  : platform::uads::BannerPosition::BottomCenter);
        sdk.BannerShow(*id);
    }
}

void AdUnity::HideBanner() {
    Advertisement::Instance().BannerHide(false);
}

void AdUnity::ShowInterstitial() {
    if (const std::string* id = LastReady(mInterstitialIds)) Advertisement::Instance().Show(*id);
}

void AdUnity::ShowRewardedVideo() {
    if (const std::string* id = LastReady(mVideoIds)) {
        std::weak_ptr<bool> alive = mAlive;
        platform::uads::ShowOptions options;
        options.resultCallback = [this, alive](ShowResult result) {
            // The callback holds a raw this, so the flag is checked first: lock() gives null once
            // the provider is gone, and the flag is false from the start of its destructor.
            if (auto a = alive.lock(); a && *a) HandleShowResult(result);
        };
        Advertisement::Instance().Show(*id, std::move(options));
    }
}

void AdUnity::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            DebugLog("AdSdk Unity Ads video failed to show");
            SafeCallback(AdEvent::rewardedvideo_failed);
            break;
        case ShowResult::Skipped:
            DebugLog("AdSdk Unity Ads video was skipped");
            // No event is sent, so a skipped video brings no reward.
            break;
        case ShowResult::Finished:
            DebugLog("AdSdk Unity Ads video completed, the user can get the reward");
            SafeCallback(AdEvent::rewardedvideo_finished);
            break;
    }
}

}  // namespace ads
