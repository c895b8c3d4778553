/*
 * Turns one time step into a frame. The clock advances first and both schedulers and the tweens
 * are told of the new frame, so that everything run afterwards sees the same time. Hooks are kept
 * per phase, sorted by order, and are called by id because they may add or remove others while
 * they run.
 */
#include "engine/core/Loop.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Loop::Loop() {
    // Computes mFrameMicros, which starts at 0; with that value RunFor would never reach its
    // target.
    SetTargetFrameRate(DEFAULT_FRAME_RATE);
}

Loop::~Loop() = default;

void Loop::SetTargetFrameRate(int fps) {
    if (fps <= 0) {
        Log::Warningf("Loop target frame rate ", fps, " is not positive; using ", DEFAULT_FRAME_RATE);
        fps = DEFAULT_FRAME_RATE;
    }
    mTargetFps = fps;
    // At 60 fps a frame is 16'667 microseconds, so 60 frames add up to 1.00002 s.
    mFrameMicros = static_cast<Micros>(std::llround(1e6 / fps));
}

void Loop::RunFor(double seconds) {
    const Micros target = ToMicros(seconds);
    for (Micros done = 0; done < target; done += mFrameMicros) StepMicros(mFrameMicros);
}

void Loop::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) StepMicros(mFrameMicros);
}

void Loop::StepMicros(Micros dt) {
    if (mInFrame) {
        Log::Error("Loop a frame cannot be stepped from inside a frame");
        return;
    }
    mInFrame = true;
    mClock.Advance(dt);
    // Summed from unscaled deltas and passed to the service scheduler as both its clocks, so the
    // time scale does not touch the services' waits.
    mServiceTime += mClock.RealDeltaMicros();
    mRoutines.BeginFrame(mClock.GameMicros(), mClock.RealMicros());
    mServiceRoutines.BeginFrame(mServiceTime, mServiceTime);
    mTweens.BeginFrame();

    RunHooks(LoopPhase::Input);

    mFixedAccumulator += mClock.DeltaMicros();
    // What is left over waits for the next frame: a delta of 50'000 on an empty accumulator runs
    // two ticks and keeps 10'000.
    while (mFixedAccumulator >= FIXED_STEP) {
        mFixedAccumulator -= FIXED_STEP;
        mClock.AdvanceFixed(FIXED_STEP);
        RunHooks(LoopPhase::FixedUpdate);
        mRoutines.RunFixedTick();
        mServiceRoutines.RunFixedTick();
    }

    RunHooks(LoopPhase::Update);
    mRoutines.RunFrame();
    mServiceRoutines.RunFrame();
    mTweens.Update(mClock.DeltaMicros(), mClock.RealDeltaMicros());
    RunHooks(LoopPhase::LateUpdate);
    RunHooks(LoopPhase::Render);
    mRoutines.RunEndOfFrame();
    mServiceRoutines.RunEndOfFrame();

    RunHooks(LoopPhase::DeferredDestroy);
    // The list is taken out first, because a call may use Defer itself and grow the vector being
    // walked.
    auto deferred = std::exchange(mDeferred, {});
    for (auto& call : deferred) call();
    mInFrame = false;
}

Loop::HookId Loop::AddHook(LoopPhase phase, std::function<void()> hook, int order) {
    auto& list = mHooks[static_cast<int>(phase)];
    const HookId id = mNextHook++;
    // upper_bound places a new hook behind those of equal order: adding order 0 to -1, 0, 5 puts
    // it just before the 5.
    auto at =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& h) { return o < h.order; });
    list.insert(at, Hook{id, order, std::move(hook)});
    return id;
}

void Loop::RemoveHook(HookId id) {
    for (auto& list : mHooks) {
        for (auto& h : list) {
            if (h.id == id) h.fn = nullptr;  // erased after the phase, so a running phase stays valid
        }
    }
}

void Loop::Defer(std::function<void()> call) {
    if (call) mDeferred.push_back(std::move(call));
}

void Loop::RunHooks(LoopPhase phase) {
    auto& list = mHooks[static_cast<int>(phase)];
    // Hooks added during the phase get ids past this one and wait for the next frame.
    const HookId last = mNextHook;
    std::vector<HookId> ids;
    ids.reserve(list.size());
    for (const auto& h : list) ids.push_back(h.id);
    // Each id is looked up again before its call, since an earlier hook may have emptied this one
    // or moved the list by adding another.
    for (HookId id : ids) {
        if (id >= last) continue;
        auto it = std::find_if(list.begin(), list.end(), [&](const Hook& h) { return h.id == id; });
        if (it == list.end() || !it->fn) continue;
        auto fn = it->fn;  // the hook may remove itself
        fn();
    }
    std::erase_if(list, [](const Hook& h) { return !h.fn; });
}

}  // namespace engine
