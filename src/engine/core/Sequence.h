#pragma once
// A timeline of tweens and callbacks. Tweens placed in a sequence are driven by it alone (their own
// Play/Pause no longer matter); a tween can join one sequence, before it has started. Callbacks fire
// when the sequence passes their time playing forwards (one at time 0 fires when the sequence
// starts), in time order, and in order of adding at equal times. A sequence's own ease is not used.
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Tween.h"

namespace engine {

class Sequence : public Tween {
  public:
    Sequence(std::weak_ptr<OwnerState> owner, bool bound) : Tween(0, std::move(owner), bound) {}

    // After everything placed so far.
    Sequence& Append(TweenPtr tween);
    // At the same time as the tween placed last.
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(double atSeconds, TweenPtr tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(Callback<> cb);
    Sequence& InsertCallback(double atSeconds, Callback<> cb);

  protected:
    void Sweep(Micros from, Micros to) override;
    void OnKilled() override { mItems.clear(); }

  private:
    struct Item {
        Micros at;
        TweenPtr tween;
        Callback<> callback;
    };
    bool Adopt(const TweenPtr& tween);
    void Place(Item item);

    std::vector<Item> mItems;
    Micros mLastStart = 0;
    bool mZeroDone = false;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
