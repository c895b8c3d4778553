/*
 * Turns the remote configuration into plain values the rest of the program can read. Init sets the
 * defaults, prepares the source and starts OnInit, a routine that polls until the source is ready,
 * reads each option group once and then raises mReady. Until then GetOpts answers with empty
 * options, so a caller that needs real values must look at ready() first.
 */
#include "ads/AdConfig.h"

#include "ads/UnityRemoteConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/TextSplit.h"
#include "services/Utils.h"

namespace ads {

using engine::Log;

namespace {

constexpr engine::Micros kFirstRecheck = 500'000;

}  // namespace

AdConfig::AdConfig() = default;

// The reading routine works on this object's members, so it is stopped before they go. The loop
// may already have been destroyed, hence the check.
AdConfig::~AdConfig() {
    if (engine::Loop::Exists()) engine::Loop::Current().ServiceRoutines().StopAll(*this);
}

void AdConfig::SetDefaultValue() {
    mRateInterval = 3;
    mShowBanner = false;
    mShowInterstitial = false;
    mShowRewardedVideo = false;
    mShowInterstitialInterval = 3;
    mNotificationTimeSpan.clear();
    LocalConfig local;
    mBannerPosition = local.bannerPosition();
    mEmail = local.email();
}

void AdConfig::Init() {
    SetDefaultValue();
    // A source given through SetRemoteConfig is kept. It must exist before the routine starts, as
    // OnInit uses it without a null check.
    if (!remoteConfig) remoteConfig = std::make_unique<UnityRemoteConfig>();
    remoteConfig->Init();
    isInit = true;
    engine::Loop::Current().ServiceRoutines().Start(*this, OnInit());
}

AdOptions AdConfig::GetOpts(const std::string& key) {
    if (!remoteConfig || !remoteConfig->Ready()) return {};
    return ParserParams2Dict(remoteConfig->GetValue(key));
}

// The default stands in only for an absent key; a key present with empty text returns that empty
// text.
std::string AdConfig::GetOptAsString(const AdOptions& opts, const std::string& key,
                                     const std::string& defaultVal) {
    const std::string* value = opts.Find(key);
    return value ? *value : defaultVal;
}

int AdConfig::GetOptAsInt(const AdOptions& opts, const std::string& key, int defaultVal) {
    const std::string* value = opts.Find(key);
    return value ? Tarnwick::Utils::ParserInt(*value, defaultVal) : defaultVal;
}

// "a=1;b;a=2" gives (a,1) and (a,2): "b" has no second part and is dropped.
std::vector<std::pair<std::string, std::string>> AdConfig::ParserParams(const std::string& paramStr) {
    std::vector<std::pair<std::string, std::string>> list;
    if (paramStr.empty()) return list;
    for (const std::string& item : engine::Split(paramStr, ';')) {
        auto parts = engine::Split(item, '=');
        if (parts.size() == 2) list.emplace_back(parts[0], parts[1]);
    }
    return list;
}

// "24,x,48" gives 24 and 48. The default hours apply only to empty text, so "x" alone gives an
// empty list.
std::vector<int> AdConfig::ParseTimeSpan(const std::string& timeSpan) {
    if (timeSpan.empty()) return {24, 72, 120};
    std::vector<int> hours;
    for (const std::string& part : engine::Split(timeSpan, ',')) {
        if (auto hour = Tarnwick::Utils::TryParserInt(part)) hours.push_back(*hour);
    }
    return hours;
}

engine::Routine AdConfig::OnInit() {
    Log::Info("AdConfig OnInit Start.");
    // The first look again at half a second of the services' clock, then every frame.
    while (!remoteConfig->Ready()) {
        // Readiness is tested before any wait, so a source that is ready at once costs no delay.
        // If the clock is already past half a second, polling is by frame from the start.
        if (engine::Loop::Current().ServiceRoutines().GameNow() < kFirstRecheck) {
            co_await engine::Wait::Until(
                [] { return engine::Loop::Current().ServiceRoutines().GameNow() >= kFirstRecheck; });
        } else {
            co_await engine::Wait::Frame();
        }
    }

    AdOptions providerOpts = GetOpts("ad_provider");
    providers.clear();
    for (const auto& [name, value] : providerOpts.Items()) {
        int state = Tarnwick::Utils::ParserInt(value, 0);
        Log::Infof("OnInit ad provider = ", name, ", state: ", state);
        // Any state other than 0 lists the provider, so 2 counts as on here, while Switch below
        // takes 2 as off.
        if (state != 0) providers.push_back(name);
    }
    Log::Infof("ad_provider opts count: ", providerOpts.Count());

    AdOptions app = GetOpts("app_opts");
    mAdIsOpen = Switch(app, "ad_is_open");
    mRecommendIsOpen = Switch(app, "recommend_is_open");
    mAdAfterRate = Switch(app, "ad_after_rate");
    // The fallback is 0, so a missing option replaces the earlier default of 3.
    mRateInterval = GetOptAsInt(app, "rate_interval", 0);
    mForceRedirect = Switch(app, "force_redirect");
    mRedirectUrl = GetOptAsString(app, "redirect_url", "");
    mCheckDog = Switch(app, "check_dog");
    mCheckDogKey = GetOptAsString(app, "check_dog_key", "");
    mCheckDogUrl = GetOptAsString(app, "check_dog_url", "");
    mAdResume = GetOptAsInt(app, "resume_ad", 0);
    Log::Infof("app_opts count: ", app.Count());

    AdOptions ad = GetOpts("ad_opts");
    mShowBanner = Switch(ad, "banner_on");
    mShowInterstitial = Switch(ad, "interstitial_on");
    mShowRewardedVideo = Switch(ad, "video_on");
    Log::Infof("ad_opts count: ", ad.Count());

    AdOptions extra = GetOpts("interstitial_opts_extra");
    mShowInterstitialInterval = GetOptAsInt(extra, "interval", 0);
    Log::Infof("interstitial_opts_extra count: ", extra.Count());

    AdOptions notification = GetOpts("notification");
    // A missing "time_span" arrives as empty text, which ParseTimeSpan turns into 24, 72 and 120
    // hours.
    mNotificationTimeSpan = ParseTimeSpan(GetOptAsString(notification, "time_span", ""));
    Log::Infof("notification count: ", mNotificationTimeSpan.size());

    // Set last, with no wait between the first option read and this line, so other routines on the
    // loop never see ready() true with half the values filled in.
    mReady = true;
}

}  // namespace ads
