#pragma once
// The base of every tween: timing, loops, delay, easing, callbacks and play control. Subclasses say
// how to capture their start (Begin) and how to show a moment of one loop (Sweep). Positions are
// whole microseconds, like the loop's clock, so a tween of 0.23 s ends on the same frame every run.
//
// A tween starts playing when created. Its time counts from the next frame on, like a routine's
// wait: made during a frame, it is stepped by no time in that frame's tweens step (which starts it,
// if it has no delay, and shows its start value). It captures its start value when it starts, after
// its delay. Bound to an owner, it ends silently, without touching its target or calling back, once
// the owner is gone.
//
// Control: Pause / Play; PlayForward / PlayBackwards (backwards ignores the delay and ends at the
// start, calling OnRewind); Rewind (back to the start, paused, start values applied); Restart
// (rewind, delay included, and play forwards); Complete (jump to the end); Kill (stop for good,
// optionally jumping to the end first). A tween that completes forwards is killed unless
// SetAutoKill(false): prepared animations that are played again and backwards need that.
#include <cstdint>
#include <memory>

#include "engine/core/Callback.h"
#include "engine/core/Clock.h"
#include "engine/core/Ease.h"
#include "engine/core/Owner.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetDelay(double seconds);
    Tween& SetEase(Easing ease);
    // loops < 0 repeats forever (not inside a sequence); Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTimeScale(double scale);
    Tween& SetIgnoreTimeScale(bool ignore);
    Tween& SetAutoKill(bool autoKill);
    // Positions rounded to whole units on every step (value tweens; ignored for colours).
    Tween& SetSnapping(bool snap);
    Tween& OnStart(Callback<> cb);
    Tween& OnComplete(Callback<> cb);
    Tween& OnRewind(Callback<> cb);
    Tween& OnKill(Callback<> cb);
    // For callbacks that check for themselves whether they reach game code (see LifeCheck.h).
    Tween& SetOwnCallbacksChecked(bool checked) {
        mLifeChecked = checked;
        return *this;
    }

    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    void Rewind();
    void Restart();
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const { return !mKilled; }
    bool IsPlaying() const { return !mKilled && mPlaying; }
    bool IsBackwards() const { return mBackwards; }
    bool IsComplete() const;
    bool IsInSequence() const { return mInSequence; }
    bool LoopsForever() const { return mLoops < 0; }
    // One loop, or all loops (forever: one loop), without the delay.
    double Duration(bool includeLoops = true) const;
    double Delay() const { return ToSeconds(mDelay); }
    // Position within all loops, without the delay.
    double Elapsed() const { return ToSeconds(mPos); }
    bool IsBoundTo(const Owner& owner) const;

    // Driven by the TweenManager (top-level tweens) or by a Sequence (its children).
    void Update(Micros gameDelta, Micros realDelta);
    // Moves a sequence child to time t of its own timeline (delay included).
    void DriveTimeline(Micros t, bool forward);
    Micros TimelineLength() const { return mDelay + Total(); }
    void MarkInSequence() { mInSequence = true; }

  protected:
    Tween(Micros duration, std::weak_ptr<OwnerState> owner, bool bound);

    // Captures start values; called once, when the tween first starts.
    virtual void Begin() {}
    // Shows the moment `to` of the current loop (0..duration), coming from `from`.
    virtual void Sweep(Micros from, Micros to) = 0;

    // Called once the tween is killed, to let go of what it holds.
    virtual void OnKilled() {}

    // The eased progress of a moment of one loop; 1 for a zero-length tween.
    double Progress(Micros local) const;
    bool Snapping() const { return mSnap; }
    bool Infinite() const { return mLoops < 0; }
    Micros Total() const;

    Micros mDuration = 0;

  private:
    bool Alive();
    void CheckOwner(const Callback<>& cb, const char* what) const;
    void Released();
    bool StartIfNeeded();
    void Goto(Micros pos);
    void FireComplete();
    struct Moment {
        std::int64_t loop;
        Micros local;
    };
    Moment Split(Micros pos) const;
    Micros LoopStart(std::int64_t loop) const;
    Micros LoopEnd(std::int64_t loop) const;

    std::weak_ptr<OwnerState> mOwner;
    bool mBound = false;
    Easing mEase;
    Micros mDelay = 0;
    Micros mDelayElapsed = 0;
    Micros mPos = 0;
    int mLoops = 1;
    LoopType mLoopType = LoopType::Restart;
    double mTimeScale = 1.0;
    bool mIgnoreTimeScale = false;
    bool mAutoKill = true;
    bool mSnap = false;

    bool mPlaying = true;
    bool mBackwards = false;
    bool mStarted = false;
    bool mStartFired = false;
    bool mCompleteFired = false;
    bool mKilled = false;
    bool mInSequence = false;
    bool mLifeChecked = true;

    Callback<> mOnStart;
    Callback<> mOnComplete;
    Callback<> mOnRewind;
    Callback<> mOnKill;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
