#pragma once
// The frame loop: one per run context (`Loop::Current()`), on the one main thread. Nothing in the
// game reads the wall clock; the desktop shell steps real frames, tests step them by hand.
//
// One frame, in this order:
//   1. Input hooks
//   2. fixed-rate ticks: game time is added to an accumulator and every whole 0.02 s runs one tick:
//      the FixedUpdate hooks, then the routines waiting for a fixed tick
//   3. Update hooks
//   4. routines (frame, seconds and condition waits; main scheduler, then the services' one)
//   5. tweens
//   6. LateUpdate hooks
//   7. Render hooks
//   8. routines waiting for the end of the frame
//   9. DeferredDestroy hooks, then the calls queued with Defer
//
// Hooks are how other engine modules plug in (the scene runs its behaviours' Update from an Update
// hook, destroys nodes from a DeferredDestroy hook, and so on). Within a phase they run by `order`,
// then in order of adding. A hook added while its phase runs waits for the next frame; one removed
// while its phase runs is not called afterwards.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Singleton.h"
#include "engine/core/TweenManager.h"

namespace engine {

enum class LoopPhase { Input, FixedUpdate, Update, LateUpdate, Render, DeferredDestroy };

class Loop : public Singleton<Loop> {
  public:
    using HookId = int;
    static constexpr Micros FIXED_STEP = 20'000;  // 0.02 s
    static constexpr int DEFAULT_FRAME_RATE = 60;

    static Loop& Current() { return Instance(); }

    Loop();
    ~Loop();

    // One frame of dt seconds (rounded to whole microseconds).
    void Step(double dt) { StepMicros(ToMicros(dt)); }
    void StepMicros(Micros dt);
    // Frames at the target frame rate until at least `seconds` have passed (0.1 s at 60: 6 frames).
    void RunFor(double seconds);
    void RunFrames(int frames);

    // The frame rate the desktop shell paces real frames at, and the one RunFor/RunFrames step by.
    void SetTargetFrameRate(int fps);
    int TargetFrameRate() const { return mTargetFps; }
    Micros TargetFrameMicros() const { return mFrameMicros; }

    const Clock& Time() const { return mClock; }
    void SetTimeScale(double scale) { mClock.SetTimeScale(scale); }

    Scheduler& Routines() { return mRoutines; }
    Scheduler& ServiceRoutines() { return mServiceRoutines; }
    TweenManager& Tweens() { return mTweens; }
    // The services' clock: the sum of the unscaled frame times since start-up.
    Micros ServiceMicros() const { return mServiceTime; }

    HookId AddHook(LoopPhase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(HookId id);
    // Runs `call` once, at the end of this frame (step 9), or of the next one when queued during step 9.
    void Defer(std::function<void()> call);

    // True between the start and the end of a Step.
    bool InFrame() const { return mInFrame; }

  private:
    struct Hook {
        HookId id;
        int order;
        std::function<void()> fn;
    };
    void RunHooks(LoopPhase phase);

    Clock mClock;
    Micros mFixedAccumulator = 0;
    Micros mServiceTime = 0;
    int mTargetFps = DEFAULT_FRAME_RATE;
    Micros mFrameMicros = 0;
    bool mInFrame = false;

    std::vector<Hook> mHooks[6];
    HookId mNextHook = 1;
    std::vector<std::function<void()>> mDeferred;

    // Declared last: destroyed first, while hooks and clock are still there for routines' locals.
    TweenManager mTweens;
    Scheduler mServiceRoutines;
    Scheduler mRoutines;
};

}  // namespace engine
