/*
 * Turns elapsed time into a position across all loops, has the subclass show it, and runs the
 * callbacks and the end of life. Update adds frame time for a tween that plays by itself, while
 * DriveTimeline sets an absolute time for a sequence's child; both go through StartIfNeeded, Goto
 * and FireComplete. Goto splits the position into a loop and a moment within it and hands that to
 * Sweep. A callback may kill or restart the tween, so mKilled and the play state are read again
 * after calls that can run one.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/LifeCheck.h"

namespace engine {

Tween::Tween(Micros duration, std::weak_ptr<OwnerState> owner, bool bound)
    : mDuration(std::max<Micros>(duration, 0)), mOwner(std::move(owner)), mBound(bound) {}

Tween& Tween::SetDelay(double seconds) {
    mDelay = std::max<Micros>(ToMicros(seconds), 0);
    return *this;
}
Tween& Tween::SetEase(Easing ease) {
    mEase = std::move(ease);
    return *this;
}
// Zero loops count as one, so Total() is 0 only for a zero-length tween.
Tween& Tween::SetLoops(int loops, LoopType type) {
    mLoops = loops == 0 ? 1 : loops;
    mLoopType = type;
    return *this;
}
Tween& Tween::SetTimeScale(double scale) {
    mTimeScale = std::max(scale, 0.0);
    return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    mIgnoreTimeScale = ignore;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    mAutoKill = autoKill;
    return *this;
}
Tween& Tween::SetSnapping(bool snap) {
    mSnap = snap;
    return *this;
}
Tween& Tween::OnStart(Callback<> cb) {
    mOnStart = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback<> cb) {
    mOnComplete = std::move(cb);
    return *this;
}
Tween& Tween::OnRewind(Callback<> cb) {
    mOnRewind = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(Callback<> cb) {
    mOnKill = std::move(cb);
    return *this;
}

Micros Tween::Total() const {
    if (Infinite()) return std::numeric_limits<Micros>::max();
    return mDuration * mLoops;
}

double Tween::Duration(bool includeLoops) const {
    if (!includeLoops || Infinite()) return ToSeconds(mDuration);
    return ToSeconds(Total());
}

// The position alone is not enough: a zero-length tween sits at Total() from the moment it is
// made. The flag is set just before OnComplete runs, so this is already true inside that callback.
bool Tween::IsComplete() const {
    return !Infinite() && mStarted && mPos == Total() && mCompleteFired;
}

bool Tween::IsBoundTo(const Owner& owner) const {
    if (!mBound) return false;
    auto other = owner.Watch();
    // Compares which owner state the two pointers share, without locking, so it also works once
    // that state has expired.
    return !mOwner.owner_before(other) && !other.owner_before(mOwner);
}

double Tween::Progress(Micros local) const {
    if (mDuration <= 0) return 1.0;
    return mEase(static_cast<double>(local) / static_cast<double>(mDuration));
}

// The owner's node may be destroyed in this frame and still be there until its end: its tweens
// go on moving it, but calling back into game code about a node that is going is a fault.
void Tween::CheckOwner(const Callback<>& cb, const char* what) const {
    if (!cb || !mBound || !mLifeChecked || !LifeCheck::Enabled()) return;
    if (auto owner = mOwner.lock(); owner && owner->destroyed)
        LifeCheck::Trip(std::string("a tween's ") + what + " callback");
}

// Not a plain query: finding the owner gone ends the tween on the spot, dropping its callbacks
// without calling OnKill.
bool Tween::Alive() {
    if (mKilled) return false;
    if (mBound && mOwner.expired()) {
        mKilled = true;
        mPlaying = false;
        Released();
        return false;
    }
    return true;
}

void Tween::Released() {
    // Callbacks often hold the tween itself; dropping them breaks that cycle once it is over.
    mOnStart.Reset();
    mOnComplete.Reset();
    mOnRewind.Reset();
    mOnKill.Reset();
    OnKilled();
}

// The two flags differ because Restart clears only mStartFired: OnStart runs again, but the start
// values captured by the first Begin are kept. Returns false if the tween is killed, as by its own
// OnStart.
bool Tween::StartIfNeeded() {
    if (!mStarted) {
        mStarted = true;
        Begin();
    }
    if (!mStartFired) {
        mStartFired = true;
        auto cb = mOnStart;  // copies: a callback may kill its tween, which drops the original
        CheckOwner(cb, "start");
        cb();
    }
    return !mKilled;
}

void Tween::FireComplete() {
    if (mCompleteFired) return;
    // Set before the call, so a Complete from inside the callback does not run it a second time.
    mCompleteFired = true;
    auto cb = mOnComplete;
    CheckOwner(cb, "completion");
    cb();
}

void Tween::Play() {
    if (!mKilled) mPlaying = true;
}
void Tween::Pause() {
    mPlaying = false;
}

void Tween::PlayForward() {
    if (mKilled) return;
    mBackwards = false;
    mPlaying = true;
}

void Tween::PlayBackwards() {
    if (mKilled) return;
    mBackwards = true;
    mPlaying = true;
}

void Tween::Rewind() {
    if (!Alive()) return;
    // A tween that has not started has captured no start values, so there is nothing to show.
    // OnRewind is not called here, only when Update plays back to 0.
    if (mStarted) Goto(0);
    mPos = 0;
    mDelayElapsed = 0;
    mPlaying = false;
    mCompleteFired = false;
}

void Tween::Restart() {
    if (!Alive()) return;
    Rewind();
    if (mKilled) return;
    mBackwards = false;
    mPlaying = true;
    mStartFired = false;
}

void Tween::Complete() {
    if (!Alive() || Infinite()) return;
    mDelayElapsed = mDelay;
    if (!StartIfNeeded()) return;
    Goto(Total());
    if (mKilled) return;
    // Cleared before the callback, so that mPlaying being true afterwards means OnComplete started
    // the tween again and it must not be killed.
    mPlaying = false;
    FireComplete();
    if (mAutoKill && !mKilled && !mPlaying) Kill();  // unless OnComplete restarted it
}

void Tween::Kill(bool complete) {
    if (mKilled) return;
    // An endless tween has no end to jump to and is just killed. Otherwise OnStart (if still due)
    // and OnComplete run before OnKill.
    if (complete && !Infinite() && Alive()) {
        mDelayElapsed = mDelay;
        if (StartIfNeeded()) {
            Goto(Total());
            if (!mKilled) FireComplete();
        }
    }
    if (mKilled) return;
    // Set before OnKill runs, so a Kill from inside it returns at once.
    mKilled = true;
    mPlaying = false;
    auto onKill = std::move(mOnKill);
    mOnKill.Reset();
    onKill();
    Released();
}

void Tween::Update(Micros gameDelta, Micros realDelta) {
    // Checked before the play state: a paused tween of a dead owner must still leave the manager.
    if (!Alive() || !mPlaying) return;
    Micros dt = mIgnoreTimeScale ? realDelta : gameDelta;
    // Rounds to whole microseconds: a step of 16667 at scale 0.5 becomes 8334.
    if (mTimeScale != 1.0) dt = static_cast<Micros>(std::llround(static_cast<double>(dt) * mTimeScale));

    if (mBackwards) {
        if (!mStarted || mPos == 0) {
            mPlaying = false;
            return;
        }
        Goto(std::max<Micros>(mPos - dt, 0));
        // Off the end again: the next forward arrival completes (and calls back) once more.
        if (mPos < Total()) mCompleteFired = false;
        if (mKilled || mPos != 0) return;
        mPlaying = false;
        auto cb = mOnRewind;
        CheckOwner(cb, "rewind");
        cb();
        return;
    }

    // A finished tween kept by SetAutoKill(false) stops here if played forwards again, without a
    // second OnComplete.
    if (!Infinite() && mCompleteFired && mPos == Total()) {
        mPlaying = false;
        return;
    }
    if (mDelayElapsed < mDelay) {
        mDelayElapsed += dt;
        if (mDelayElapsed < mDelay) return;
        // Time left over after the delay goes into the tween: with a delay of 100000, 90000 of it
        // elapsed and a step of 16000, dt becomes 6000.
        dt = mDelayElapsed - mDelay;
        mDelayElapsed = mDelay;
    }
    if (!StartIfNeeded()) return;
    const Micros next = Infinite() ? mPos + dt : std::min(mPos + dt, Total());
    Goto(next);
    // The position is read again because a callback run during Goto may have rewound the tween.
    if (mKilled || Infinite() || mPos != Total()) return;
    mPlaying = false;
    FireComplete();
    if (mAutoKill && !mKilled && !mPlaying) Kill();  // unless OnComplete restarted it
}

// Play state, time scale and mDelayElapsed play no part here. With a delay of 200000 and a length
// of 500000, t = 300000 gives position 100000, and t = 900000 is held at 500000. Completing does
// not kill the child, so the sequence can loop or play back over it.
void Tween::DriveTimeline(Micros t, bool forward) {
    if (!Alive()) return;
    const Micros pos = std::clamp<Micros>(t - mDelay, 0, Total());
    if (t < mDelay) {
        // Back inside the delay: show the start, as a rewound tween would.
        if (mStarted && !forward && mPos != 0) Goto(0);
        mCompleteFired = false;
        return;
    }
    // Going backwards over a child that never started must leave its target alone, as no start
    // values were captured.
    if (!mStarted && !forward) return;
    if (!StartIfNeeded()) return;
    Goto(pos);
    if (mKilled) return;
    if (pos < Total()) {
        mCompleteFired = false;
    } else if (forward) {
        FireComplete();
    }
}

// Needs mDuration above 0, which Goto ensures. The very end belongs to the last loop rather than a
// new one. With two Yoyo loops of 1000000, position 1250000 gives loop 1 and local 750000, and
// 2000000 gives loop 1 and local 0.
Tween::Moment Tween::Split(Micros pos) const {
    std::int64_t loop;
    Micros raw;
    if (!Infinite() && pos >= Total()) {
        loop = mLoops - 1;
        raw = mDuration;
    } else {
        loop = pos / mDuration;
        raw = pos % mDuration;
    }
    const bool mirrored = mLoopType == LoopType::Yoyo && loop % 2 == 1;
    return {loop, mirrored ? mDuration - raw : raw};
}

Micros Tween::LoopStart(std::int64_t loop) const {
    return mLoopType == LoopType::Yoyo && loop % 2 == 1 ? mDuration : 0;
}

Micros Tween::LoopEnd(std::int64_t loop) const {
    return mLoopType == LoopType::Yoyo && loop % 2 == 1 ? 0 : mDuration;
}

void Tween::Goto(Micros next) {
    const Micros prev = mPos;
    mPos = next;
    if (mDuration <= 0) {
        // Progress returns 1 for a zero length, so a tween that uses it shows its end value.
        Sweep(0, 0);
        return;
    }
    const Moment from = Split(prev);
    const Moment to = Split(next);
    if (from.loop == to.loop) {
        Sweep(from.local, to.local);
        return;
    }
    // Crossing loops: finish the old one, jump to the new one's start (Restart), go on from there.
    const bool restart = mLoopType == LoopType::Restart;
    // For Restart loops of 1000000, going from 900000 to 1100000 sweeps 900000 to 1000000, then
    // 1000000 to 0, then 0 to 100000. Yoyo needs no jump, since one loop ends where the next
    // begins.
    if (next > prev) {
        Sweep(from.local, LoopEnd(from.loop));
        if (restart && !mKilled) Sweep(mDuration, 0);
        if (!mKilled) Sweep(LoopStart(to.loop), to.local);
    } else {
        Sweep(from.local, LoopStart(from.loop));
        if (restart && !mKilled) Sweep(0, mDuration);
        if (!mKilled) Sweep(LoopEnd(to.loop), to.local);
    }
}

}  // namespace engine
