#pragma once
// Steps every top-level tween once a frame (the loop's tweens step). Tweens made during a frame are
// stepped with no time in that frame: their time counts from the next frame on.
#include <cstdint>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/core/Tween.h"

namespace engine {

class TweenManager {
  public:
    void Add(TweenPtr tween);
    void BeginFrame() { ++mFrame; }
    void Update(Micros gameDelta, Micros realDelta);

    void KillAll(bool complete = false);
    // Kills the tweens bound to `owner`; returns how many.
    int Kill(const Owner& owner, bool complete = false);
    // Live top-level tweens (sequence children count with their sequence).
    int Count() const;
    // Live top-level tweens bound to `owner`.
    int Count(const Owner& owner) const;

  private:
    struct Entry {
        TweenPtr tween;
        std::int64_t frame;
    };
    std::vector<Entry> mTweens;
    std::int64_t mFrame = 0;
};

}  // namespace engine
