#pragma once
// Routines: C++20 coroutines returning `engine::Routine`, run by a Scheduler (Scheduler.h).
//
//   engine::Routine Blink(Node& node) {
//       for (;;) {
//           node.SetVisible(!node.Visible());
//           co_await engine::Wait::Seconds(0.5);
//       }
//   }
//   auto handle = scheduler.Start(node, Blink(node));
//
// A started routine runs at once up to its first co_await. Besides the waits of Wait.h a routine
// can `co_await` a RoutineHandle (resumes once that routine has ended) or another Routine (started
// on the same scheduler and owner, then awaited). Stop takes effect at the routine's next co_await
// when it stops itself; a routine's locals are destroyed when it ends, is stopped, or its scheduler
// is destroyed. An exception escaping a routine is logged and ends that routine only.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Owner.h"
#include "engine/core/Wait.h"

namespace engine {

class Scheduler;
class Routine;

namespace detail {

// The scheduler's record of one started routine; handles hold it weakly.
struct RoutineEntry {
    std::coroutine_handle<> frame;
    Scheduler* scheduler = nullptr;
    std::weak_ptr<OwnerState> owner;
    bool bound = false;
    bool stopWhenInactive = false;
    std::uint32_t deactivations = 0;

    bool paused = false;
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;

    WaitKind wait = WaitKind::None;
    std::int64_t stamp = 0;
    Micros deadline = 0;
    Micros pausedAt = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineEntry> target;
};

void ParkRoutine(RoutineEntry& entry, WaitFor wait);

struct WaitAwaiter {
    RoutineEntry* entry;
    WaitFor wait;
    bool ready = false;

    // A routine that was stopped while running suspends at its next co_await and is destroyed there.
    bool await_ready() const noexcept { return ready && !entry->stopRequested; }
    void await_suspend(std::coroutine_handle<>) { ParkRoutine(*entry, std::move(wait)); }
    void await_resume() const noexcept {}
};

}  // namespace detail

class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> entry) : mEntry(std::move(entry)) {}

    // Ends the routine. Safe on an ended or empty handle, and from inside the routine itself.
    void Stop();
    // A paused routine is not resumed, and its second-waits do not run down, until Resume.
    // Nothing else resumes it (the owner becoming active again does not).
    void Pause();
    void Resume();
    // True until the routine has ended or been stopped; a paused routine is still running.
    bool IsRunning() const;
    bool IsPaused() const;
    std::weak_ptr<detail::RoutineEntry> Entry() const { return mEntry; }

  private:
    std::weak_ptr<detail::RoutineEntry> mEntry;
};

class Routine {
  public:
    struct promise_type {
        detail::RoutineEntry* entry = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();

        detail::WaitAwaiter await_transform(WaitFor wait) { return {entry, std::move(wait)}; }
        detail::WaitAwaiter await_transform(RoutineHandle handle);
        detail::WaitAwaiter await_transform(Routine child);
    };

    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (mHandle) mHandle.destroy();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is destroyed unrun.
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }

    std::coroutine_handle<promise_type> Release() { return std::exchange(mHandle, {}); }

  private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : mHandle(handle) {}
    std::coroutine_handle<promise_type> mHandle;
};

}  // namespace engine
