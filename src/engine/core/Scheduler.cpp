/*
 * Runs coroutines from a list of entries, each holding a frame and the wait it is parked on.
 * Launch resumes a new routine at once; at a co_await, Park records the wait with the current pass
 * number, and a later pass resumes the entry when Due says so. Finish destroys the frame, but only
 * marks a routine that is executing. Finished entries stay listed until a pass ends, so the index
 * loops stay valid. BeginFrame has to come before a frame's passes, as it sets the clocks they
 * compare with.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

using detail::RoutineEntry;

Scheduler::~Scheduler() {
    // Makes Launch refuse any routine that a dying routine's locals try to start.
    mShuttingDown = true;
    // A routine's locals may touch this scheduler while they are destroyed, so take the list first.
    while (!mEntries.empty()) {
        auto entries = std::move(mEntries);
        mEntries.clear();
        for (auto& e : entries) {
            // With the mark still set, Finish would only request a stop and leave the frame
            // undestroyed.
            e->executing = false;
            Finish(*e);
        }
    }
}

RoutineHandle Scheduler::Start(Routine routine) {
    auto entry = std::make_shared<RoutineEntry>();
    return Launch(std::move(entry), std::move(routine));
}

RoutineHandle Scheduler::Start(const Owner& owner, Routine routine, RoutineOptions options) {
    // The caller gets an empty handle, and the routine is destroyed unrun with the parameter.
    if (options.stopWhenInactive && !owner.OwnerActive()) return {};
    auto entry = std::make_shared<RoutineEntry>();
    entry->owner = owner.Watch();
    entry->bound = true;
    entry->stopWhenInactive = options.stopWhenInactive;
    entry->deactivations = owner.Deactivations();
    return Launch(std::move(entry), std::move(routine));
}

RoutineHandle Scheduler::StartLike(const RoutineEntry& parent, Routine routine) {
    auto entry = std::make_shared<RoutineEntry>();
    entry->bound = parent.bound;
    entry->owner = parent.owner;
    entry->stopWhenInactive = parent.stopWhenInactive;
    // The parent's count is copied, not the owner's current one, so a hide since the parent
    // started also stops the child from starting.
    entry->deactivations = parent.deactivations;
    if (!OwnerAllows(*entry)) return {};
    return Launch(std::move(entry), std::move(routine));
}

RoutineHandle Scheduler::Launch(std::shared_ptr<RoutineEntry> entry, Routine routine) {
    // Ownership of the frame passes from the Routine to the entry here; from now on Finish has to
    // destroy it.
    auto frame = routine.Release();
    if (!frame || mShuttingDown) {
        if (frame) frame.destroy();
        return {};
    }
    // The routine's co_awaits reach the scheduler through this pointer, so it must be set before
    // the first resume.
    frame.promise().entry = entry.get();
    entry->frame = frame;
    entry->scheduler = this;
    // Listed before it first runs, so that StopAll finds it even when called from its opening
    // stretch.
    mEntries.push_back(entry);
    RoutineHandle handle(entry);
    ResumeNow(*entry);
    return handle;
}

void Scheduler::StopAll() {
    for (size_t i = 0; i < mEntries.size(); ++i) {
        // The copy keeps the entry alive while its locals are destroyed, which may add to the
        // list.
        auto e = mEntries[i];
        Finish(*e);
    }
}

void Scheduler::StopAll(const Owner& owner) {
    auto state = owner.Watch().lock();
    for (size_t i = 0; i < mEntries.size(); ++i) {
        auto e = mEntries[i];
        if (e->bound && e->owner.lock() == state) Finish(*e);
    }
}

int Scheduler::Count() const {
    return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(),
                                          [](const auto& e) { return !e->finished && !e->stopRequested; }));
}

void Scheduler::BeginFrame(Micros gameNow, Micros realNow) {
    mGameNow = gameNow;
    mRealNow = realNow;
    ++mFramePass;
}

void Scheduler::RunFixedTick() {
    // Raised before the pass, so waits parked earlier are due, while a routine that waits again
    // during this pass gets the new number and is left for the next tick.
    ++mFixedPass;
    Pass(WaitKind::FixedTick);
}

void Scheduler::RunFrame() {
    Pass(WaitKind::Frame);
}

void Scheduler::RunEndOfFrame() {
    ++mEndOfFramePass;
    Pass(WaitKind::EndOfFrame);
}

void Scheduler::Pass(WaitKind step) {
    // By index: routines resumed here may start others, which lands them at the end of the list.
    for (size_t i = 0; i < mEntries.size(); ++i) {
        std::shared_ptr<RoutineEntry> e = mEntries[i];
        // An executing entry is further up the call stack, and resuming a coroutine that is not
        // suspended is undefined behaviour.
        if (e->finished || e->executing) continue;
        // Comes before the paused check, so a paused routine still ends with its owner.
        if (!OwnerAllows(*e)) {
            Finish(*e);
            continue;
        }
        if (e->paused || !Due(*e, step)) continue;
        ResumeNow(*e);
    }
    // A routine awaiting one that ended later in this pass resumes in this frame too, not the next.
    for (bool resumed = step == WaitKind::Frame; resumed;) {
        resumed = false;
        // Sweeps until nothing resumes, so a chain unwinds in one frame: if A awaits B and B
        // awaits C, the end of C resumes B, and the end of B resumes A.
        for (size_t i = 0; i < mEntries.size(); ++i) {
            std::shared_ptr<RoutineEntry> e = mEntries[i];
            if (e->finished || e->executing || e->paused || e->wait != WaitKind::Routine) continue;
            if (!OwnerAllows(*e) || !Due(*e, step)) continue;
            ResumeNow(*e);
            resumed = true;
        }
    }
    std::erase_if(mEntries, [](const auto& e) { return e->finished; });
}

bool Scheduler::OwnerAllows(const RoutineEntry& e) const {
    if (!e.bound) return true;
    auto state = e.owner.lock();
    if (!state) return false;
    // The count catches a hide followed by a show: an entry started at 2 that finds 3 ends,
    // although the owner is active again.
    if (e.stopWhenInactive && (!state->active || state->deactivations != e.deactivations)) return false;
    return true;
}

bool Scheduler::Due(const RoutineEntry& e, WaitKind step) const {
    switch (e.wait) {
        case WaitKind::FixedTick:
            // Parked during tick 7, a wait is due from tick 8 on.
            return step == WaitKind::FixedTick && e.stamp < mFixedPass;
        case WaitKind::EndOfFrame:
            return step == WaitKind::EndOfFrame && e.stamp < mEndOfFramePass;
        case WaitKind::Frame:
            return step == WaitKind::Frame && e.stamp < mFramePass;
        case WaitKind::Seconds:
            // The stamp must be older as well, so even a wait of no length lasts until the next
            // frame.
            return step == WaitKind::Frame && e.stamp < mFramePass && mGameNow >= e.deadline;
        case WaitKind::SecondsRealtime:
            return step == WaitKind::Frame && e.stamp < mFramePass && mRealNow >= e.deadline;
        case WaitKind::Until:
            // The condition is called only after the cheaper tests pass; a missing one counts as
            // met.
            return step == WaitKind::Frame && e.stamp < mFramePass && (!e.condition || e.condition());
        case WaitKind::Routine: {
            if (step != WaitKind::Frame) return false;
            auto target = e.target.lock();
            // No stamp is compared, which allows resuming in the same frame. An expired target
            // counts as ended, since its entry has left the list.
            return !target || target->finished || target->stopRequested;
        }
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::Park(RoutineEntry& e, WaitFor wait) {
    e.wait = wait.kind;
    e.condition = std::move(wait.condition);
    e.target = std::move(wait.target);
    switch (wait.kind) {
        case WaitKind::FixedTick:
            e.stamp = mFixedPass;
            break;
        case WaitKind::EndOfFrame:
            e.stamp = mEndOfFramePass;
            break;
        default:
            e.stamp = mFramePass;
            break;
    }
    // Counted from the frame's clock: at 1'000'000 a wait of 500'000 is due at 1'500'000.
    if (wait.kind == WaitKind::Seconds) e.deadline = mGameNow + wait.duration;
    if (wait.kind == WaitKind::SecondsRealtime) e.deadline = mRealNow + wait.duration;
    // A routine paused while executing had no wait yet, so the pause is restarted here on the
    // clock its new wait uses.
    if (e.paused) e.pausedAt = wait.kind == WaitKind::SecondsRealtime ? mRealNow : mGameNow;
}

void Scheduler::ResumeNow(RoutineEntry& e) {
    // The old wait is cleared before resuming, because the routine parks its next one inside
    // resume() and clearing later would wipe that.
    e.wait = WaitKind::None;
    e.condition = nullptr;
    e.target.reset();
    e.executing = true;
    e.frame.resume();
    e.executing = false;
    if (e.stopRequested || e.frame.done()) Finish(e);
}

void Scheduler::Finish(RoutineEntry& e) {
    if (e.finished) return;
    if (e.executing) {
        // ResumeNow calls Finish again once the routine has suspended.
        e.stopRequested = true;
        return;
    }
    // Set before the frame is destroyed, so a local's destructor that stops this routine returns
    // at the check above.
    e.finished = true;
    e.condition = nullptr;
    auto frame = std::exchange(e.frame, {});
    if (frame) frame.destroy();
}

void Scheduler::Pause(RoutineEntry& e) {
    if (e.paused || e.finished) return;
    e.paused = true;
    e.pausedAt = e.wait == WaitKind::SecondsRealtime ? mRealNow : mGameNow;
}

void Scheduler::Resume(RoutineEntry& e) {
    if (!e.paused) return;
    e.paused = false;
    // Time spent paused does not count against a seconds wait.
    if (e.wait == WaitKind::Seconds) e.deadline += mGameNow - e.pausedAt;
    // Paused at 2'000'000 and resumed at 5'000'000, a deadline of 2'500'000 moves to 5'500'000,
    // leaving the same 500'000 to wait.
    if (e.wait == WaitKind::SecondsRealtime) e.deadline += mRealNow - e.pausedAt;
}

namespace detail {
void ParkRoutine(RoutineEntry& entry, WaitFor wait) {
    // Lets the awaiter in Routine.h park a wait while Scheduler is only forward declared there.
    entry.scheduler->Park(entry, std::move(wait));
}
}  // namespace detail

}  // namespace engine
