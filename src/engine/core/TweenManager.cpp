/*
 * Keeps the running tweens in one list and steps them by index, since tween callbacks can grow it.
 * Killing leaves the entry in place; the sweep at the end of Update drops whatever is finished or
 * has moved into a sequence.
 */
#include "engine/core/TweenManager.h"

#include <algorithm>

namespace engine {

void TweenManager::Add(TweenPtr tween) {
    if (tween) mTweens.push_back({std::move(tween), mFrame});
}

void TweenManager::Update(Micros gameDelta, Micros realDelta) {
    // By index: callbacks may add tweens, which join the end of the list.
    for (size_t i = 0; i < mTweens.size(); ++i) {
        if (mTweens[i].tween->IsInSequence()) continue;
        // BeginFrame has to advance mFrame before Update: a tween added at frame 7 gets zero
        // deltas while mFrame is 7 and full ones from 8 on.
        const bool fresh = mTweens[i].frame == mFrame;
        // This copy stays valid if a callback's Add reallocates the vector.
        TweenPtr tween = mTweens[i].tween;
        tween->Update(fresh ? 0 : gameDelta, fresh ? 0 : realDelta);
    }
    std::erase_if(mTweens, [](const Entry& e) { return !e.tween->IsActive() || e.tween->IsInSequence(); });
}

void TweenManager::KillAll(bool complete) {
    for (size_t i = 0; i < mTweens.size(); ++i) {
        TweenPtr tween = mTweens[i].tween;
        if (!tween->IsInSequence()) tween->Kill(complete);
    }
}

int TweenManager::Kill(const Owner& owner, bool complete) {
    int killed = 0;
    for (size_t i = 0; i < mTweens.size(); ++i) {
        TweenPtr tween = mTweens[i].tween;
        // Dead entries may linger until the next sweep, so they must not be counted.
        if (tween->IsActive() && !tween->IsInSequence() && tween->IsBoundTo(owner)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::Count() const {
    return static_cast<int>(std::count_if(mTweens.begin(), mTweens.end(), [](const Entry& e) {
        return e.tween->IsActive() && !e.tween->IsInSequence();
    }));
}

int TweenManager::Count(const Owner& owner) const {
    return static_cast<int>(std::count_if(mTweens.begin(), mTweens.end(), [&](const Entry& e) {
        return e.tween->IsActive() && !e.tween->IsInSequence() && e.tween->IsBoundTo(owner);
    }));
}

}  // namespace engine
