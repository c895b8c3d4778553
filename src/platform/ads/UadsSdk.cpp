/*
 * Keeps a small state for each placement: preparing, then ready, then used up by a show and
 * prepared again when that ad closes. A failed fill waits and goes back to preparing without the
 * caller doing anything. Shows end in one shared method, where refusals and results alike reach
 * the callback from the update step. Banners use a single simulator entry that moves between
 * placements.
 */
#include "platform/ads/UadsSdk.h"

#include "platform/ads/AdSimulator.h"

namespace platform::uads {

namespace {
constexpr AdNetworkKind kNetwork = AdNetworkKind::Uads;
}

Advertisement::Advertisement() {
    // Made first, so the simulator outlives this object and its pending events.
    AdSimulator::Instance();
}

Advertisement::~Advertisement() {
    // 0 means no banner, as the simulator's ids start at 1.
    if (mBanner && AdSimulator::Exists()) AdSimulator::Instance().RemoveBanner(mBanner);
}

bool Advertisement::IsSupported() const {
    return AdSimulator::Instance().Profile().uads.supported;
}

void Advertisement::Initialize(const std::string& appKey, bool) {
    // A second call changes nothing, the key included. On an unsupported platform mInitialized
    // stays false, so IsReady keeps answering false and shows fail.
    if (mInitialized || !IsSupported()) return;
    mInitialized = true;
    mAppKey = appKey;
    for (const auto& [id, unit] : AdSimulator::Instance().Profile().uads.units) Prepare(id);
}

void Advertisement::Prepare(const std::string& placementId) {
    Placement& p = mPlacements[placementId];
    // Without this guard a repeated call would log another request and use up another step of the
    // load script.
    if (p.ready || p.preparing) return;
    p.preparing = true;
    AdSimulator& sim = AdSimulator::Instance();
    sim.RecordRequest({kNetwork, placementId, {}, {}});
    auto outcome = sim.NextLoad(kNetwork, placementId);
    sim.After(outcome.latency, [this, placementId, outcome] {
        Placement& placement = mPlacements[placementId];
        placement.preparing = false;
        if (outcome.filled) {
            placement.ready = true;
        } else {
            // The wait starts at the failed answer: with a latency of 1 and a retry of 5, requests
            // go out at 0 and 6 and their answers come at 1 and 7. Meanwhile the placement is
            // neither ready nor preparing.
            double retry = AdSimulator::Instance().Profile().uads.Unit(placementId).retry;
            AdSimulator::Instance().After(retry, [this, placementId] { Prepare(placementId); });
        }
    });
}

bool Advertisement::IsReady(const std::string& placementId) {
    if (!mInitialized) return false;
    auto it = mPlacements.find(placementId);
    if (it == mPlacements.end()) {
        // Asking is what starts an unlisted placement. Even with no latency the answer is false
        // this time, because the fill arrives in an update step.
        Prepare(placementId);
        return false;
    }
    return it->second.ready;
}

void Advertisement::Show(const std::string& placementId) {
    ShowFullScreen(placementId, false, nullptr);
}

void Advertisement::Show(const std::string& placementId, ShowOptions options) {
    ShowFullScreen(placementId, true, std::move(options.resultCallback));
}

void Advertisement::ShowFullScreen(const std::string& placementId, bool rewarded,
                                   std::function<void(ShowResult)> result) {
    AdSimulator& sim = AdSimulator::Instance();
    auto fail = [&] {
        // The inner callback copies result, since it runs after this method and its locals are
        // gone.
        if (result) sim.After(0, [result] { result(ShowResult::Failed); });
    };
    // Readiness comes first, so a step of the show script is spent only on a placement that could
    // play. A refusal by the script leaves it ready for the next try.
    if (!IsReady(placementId) || !sim.NextShowPlays(kNetwork, placementId)) return fail();
    AdSimulator::FullScreenCalls calls;
    calls.closed = [this, placementId, result](bool watched) {
        // Works because ready was cleared when the ad went up; otherwise Prepare would return at
        // once. The next fill is therefore already under way when the result callback runs.
        Prepare(placementId);
        if (result) result(watched ? ShowResult::Finished : ShowResult::Skipped);
    };
    if (!sim.ShowFullScreen(rewarded ? FullScreenKind::Rewarded : FullScreenKind::Interstitial, kNetwork,
                            placementId, std::move(calls)))
        return fail();
    mPlacements[placementId].ready = false;
}

void Advertisement::BannerShow(const std::string& placementId) {
    if (!IsReady(placementId)) return;
    AdSimulator& sim = AdSimulator::Instance();
    if (!mBanner) mBanner = sim.AddBanner(kNetwork, placementId, mBannerTop);
    // Applied on every show, because the entry may come from another placement, and
    // BannerSetPosition only stores a flag that takes effect here.
    sim.SetBannerPlace(mBanner, placementId, mBannerTop);
    sim.SetBannerVisible(mBanner, true);
}

void Advertisement::BannerHide(bool destroy) {
    if (!mBanner) return;
    AdSimulator& sim = AdSimulator::Instance();
    if (destroy) {
        sim.RemoveBanner(mBanner);
        // Forgetting the id makes the next BannerShow add a new entry instead of addressing a
        // removed one.
        mBanner = 0;
    } else {
        sim.SetBannerVisible(mBanner, false);
    }
}

}  // namespace platform::uads
