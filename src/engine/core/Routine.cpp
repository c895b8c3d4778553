/*
 * Connects co_await and RoutineHandle to the scheduler. Handles hold their entry weakly and lock
 * it for each call, so Stop, Pause and Resume do nothing once the entry is gone.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight to sort it by type. Returning normally then takes the
        // coroutine to its final suspension, where the scheduler finds it done.
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("Routine ended by an exception: ", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

detail::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle handle) {
    WaitFor wait(WaitKind::Routine);
    wait.target = handle.Entry();
    // A target that has already ended makes the awaiter ready, so the routine goes on without
    // suspending.
    return {entry, std::move(wait), !handle.IsRunning()};
}

detail::WaitAwaiter Routine::promise_type::await_transform(Routine child) {
    // The child runs up to its first co_await inside this call and may already have ended when it
    // returns.
    RoutineHandle handle = entry->scheduler->StartLike(*entry, std::move(child));
    return await_transform(handle);
}

void RoutineHandle::Stop() {
    if (auto e = mEntry.lock(); e && e->scheduler) e->scheduler->Finish(*e);
}

void RoutineHandle::Pause() {
    if (auto e = mEntry.lock(); e && e->scheduler) e->scheduler->Pause(*e);
}

void RoutineHandle::Resume() {
    if (auto e = mEntry.lock(); e && e->scheduler) e->scheduler->Resume(*e);
}

bool RoutineHandle::IsRunning() const {
    auto e = mEntry.lock();
    // An owner that died or was hidden since the last step has already ended the routine.
    return e && !e->finished && !e->stopRequested && e->scheduler && e->scheduler->OwnerAllows(*e);
}

bool RoutineHandle::IsPaused() const {
    auto e = mEntry.lock();
    return e && !e->finished && e->paused;
}

}  // namespace engine
