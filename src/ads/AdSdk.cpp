/*
 * Starts the ad providers and routes each request to one of them. Init starts a routine that polls
 * AdConfig until it is ready, does the redirect and then fills adList; until then the list is
 * empty and a request finds no provider. Provider events enter at OnAdEvent, wait in Later and
 * reach FireEvent, which refreshes the banner or runs the stored reward callback. showBanner holds
 * the app's wish and currentBanner the provider last asked to show one, so a banner can come back
 * without a new request.
 */
#include "ads/AdSdk.h"

#include "ads/AdAdmob.h"
#include "ads/AdConfig.h"
#include "ads/AdUnity.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Messenger.h"
#include "platform/Device.h"
#include "services/GameDog.h"
#include "services/GameRate.h"
#include "services/UriText.h"
#include "services/Utils.h"

namespace ads {

using engine::Log;
namespace Wait = engine::Wait;

namespace {

const char* Bool(bool b) {
    return b ? "True" : "False";
}

engine::Messenger& Bus() {
    return engine::RunContext::Current().Get<engine::Messenger>();
}

}  // namespace

AdSdk::AdSdk() {
    // The networks' objects are made first, so they outlive the providers that hold them.
    platform::admob::RewardedVideoAd::Instance();
    platform::uads::Advertisement::Instance();
}

void AdSdk::Init(engine::Node* go) {
    canvasGo = go;
    if (isAdInited) {
        Log::Info("AdSdk Already init ads!");
        for (auto& ad : adList) ad->ChangeParent(go);
        return;
    }
    // Set before the configuration is ready, so a second Init during the wait starts no second
    // routine. Providers created later still get the newest canvas, because DoInitAds reads
    // canvasGo when it creates each one.
    isAdInited = true;
    engine::Loop::Instance().ServiceRoutines().Start(mOwner, DelayInitAdConf());
}

engine::Routine AdSdk::DelayInitAdConf() {
    const AdConfig& config = AdConfig::Instance();
    while (!config.ready()) co_await Wait::Seconds(0.1);
    // Comes before the adIsOpen check, so the redirect works with ads switched off too.
    ForceRedirect();
    if (!config.adIsOpen()) {
        Log::Info("AdSdk AdIsOpen = false");
        co_return;
    }
    Log::Info("AdSdk AdIsOpen = true");
    co_await DoInitAds();
}

void AdSdk::ForceRedirect() {
    const AdConfig& config = AdConfig::Instance();
    if (!config.forceRedirect() || config.redirectUrl().empty()) return;
    std::vector<std::string> installed = Tarnwick::Utils::GetAllInstalledApps();
    // The "id" parameter is compared with the installed package names: when that app is already
    // there, nothing opens. It is read from the address as configured; the escapes are decoded
    // only for opening.
    std::string id = Tarnwick::Utils::GetUrlParameter(config.redirectUrl(), "id");
    for (const auto& package : installed) {
        if (package == id) return;
    }
    platform::Device::Current().Android().OpenURL(services::UnescapeDataString(config.redirectUrl()));
}

engine::Routine AdSdk::DoInitAds() {
    // Consent is passed as given; the networks then serve personalised ads.
    const bool consent = true;
    // A copy, because the loop suspends in each round and a change to the configured list
    // meanwhile could invalidate its iterators.
    std::vector<std::string> keys = AdConfig::Instance().providers;
    for (const auto& key : keys) {
        Log::Infof("AdSdk InitAds ad = ", key);
        std::unique_ptr<AdBase> ad;
        if (key == "admob2") {
            ad = std::make_unique<AdAdmob>();
        } else if (key == "uads2") {
            ad = std::make_unique<AdUnity>();
        }
        // An unknown key creates nothing and only costs its frame.
        if (ad) {
            // Ownership moves to adList before Init, so the provider is already listed if it
            // reports at once. The pointer stays valid when the vector grows, since only the
            // unique_ptr moves.
            AdBase* raw = ad.get();
            adList.push_back(std::move(ad));
            raw->Init(canvasGo.Get(), consent, [this](AdBase* a, AdBase::AdEvent e) { OnAdEvent(a, e); });
        }
        co_await Wait::Frame();
    }
}

void AdSdk::Later(engine::Callback<> step) {
    // The step is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
    // while captures live in the lambda object, which is gone once Later returns.
    auto wait = [](engine::Callback<> step) -> engine::Routine {
        co_await Wait::Frame();
        step();
    };
    engine::Loop::Instance().ServiceRoutines().Start(mOwner, wait(std::move(step)));
}

// Never inside the provider's own call: a frame later.
void AdSdk::OnAdEvent(AdBase* ad, AdBase::AdEvent adEvent) {
    Later([this, ad, adEvent] { FireEvent(ad, adEvent); });
}

void AdSdk::FireEvent(AdBase*, AdBase::AdEvent adEvent) {
    switch (adEvent) {
        case AdBase::AdEvent::banner_loaded:
        case AdBase::AdEvent::interstitial_closed:
            // Choosing again here lets a newly loaded banner of higher priority replace the
            // current one.
            DoShowBanner();
            break;
        case AdBase::AdEvent::rewardedvideo_finished:
            if (rewardedVideoFinishCallback) {
                // Moved out and cleared before the call, so a reward that requests another video
                // can store a new callback without losing it here.
                engine::Callback<> callback = std::move(rewardedVideoFinishCallback);
                rewardedVideoFinishCallback.Reset();
                callback();
            }
            DoShowBanner();
            break;
        default:
            break;
    }
}

bool AdSdk::AdIsOpen() const {
    if (AdConfig::Instance().adIsOpen()) return true;
    Log::Info("AdSdk AdIsOpen = false");
    return false;
}

bool AdSdk::AdsBlocked() const {
    const AdConfig& config = AdConfig::Instance();
    // The rating matters only while adAfterRate is on; a classified user is blocked either way.
    return (config.adAfterRate() && !services::GameRate::Instance().rated()) ||
           services::GameDog::Instance().isDog();
}

AdBase* AdSdk::Choose(Format format) {
    AdBase* chosen = nullptr;
    int best = 0;
    for (auto& owned : adList) {
        AdBase* ad = owned.get();
        bool loaded = false;
        int priority = 0;
        switch (format) {
            case Format::Banner:
                loaded = ad->IsBannerLoaded();
                priority = ad->priorityBanner;
                Log::Infof("AdSdk ad = ", ad->ToString(), ", IsBannerLoaded = ", Bool(loaded),
                           ", BannerPriority = ", priority);
                break;
            case Format::Interstitial:
                loaded = ad->IsInterstitialLoaded();
                priority = ad->priorityInterstitial;
                Log::Infof("AdSdk ad = ", ad->ToString(), ", IsInterstitalLoaded = ", Bool(loaded),
                           ", InterstitalPriority = ", priority);
                break;
            case Format::Video:
                loaded = ad->IsVideoLoaded();
                priority = ad->priorityVideo;
                Log::Infof("AdSdk ad = ", ad->ToString(), ", IsVideoLoaded = ", Bool(loaded),
                           ", VideoPriority = ", priority);
                break;
        }
        if (!loaded) continue;
        // The first loaded provider is taken whatever its priority, even zero or below; later ones
        // must be strictly higher. With priorities 2, 5 and 5, all loaded, the second wins, as 5 >
        // 5 fails for the third.
        if (!chosen || priority > best) {
            chosen = ad;
            best = priority;
        }
    }
    return chosen;
}

void AdSdk::ShowBanner() {
    // Stored first because DoShowBanner checks it. The wish stays when no banner is loaded yet,
    // and a later banner_loaded event then fulfils it.
    showBanner = true;
    DoShowBanner();
}

void AdSdk::HideBanner() {
    showBanner = false;
    DoHideBanner();
}

void AdSdk::DoShowBanner() {
    if (!AdIsOpen()) return;
    if (!AdConfig::Instance().showBanner() || AdsBlocked() || !showBanner) return;
    AdBase* ad = Choose(Format::Banner);
    if (!ad) return;
    Log::Info("AdSdk Refresh banner!");
    std::string current = currentBanner ? currentBanner->ToString() : "";
    // With the same provider the banner is shown again without hiding it. With another one the old
    // banner goes first, so listeners hear CLOSE before SHOW.
    if (ad->ToString() != current) {
        Log::Info("AdSdk Hide Current banner!");
        DoHideBanner();
    }
    currentBanner = ad;
    ad->ShowBanner();
    Bus().Broadcast(MESSAGE_AD_BANNER_SHOW);
}

void AdSdk::DoHideBanner() {
    // With no current banner there is no CLOSE message, so repeated hides are silent.
    if (!currentBanner) return;
    currentBanner->HideBanner();
    currentBanner = nullptr;
    Bus().Broadcast(MESSAGE_AD_BANNER_CLOSE);
}

void AdSdk::ShowSmartInterstitial(int times) {
    if (!AdIsOpen()) return;
    const AdConfig& config = AdConfig::Instance();
    if (!config.showInterstitial()) return;
    int interval = config.showInterstitialInterval();
    // The test for an interval below 1 must come first, as it keeps the remainder from dividing by
    // zero. With interval 3, plays 3 and 6 pass and 4 stops (remainder 1); a count of 0 passes as
    // well.
    if (interval < 1 || times % interval != 0) return;
    // No development editor runs this game: the device check never stops it.
    if (AdsBlocked()) return;
    ShowInterstitial();
}

void AdSdk::ShowInterstitial() {
    if (!AdIsOpen()) return;
    // Checked here as well because screens can call this directly, without the interval test.
    if (!AdConfig::Instance().showInterstitial() || AdsBlocked()) return;
    if (AdBase* ad = Choose(Format::Interstitial)) DelayShowInterstitial(ad);
}

void AdSdk::DelayShowInterstitial(AdBase* ad) {
    Later([ad] { ad->ShowInterstitial(); });
}

void AdSdk::ShowRewardedVideo(engine::Callback<> videoFinishCallback) {
    // A request stopped at a gate, or finding no loaded video, drops its callback without running
    // it.
    if (!AdIsOpen()) return;
    const AdConfig& config = AdConfig::Instance();
    if (!config.showRewardedVideo() || services::GameDog::Instance().isDog()) return;
    AdBase* ad = Choose(Format::Video);
    if (!ad) return;
    // Stored before the show so the finish event finds it; it replaces a callback left by a video
    // that never finished.
    rewardedVideoFinishCallback = std::move(videoFinishCallback);
    ad->ShowRewardedVideo();
}

bool AdSdk::IsVideoReady() {
    if (!AdIsOpen()) return false;
    const AdConfig& config = AdConfig::Instance();
    // The same gates as ShowRewardedVideo, so an offer never opens on a video that cannot play.
    if (!config.showRewardedVideo() || services::GameDog::Instance().isDog()) return false;
    for (auto& ad : adList) {
        if (ad->IsVideoLoaded()) return true;
    }
    return false;
}

void AdSdk::SentToBack() {
    platform::AndroidServices& android = platform::Device::Current().Android();
    if (android.IsAndroid()) android.MoveTaskToBack();
}

void AdSdk::DebugFunction() {
    for (auto& ad : adList) {
        Log::Infof("AdSdk ad = ", ad->ToString(),
                   ", IsInterstitalLoaded = ", Bool(ad->IsInterstitialLoaded()),
                   ", IsVideoLoaded = ", Bool(ad->IsVideoLoaded()),
                   ", IsBannerLoaded = ", Bool(ad->IsBannerLoaded()));
    }
}

void AdSdk::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        DoHideBanner();
    } else {
        // Pausing cleared currentBanner, so the return passes the gates again and may pick another
        // provider.
        DoShowBanner();
    }
}

}  // namespace ads
