/*
 * Runs on a queue of timed events that both networks fill through After and that Update empties
 * once a frame. Update reads the clock, checks the video countdown, runs what has come due, and
 * then lets the overlay redraw from the resulting state. Loads and shows follow each unit's script
 * before anything else, with positions kept per network and unit. Showing and closing change
 * mShowing at once, but their callbacks go through the same queue.
 */
#include "platform/ads/AdSimulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "platform/ads/TestAdOverlay.h"

namespace platform {

// The clock is read here so that a delay passed to After before the first Update counts from the
// present and not from zero.
AdSimulator::AdSimulator() : mRandom(mProfile.seed) {
    engine::Loop& loop = engine::Loop::Instance();
    mNow = loop.Time().RealMicros();
    mHook = loop.AddHook(engine::LoopPhase::Update, [this] { Update(); });
    // As on the device, the back key goes to the full-screen ad, not to the screens beneath it;
    // between the input step and the dialogs' look at the key.
    mBackHook = loop.AddHook(
        engine::LoopPhase::Input,
        [this] {
            // mShowing is tested first, so the key is taken only while an ad is up and otherwise
            // stays for the screens beneath.
            if (mShowing && engine::Input::Exists() && engine::Input::Instance().TakeBackKey())
                CloseFullScreen();
        },
        0);
}

AdSimulator::~AdSimulator() {
    if (engine::Loop::Exists()) {
        engine::Loop::Instance().RemoveHook(mHook);
        engine::Loop::Instance().RemoveHook(mBackHook);
    }
}

// Starts the random sequence and all scripts over. Events already queued, banners and an ad on
// screen stay as they are, so a load decided under the old profile still delivers its old outcome.
void AdSimulator::SetProfile(AdSimProfile profile) {
    mProfile = std::move(profile);
    mRandom.seed(mProfile.seed);
    mScriptAt.clear();
    mShowScriptAt.clear();
}

void AdSimulator::After(double delay, std::function<void()> event) {
    // Counted from mNow, the time of the last Update, so calls made between two updates share one
    // starting time. A negative delay counts as 0.
    engine::Micros due = mNow + engine::ToMicros(std::max(0.0, delay));
    mPending.push_back({due, mSeq++, std::move(event)});
}

std::string AdSimulator::Key(AdNetworkKind network, const std::string& unit) const {
    return (network == AdNetworkKind::Admob ? "admob/" : "uads/") + unit;
}

AdSimulator::LoadOutcome AdSimulator::NextLoad(AdNetworkKind network, const std::string& unit) {
    const AdSimUnit& u = mProfile.Network(network).Unit(unit);
    LoadOutcome out;
    out.latency = u.latency;
    // A unit asked for the first time gets position 0 from the map. The reference lets the
    // increment below advance the stored position.
    size_t& at = mScriptAt[Key(network, unit)];
    std::string step;
    if (at < u.script.size()) {
        step = u.script[at++];
    } else {
        // Draws only when needed, so a fill rate of 1 never spends the sequence.
        bool fills = u.fillRate >= 1 ||
                     (u.fillRate > 0 && std::uniform_real_distribution<double>(0, 1)(mRandom) < u.fillRate);
        // A rate of 0 draws nothing either. At 0.3, a draw of 0.29 fills and a draw of 0.3 fails.
        step = fills ? "fill" : "fail";
    }
    out.filled = step == "fill";
    // The reason starts after the five characters of "fail:", so "fail:timeout" gives "timeout",
    // while a bare "fail" has only four and takes the unit's own failure text. Any step other than
    // "fill" counts as a failure.
    if (!out.filled) out.failure = step.size() > 5 ? step.substr(5) : u.failure;
    return out;
}

bool AdSimulator::NextShowPlays(AdNetworkKind network, const std::string& unit) {
    const AdSimUnit& u = mProfile.Network(network).Unit(unit);
    size_t& at = mShowScriptAt[Key(network, unit)];
    if (at < u.showScript.size()) return u.showScript[at++] == "play";
    return true;
}

void AdSimulator::RecordRequest(AdRequestRecord record) {
    record.at = Now();
    mRequests.push_back(std::move(record));
}

int AdSimulator::AddBanner(AdNetworkKind network, const std::string& unit, bool top) {
    // A new banner starts hidden. Ids begin at 1 and are not reused, so a caller can keep 0 to
    // mean that it has no banner.
    mBanners.push_back({mNextBanner, network, unit, top, false});
    return mNextBanner++;
}

void AdSimulator::SetBannerVisible(int id, bool visible) {
    for (auto& b : mBanners) {
        if (b.id == id) b.visible = visible;
    }
}

void AdSimulator::SetBannerPlace(int id, const std::string& unit, bool top) {
    for (auto& b : mBanners) {
        if (b.id == id) {
            b.unit = unit;
            b.top = top;
        }
    }
}

void AdSimulator::RemoveBanner(int id) {
    std::erase_if(mBanners, [id](const TestBanner& b) { return b.id == id; });
}

std::vector<TestBanner> AdSimulator::VisibleBanners() const {
    std::vector<TestBanner> out;
    for (const auto& b : mBanners) {
        if (b.visible) out.push_back(b);
    }
    return out;
}

bool AdSimulator::ShowFullScreen(FullScreenKind kind, AdNetworkKind network, const std::string& unit,
                                 FullScreenCalls calls) {
    if (mShowing) return false;
    mShowing = std::make_unique<Showing>();
    mShowing->kind = kind;
    mShowing->network = network;
    mShowing->unit = unit;
    // Set for both kinds, but only a rewarded video is measured against it.
    mShowing->ends = mNow + engine::ToMicros(mProfile.Network(network).Unit(unit).videoSeconds);
    mShowing->calls = std::move(calls);
    if (mShowing->calls.opened) After(0, mShowing->calls.opened);
    return true;
}

FullScreenKind AdSimulator::ShowingKind() const {
    return mShowing ? mShowing->kind : FullScreenKind::Interstitial;
}

AdNetworkKind AdSimulator::ShowingNetwork() const {
    return mShowing ? mShowing->network : AdNetworkKind::Admob;
}

const std::string& AdSimulator::ShowingUnit() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return mShowing ? mShowing->unit : none;
}

