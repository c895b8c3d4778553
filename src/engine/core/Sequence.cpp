/*
 * Arranges child tweens and callbacks on one time axis and plays them by sending each child to a
 * moment of its own timeline. Adopt refuses unfit tweens, then Place keeps the items sorted and
 * stretches mDuration; the inherited tween code turns time into calls to Sweep, which walks the
 * items. Set a child's delay and loops before adding it, since mDuration is worked out at that
 * moment.
 */
#include "engine/core/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool Sequence::Adopt(const TweenPtr& tween) {
    if (!tween || tween.get() == this) {
        Log::Error("Sequence cannot hold an empty tween or itself");
        return false;
    }
    if (!tween->IsActive() || tween->IsInSequence() || tween->Elapsed() > 0) {
        Log::Error("Sequence a tween that is killed, started or in another sequence cannot join");
        return false;
    }
    // An endless child reports the largest Micros value as its total, so no end time could be
    // computed from it. SetLoops(1) also puts the loop type back to Restart.
    if (tween->LoopsForever()) {
        Log::Error("Sequence a tween inside a sequence cannot loop forever; it plays once");
        tween->SetLoops(1);
    }
    tween->MarkInSequence();
    return true;
}

void Sequence::Place(Item item) {
    // Sorted by time, later additions after earlier ones at the same time.
    auto at = std::upper_bound(mItems.begin(), mItems.end(), item.at,
                               [](Micros t, const Item& x) { return t < x.at; });
    const Micros end = item.at + (item.tween ? item.tween->TimelineLength() : 0);
    mItems.insert(at, std::move(item));
    mDuration = std::max(mDuration, end);
}

Sequence& Sequence::Append(TweenPtr tween) {
    if (!Adopt(tween)) return *this;
    // After a 1 s tween and a 0.5 s interval, the next tween starts at 1.5 s, and so does a Join
    // after it.
    mLastStart = mDuration;
    Place({mDuration, std::move(tween), {}});
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    if (!Adopt(tween)) return *this;
    Place({mLastStart, std::move(tween), {}});
    return *this;
}

Sequence& Sequence::Insert(double atSeconds, TweenPtr tween) {
    if (!Adopt(tween)) return *this;
    mLastStart = std::max<Micros>(ToMicros(atSeconds), 0);
    Place({mLastStart, std::move(tween), {}});
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    mDuration += std::max<Micros>(ToMicros(seconds), 0);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback<> cb) {
    Place({mDuration, nullptr, std::move(cb)});
    return *this;
}

Sequence& Sequence::InsertCallback(double atSeconds, Callback<> cb) {
    Place({std::max<Micros>(ToMicros(atSeconds), 0), nullptr, std::move(cb)});
    return *this;
}

void Sequence::Sweep(Micros from, Micros to) {
    // Items are visited in time order going forwards and in reverse going backwards, so where two
    // tweens drive the same value the one placed later in time wins.
    auto self = weak_from_this().lock();  // a callback may drop the last outside reference
    if (to >= from) {
        const bool firstAtZero = from == 0 && !mZeroDone;
        mZeroDone = true;
        for (size_t i = 0; i < mItems.size() && IsActive(); ++i) {
            Item& item = mItems[i];
            if (item.at > to) break;
            if (!item.tween) {
                // The step's start is left out and its end counts: a callback at 1 s fires on the
                // step 0.9 to 1.0, not again on 1.0 to 1.1.
                if (item.at > from || (item.at == from && firstAtZero)) {
                    auto cb = item.callback;  // the callback may change this sequence
                    cb();
                }
                continue;
            }
            if (item.at + item.tween->TimelineLength() >= from) {
                // The copy keeps the child alive if a callback kills this sequence, which clears
                // mItems.
                auto tween = item.tween;
                tween->DriveTimeline(to - item.at, true);
            }
        }
    } else {
        for (size_t i = mItems.size(); i-- > 0 && IsActive();) {
            Item& item = mItems[i];
            if (!item.tween || item.at > from) continue;
            if (item.at + item.tween->TimelineLength() >= to) {
                auto tween = item.tween;
                // Stepping back past the child's start gives a negative time; 0 shows its start.
                tween->DriveTimeline(std::max<Micros>(to - item.at, 0), false);
            }
        }
        // Arms the callbacks at time 0 again, also for the next Restart loop.
        if (to == 0) mZeroDone = false;
    }
}

}  // namespace engine
