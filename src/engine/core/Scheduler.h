#pragma once
// Runs routines (Routine.h). The loop owns two: the main one, on the loop's game and real time, and
// the services' one, whose clock is the sum of the (unscaled) frame times since it was made. The loop
// calls BeginFrame once a frame and then the three steps in their places of the frame.
//
// Routines bound to an owner end when the owner dies; with `stopWhenInactive` they also end as soon
// as the owner is made inactive (even if it is active again by the next check). Starting on an
// inactive owner with that flag starts nothing and returns an empty handle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/core/Routine.h"

namespace engine {

struct RoutineOptions {
    bool stopWhenInactive = false;
};

class Scheduler {
  public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Unbound: runs until it ends or is stopped.
    RoutineHandle Start(Routine routine);
    RoutineHandle Start(const Owner& owner, Routine routine, RoutineOptions options = {});

    void StopAll();
    void StopAll(const Owner& owner);
    // Routines started and not yet ended.
    int Count() const;

    void BeginFrame(Micros gameNow, Micros realNow);
    void RunFixedTick();
    void RunFrame();
    void RunEndOfFrame();

    Micros GameNow() const { return mGameNow; }
    Micros RealNow() const { return mRealNow; }

  private:
    friend class RoutineHandle;
    friend struct Routine::promise_type;
    friend void detail::ParkRoutine(detail::RoutineEntry&, WaitFor);

    RoutineHandle Launch(std::shared_ptr<detail::RoutineEntry> entry, Routine routine);
    RoutineHandle StartLike(const detail::RoutineEntry& parent, Routine routine);
    void Park(detail::RoutineEntry& entry, WaitFor wait);
    void Finish(detail::RoutineEntry& entry);
    void Pause(detail::RoutineEntry& entry);
    void Resume(detail::RoutineEntry& entry);
    void ResumeNow(detail::RoutineEntry& entry);
    bool OwnerAllows(const detail::RoutineEntry& entry) const;
    bool Due(const detail::RoutineEntry& entry, WaitKind step) const;
    void Pass(WaitKind step);

    std::vector<std::shared_ptr<detail::RoutineEntry>> mEntries;
    Micros mGameNow = 0;
    Micros mRealNow = 0;
    std::int64_t mFramePass = 0;
    std::int64_t mFixedPass = 0;
    std::int64_t mEndOfFramePass = 0;
    bool mShuttingDown = false;
};

}  // namespace engine
