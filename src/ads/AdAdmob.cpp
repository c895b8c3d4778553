/*
 * Serves banners, interstitials and rewarded videos through the AdMob SDK and passes its events to
 * the dispatcher. OnInit splits the comma-separated ids into units; the base class then calls the
 * Request methods, which attach the handlers and start the loads. A failed load schedules its own
 * retry through DelayRequest, a successful one resets the retry state, and a closed interstitial
 * or video loads the next. Handlers find their unit by index, so the unit lists must keep their
 * order once requests have begun.
 */
#include "ads/AdAdmob.h"

#include "engine/core/Log.h"
#include "engine/core/TextSplit.h"

namespace ads {

using engine::Log;
namespace admob = platform::admob;

namespace {

std::string Seconds(double s) {
    return std::to_string(s);
}

}  // namespace

AdAdmob::~AdAdmob() {
    // The shared video outlives this provider; its events must not reach it.
    if (mRewardedAd && admob::RewardedVideoAd::Exists()) {
        // mRewardedAd is a plain pointer to a shared object, so Exists() is asked before it is
        // touched. The handlers capture `this` and would run on a destroyed provider if they
        // stayed attached.
        mRewardedAd->OnAdLoaded = nullptr;
        mRewardedAd->OnAdFailedToLoad = nullptr;
        mRewardedAd->OnAdOpening = nullptr;
        mRewardedAd->OnAdRewarded = nullptr;
        mRewardedAd->OnAdClosed = nullptr;
    }
    for (auto& unit : mBannerDatas) {
        if (unit.bannerView) unit.bannerView->Destroy();
    }
    for (auto& unit : mInterstitialDatas) {
        if (unit.interstitialAd) unit.interstitialAd->Destroy();
    }
}

// The lists must be filled before AdBase::OnInit, because that call runs the Request methods that
// loop over them. Nothing is added afterwards, which keeps the captured indexes and the
// mTargetBannerData pointer valid. Ids "a,b" become unit 0, loaded at once, and unit 1, loaded a
// second later.
void AdAdmob::OnInit() {
    if (!idBanner.empty()) {
        for (auto& id : engine::Split(idBanner, ',')) mBannerDatas.emplace_back(id, minRequestInterval);
    }
    if (!idInterstitial.empty()) {
        for (auto& id : engine::Split(idInterstitial, ','))
            mInterstitialDatas.emplace_back(id, minRequestInterval);
    }
    if (!idVideo.empty()) mRewardedIds = engine::Split(idVideo, ',');
    AdBase::OnInit();
}

admob::AdRequest AdAdmob::CreateAdRequest() const {
    admob::AdRequest::Builder builder;
    // "npa" set to "1" asks AdMob for non-personalised ads; it is sent when the user has not
    // agreed.
    if (!gdprAgreeState) builder.AddExtra("npa", "1");
    if (!testDeviceId.empty()) builder.AddTestDevice(testDeviceId);
    return builder.Build();
}

// --- banners ---

void AdAdmob::RequestBanner() {
    for (size_t i = 0; i < mBannerDatas.size(); ++i) {
        BannerData& unit = mBannerDatas[i];
        if (unit.bannerView) unit.bannerView->Destroy();
        // The unit is about to get a new view that was never shown, so HideBanner must not go on
        // treating it as the visible one.
        if (mTargetBannerData == &unit) mTargetBannerData = nullptr;
        unit.bannerView = admob::BannerView::Create(
            unit.bannerId, admob::AdSize::Banner,
            bannerPosition == AdBannerPosition::Top ? admob::AdPosition::Top : admob::AdPosition::Bottom);
        unit.bannerLoaded = false;
        unit.requestStart = Now();
        unit.bannerView->OnAdLoaded = [this, i] {
            BannerData& u = mBannerDatas[i];
            Log::Info("AdSdk Admob Banner OnAdLoaded");
            DebugLog("AdSdk Admob Banner OnAdLoaded request banner sec: " + Seconds(Now() - u.requestStart));
            u.bannerLoaded = true;
            u.bannerRequestInterval = minRequestInterval;
            u.bannerRequestTimes = 0;
            // Showing is the dispatcher's choice.
            u.bannerView->Hide();
            SafeCallback(AdEvent::banner_loaded);
        };
        unit.bannerView->OnAdFailedToLoad = [this, i](const std::string& message) {
            BannerData& u = mBannerDatas[i];
            Log::Infof("AdSdk Admob Banner OnAdFailedToLoad error: ", message);
            u.bannerLoaded = false;
            // With the default limit of 10, ten failures in a row each schedule a retry and the
            // eleventh schedules none. A successful load sets the count back to 0 and the delay
            // back to its minimum, so the next failure starts the series again.
            if (u.bannerRequestTimes < maxRequestTimes) {
                DelayRequest(u.bannerRequestInterval, [this, i] { LoadBanner(i); });
                ++u.bannerRequestTimes;
            }
            SafeCallback(AdEvent::banner_failed);
        };
        if (i == 0) {
            LoadBanner(i);
        } else {
            DelayToDo(static_cast<double>(i), [this, i] { LoadBanner(i); });
        }
    }
}

// Restarts the clock on every try, so the logged seconds cover the last attempt alone and not the
// waits between retries.
void AdAdmob::LoadBanner(size_t index) {
    BannerData& unit = mBannerDatas[index];
    unit.requestStart = Now();
    if (unit.bannerView) unit.bannerView->LoadAd(CreateAdRequest());
}

bool AdAdmob::IsBannerLoaded() {
    for (const auto& unit : mBannerDatas) {
        if (unit.bannerLoaded) return true;
    }
    return false;
}

// Walks from the last unit to the first and shows the first loaded one it meets: of units 0, 1 and
// 2 with 0 and 1 loaded, 1 is shown. The test `i-- > 0` compares before it decrements, so the body
// sees 2, 1, 0 and an empty list skips it. With nothing loaded the call has no effect.
void AdAdmob::ShowBanner() {
    for (size_t i = mBannerDatas.size(); i-- > 0;) {
        BannerData& unit = mBannerDatas[i];
        if (unit.bannerLoaded && unit.bannerView) {
            unit.bannerView->Show();
            mTargetBannerData = &unit;
            return;
        }
    }
}

// The target is kept after hiding; before any banner was shown it is null and the call does
// nothing.
void AdAdmob::HideBanner() {
    if (mTargetBannerData && mTargetBannerData->bannerView) mTargetBannerData->bannerView->Hide();
}

// --- interstitials ---

void AdAdmob::RequestInterstitial() {
    for (size_t i = 0; i < mInterstitialDatas.size(); ++i) {
        InterstitialData& unit = mInterstitialDatas[i];
        if (unit.interstitialAd) unit.interstitialAd->Destroy();
        unit.interstitialAd = admob::InterstitialAd::Create(unit.interstitialId);
        unit.requestStart = Now();
        auto& ad = *unit.interstitialAd;
        ad.OnAdLoaded = [this, i] {
            InterstitialData& u = mInterstitialDatas[i];
            Log::Info("AdSdk Admob Interstitial OnAdLoaded");
            Log::Infof("AdSdk Admob Interstitial OnAdLoaded request interstitial sec: ",
                       Now() - u.requestStart);
            u.interstitialRequestInterval = minRequestInterval;
            u.interstitialRequestTimes = 0;
            SafeCallback(AdEvent::interstitial_loaded);
        };
        ad.OnAdFailedToLoad = [this, i](const std::string& message) {
            InterstitialData& u = mInterstitialDatas[i];
            Log::Infof("AdSdk Admob Interstitial OnAdFailedToLoad error: ", message);
            if (u.interstitialRequestTimes < maxRequestTimes) {
                DelayRequest(u.interstitialRequestInterval, [this, i] { LoadInterstitial(i); });
                ++u.interstitialRequestTimes;
            }
            SafeCallback(AdEvent::interstitial_failed);
        };
        ad.OnAdOpening = [this] {
            Log::Info("AdSdk Admob Interstitial OnAdOpening");
            SafeCallback(AdEvent::interstitial_opened);
        };
        ad.OnAdClosed = [this, i] {
            Log::Info("AdSdk Admob Interstitial OnAdClosed");
            // The ad object is reused. Its next load starts before the event goes out, so the
            // dispatcher hears of the close with the request already made.
            LoadInterstitial(i);
            SafeCallback(AdEvent::interstitial_closed);
        };
        if (i == 0) {
            LoadInterstitial(i);
        } else {
            DelayToDo(static_cast<double>(i), [this, i] { LoadInterstitial(i); });
        }
    }
}

void AdAdmob::LoadInterstitial(size_t index) {
    InterstitialData& unit = mInterstitialDatas[index];
    unit.requestStart = Now();
    if (unit.interstitialAd) unit.interstitialAd->LoadAd(CreateAdRequest());
}

// Asks the SDK each time, as no loaded flag is kept for interstitials.
bool AdAdmob::IsInterstitialLoaded() {
    for (const auto& unit : mInterstitialDatas) {
        if (unit.interstitialAd && unit.interstitialAd->IsLoaded()) return true;
    }
    return false;
}

void AdAdmob::ShowInterstitial() {
    for (size_t i = mInterstitialDatas.size(); i-- > 0;) {
        InterstitialData& unit = mInterstitialDatas[i];
        if (unit.interstitialAd && unit.interstitialAd->IsLoaded()) {
            unit.interstitialAd->Show();
            return;
        }
    }
}

// --- rewarded video ---

void AdAdmob::RequestVideo() {
    if (mRewardedIds.empty()) return;
    if (!mRewardedAd) {
        // The SDK has one shared video object, so the ids take turns on it instead of loading side
        // by side as the other formats do.
        mRewardedAd = &admob::RewardedVideoAd::Instance();
        mRewardedEarned = false;
        mRewardedRequestInterval = minRequestInterval;
        mRewardedRequestTimes = 0;
    }
    mRewardedAd->OnAdLoaded = [this] {
        Log::Info("AdSdk Admob Rewarded Video OnAdLoaded");
        DebugLog("AdSdk Admob Rewarded Video OnAdLoaded request video sec: " +
                 Seconds(Now() - mRewardedRequestStart));
        mRewardedRequestInterval = minRequestInterval;
        mRewardedRequestTimes = 0;
        SafeCallback(AdEvent::rewardedvideo_loaded);
    };
    mRewardedAd->OnAdFailedToLoad = [this](const std::string& message) {
        Log::Infof("AdSdk Admob Rewarded Video OnAdFailedToLoad error: ", message);
        // Retries belong to the id at the back of the list. With ids a and b and the default
        // limit, b gets ten retries; its eleventh failure in a row removes b, and a starts at once
        // with a fresh count and delay. When a is the only id left, its eleventh failure schedules
        // nothing more. The failed event goes out in each of these cases.
        if (mRewardedRequestTimes < maxRequestTimes) {
            DelayRequest(mRewardedRequestInterval, [this] { LoadVideo(); });
            ++mRewardedRequestTimes;
        } else if (mRewardedIds.size() > 1) {
            // This id is given up; the one before it takes over at once.
            mRewardedIds.pop_back();
            mRewardedRequestInterval = minRequestInterval;
            mRewardedRequestTimes = 0;
            LoadVideo();
        }
        SafeCallback(AdEvent::rewardedvideo_failed);
    };
    mRewardedAd->OnAdOpening = [this] {
        Log::Info("AdSdk Admob Rewarded Video OnAdOpening");
        mRewardedEarned = false;
    };
    mRewardedAd->OnAdRewarded = [this] {
        Log::Info("AdSdk Admob Rewarded Video OnAdRewarded");
        mRewardedEarned = true;
    };
    mRewardedAd->OnAdClosed = [this] {
        Log::Info("AdSdk Admob Rewarded Video OnAdClosed");
        // The reward arrives before the close, so it is remembered here and reported only once the
        // video is gone. Opening clears the flag, so an earlier reward cannot count for this
        // viewing.
        if (mRewardedEarned) {
            mRewardedEarned = false;
            SafeCallback(AdEvent::rewardedvideo_finished);
        }
        LoadVideo();
    };
    LoadVideo();
}

// Loads the id at the back, which is the one in use. The guard matters because back() on an empty
// list is undefined.
void AdAdmob::LoadVideo() {
    if (!mRewardedAd || mRewardedIds.empty()) return;
    mRewardedRequestStart = Now();
    mRewardedAd->LoadAd(CreateAdRequest(), mRewardedIds.back());
}

bool AdAdmob::IsVideoLoaded() {
    return !mRewardedIds.empty() && mRewardedAd && mRewardedAd->IsLoaded();
}

void AdAdmob::ShowRewardedVideo() {
    if (IsVideoLoaded()) mRewardedAd->Show();
}

}  // namespace ads
