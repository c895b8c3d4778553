/*
 * Each ad object logs its request, has the simulator decide the outcome at once, and queues the
 * answer for after the latency. Banner and interstitial callbacks hold a weak pointer and check
 * for destruction when they run, so an ad may go away with answers still queued. The rewarded
 * video is a singleton and captures itself directly. State is updated before a load handler fires,
 * so the handler sees the new state and may call back into the ad.
 */
#include "platform/ads/AdmobSdk.h"

#include "platform/ads/AdSimulator.h"

namespace platform::admob {

namespace {

constexpr AdNetworkKind kNetwork = AdNetworkKind::Admob;

void Record(const std::string& unit, const AdRequest& request) {
    AdSimulator::Instance().RecordRequest({kNetwork, unit, request.Extras(), request.TestDevices()});
}

// Runs a handler that may be empty, on a copy: the handler may replace itself.
template <class F, class... Args>
void Fire(const F& handler, Args&&... args) {
    if (F copy = handler) copy(std::forward<Args>(args)...);
}

}  // namespace

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& name, const std::string& value) {
    // Adding the same name again replaces its value, while test devices below simply pile up,
    // repeats included.
    mRequest.mExtras[name] = value;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddTestDevice(const std::string& deviceId) {
    mRequest.mTestDevices.push_back(deviceId);
    return *this;
}

// --- banner view ---

std::shared_ptr<BannerView> BannerView::Create(const std::string& unitId, AdSize, AdPosition position) {
    // The constructor is private, which rules out make_shared. The view has to be owned by a
    // shared_ptr because Answer calls weak_from_this.
    return std::shared_ptr<BannerView>(new BannerView(unitId, position));
}

BannerView::BannerView(std::string unitId, AdPosition position) : mUnitId(std::move(unitId)) {
    // Uses the member because the parameter has already been moved from.
    mBanner = AdSimulator::Instance().AddBanner(kNetwork, mUnitId, position == AdPosition::Top);
}

BannerView::~BannerView() {
    // At shutdown the simulator may already be gone, and Instance must not be called then.
    if (AdSimulator::Exists()) AdSimulator::Instance().RemoveBanner(mBanner);
}

void BannerView::LoadAd(const AdRequest& request) {
    if (mDestroyed) return;
    Record(mUnitId, request);
    // The new number cancels whatever an earlier load still has queued: with loads 1 and 2 both
    // waiting, the answer marked 1 is dropped and only 2 is delivered.
    Answer(++mGeneration);
}

// Serves both the first load and each refresh. A refresh keeps its generation and skips Record, so
// the request log holds only explicit LoadAd calls.
void BannerView::Answer(unsigned generation) {
    AdSimulator& sim = AdSimulator::Instance();
    auto outcome = sim.NextLoad(kNetwork, mUnitId);
    std::weak_ptr<BannerView> weak = weak_from_this();
    sim.After(outcome.latency, [weak, generation, outcome] {
        auto self = weak.lock();
        if (!self || self->mDestroyed || self->mGeneration != generation) return;
        // A refresh that fails clears this too, so Sync takes the banner off the screen.
        self->mLoaded = outcome.filled;
        self->Sync();
        double refresh = AdSimulator::Instance().Profile().admob.bannerRefresh;
        if (outcome.filled && refresh > 0) {
            // Queued before the handler fires, so a LoadAd or Destroy made inside the handler
            // still cancels it through the check below. Only a fill sets the timer, and the wait
            // starts at the answer: a refresh of 30 with a latency of 0.5 puts answers about 30.5
            // seconds apart.
            AdSimulator::Instance().After(refresh, [weak, generation] {
                auto view = weak.lock();
                if (view && !view->mDestroyed && view->mGeneration == generation) view->Answer(generation);
            });
        }
        if (outcome.filled) {
            Fire(self->OnAdLoaded);
        } else {
            Fire(self->OnAdFailedToLoad, outcome.failure);
        }
    });
}

void BannerView::Show() {
    mShown = true;
    Sync();
}

void BannerView::Hide() {
    mShown = false;
    Sync();
}

void BannerView::Destroy() {
    // This only hides the banner and blocks later loads and answers. The simulator's entry is
    // removed by the destructor.
    mDestroyed = true;
    Sync();
}

bool BannerView::IsOnScreen() const {
    return mLoaded && mShown && !mDestroyed;
}

// Every change to the three flags behind IsOnScreen must be followed by this call, since the
// simulator keeps its own copy of the visibility.
void BannerView::Sync() {
    if (AdSimulator::Exists()) AdSimulator::Instance().SetBannerVisible(mBanner, IsOnScreen());
}

// --- interstitial ---

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const std::string& unitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(unitId));
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (mDestroyed) return;
    Record(mUnitId, request);
    AdSimulator& sim = AdSimulator::Instance();
    auto outcome = sim.NextLoad(kNetwork, mUnitId);
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    // The outcome is copied into the callback, so a profile change during the wait does not alter
    // it.
    sim.After(outcome.latency, [weak, outcome] {
        auto self = weak.lock();
        if (!self || self->mDestroyed) return;
        self->mLoaded = outcome.filled;
        if (outcome.filled) {
            Fire(self->OnAdLoaded);
        } else {
            Fire(self->OnAdFailedToLoad, outcome.failure);
        }
    });
}

void InterstitialAd::Show() {
    if (!IsLoaded()) return;
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    AdSimulator::FullScreenCalls calls;
    calls.opened = [weak] {
        if (auto self = weak.lock(); self && !self->mDestroyed) Fire(self->OnAdOpening);
    };
    calls.closed = [weak](bool) {
        if (auto self = weak.lock(); self && !self->mDestroyed) Fire(self->OnAdClosed);
    };
    // The load is used up only if the simulator accepts the ad. When another ad holds the screen,
    // this one stays loaded for a later Show.
    if (AdSimulator::Instance().ShowFullScreen(FullScreenKind::Interstitial, kNetwork, mUnitId,
                                               std::move(calls)))
        mLoaded = false;
}

// --- rewarded video ---

RewardedVideoAd::RewardedVideoAd() {
    // Made first, so the simulator outlives this object and its pending events.
    AdSimulator::Instance();
}

void RewardedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    Record(unitId, request);
    AdSimulator& sim = AdSimulator::Instance();
    auto outcome = sim.NextLoad(kNetwork, unitId);
    sim.After(outcome.latency, [this, unitId, outcome] {
        mLoaded = outcome.filled;
        if (outcome.filled) {
            // Set only on a fill, so Show names the unit whose video was actually loaded.
            mUnitId = unitId;
            Fire(OnAdLoaded);
        } else {
            Fire(OnAdFailedToLoad, outcome.failure);
        }
    });
}

void RewardedVideoAd::Show() {
    if (!mLoaded) return;
    AdSimulator::FullScreenCalls calls;
    calls.opened = [this] { Fire(OnAdOpening); };
    // Queued when the countdown ends, so it precedes the closed event. After an early close it
    // does not come at all, and OnAdClosed fires without saying which case it was.
    calls.rewarded = [this] { Fire(OnAdRewarded); };
    calls.closed = [this](bool) { Fire(OnAdClosed); };
    if (AdSimulator::Instance().ShowFullScreen(FullScreenKind::Rewarded, kNetwork, mUnitId, std::move(calls)))
        mLoaded = false;
}

}  // namespace platform::admob
