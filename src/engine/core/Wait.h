#pragma once
// What a routine can wait for: `co_await Wait::Frame();`. Each wait ends in a fixed place of the
// frame (see Loop.h): frame, seconds and condition waits in the routines step, fixed-tick waits right
// after the next fixed tick's FixedUpdate hooks, end-of-frame waits after rendering.
#include <functional>
#include <memory>

#include "engine/core/Clock.h"

namespace engine {

namespace detail {
struct RoutineEntry;
}

enum class WaitKind { None, Frame, Seconds, SecondsRealtime, EndOfFrame, FixedTick, Until, Routine };

struct WaitFor {
    explicit WaitFor(WaitKind kind_, Micros duration_ = 0, std::function<bool()> condition_ = nullptr)
        : kind(kind_), duration(duration_), condition(std::move(condition_)) {}

    WaitKind kind;
    Micros duration;
    std::function<bool()> condition;
    std::weak_ptr<detail::RoutineEntry> target;
};

namespace Wait {

// Resumes in the next frame's routines step.
inline WaitFor Frame() {
    return WaitFor(WaitKind::Frame);
}
// Resumes on the first frame whose game time reaches now + seconds (never in the frame it started).
inline WaitFor Seconds(double seconds) {
    return WaitFor(WaitKind::Seconds, ToMicros(seconds));
}
// As Seconds, counted in real time, which the time scale does not slow down.
inline WaitFor SecondsRealtime(double seconds) {
    return WaitFor(WaitKind::SecondsRealtime, ToMicros(seconds));
}
// Resumes after this frame's rendering (the next frame's, when awaited during that step or between frames).
inline WaitFor EndOfFrame() {
    return WaitFor(WaitKind::EndOfFrame);
}
// Resumes after the next fixed-rate tick.
inline WaitFor FixedTick() {
    return WaitFor(WaitKind::FixedTick);
}
// Checked in every routines step from the next frame on; resumes on the first one where it holds.
inline WaitFor Until(std::function<bool()> condition) {
    return WaitFor(WaitKind::Until, 0, std::move(condition));
}

}  // namespace Wait
}  // namespace engine