int AdSimulator::SecondsLeft() const {
    if (!mShowing || mShowing->kind != FullScreenKind::Rewarded || mNow >= mShowing->ends) return 0;
    // Rounded up: 4.2 seconds left reads as 5, and the last fraction still reads as 1, so 0
    // appears only once the countdown is over.
    return static_cast<int>(std::ceil(engine::ToSeconds(mShowing->ends - mNow)));
}

void AdSimulator::CloseFullScreen() {
    if (!mShowing) return;
    // Emptying mShowing first frees the screen, so the closed handler, which runs in a later
    // update step, can already show another ad.
    std::unique_ptr<Showing> ended = std::move(mShowing);
    // An interstitial always counts as watched. A video counts only once Update has set its flag,
    // so closing it before that update is an early close.
    bool watched = ended->kind == FullScreenKind::Interstitial || ended->rewarded;
    if (auto closed = ended->calls.closed) After(0, [closed, watched] { closed(watched); });
}

void AdSimulator::Update() {
    mNow = engine::Loop::Instance().Time().RealMicros();
    if (mShowing && mShowing->kind == FullScreenKind::Rewarded && !mShowing->rewarded &&
        mNow >= mShowing->ends) {
        // The flag makes the reward fire once. Queued before the events are collected below, it
        // still goes out in this update, and so ahead of any closed event.
        mShowing->rewarded = true;
        if (mShowing->calls.rewarded) After(0, mShowing->calls.rewarded);
    }
    // Events queued while these run wait for the next frame.
    std::vector<Pending> due;
    std::uint64_t limit = mSeq;
    for (auto it = mPending.begin(); it != mPending.end();) {
        if (it->due <= mNow && it->seq < limit) {
            // Due events leave mPending before any of them runs, because a handler may call After,
            // and growing the vector would upset this loop.
            due.push_back(std::move(*it));
            it = mPending.erase(it);
        } else {
            ++it;
        }
    }
    // After a long frame several events can be due together: one due at 1.2 s runs before one due
    // at 1.5 s even if it was queued later, and equal times keep their queueing order.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& p : due) p.event();

    if (engine::Scene::Exists()) {
        // Made on the first update that finds a scene. It syncs after the events, so their changes
        // to banners and ads are drawn in the same frame.
        if (!mOverlay) mOverlay = std::make_unique<TestAdOverlay>();
        mOverlay->Sync(*this);
    }
}

}  // namespace platform
