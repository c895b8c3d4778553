#pragma once
// Making tweens on the current loop. The scene layer builds its node conveniences on these:
//
//   Tweens::To<Vec3>(node, [&node] { return node.LocalPosition(); },
//                    [&node](const Vec3& v) { node.SetLocalPosition(v); }, target, 0.23)
//       ->SetEase(curve).SetSnapping(true).OnComplete(done);
//
// Capturing the node by reference is safe: a tween bound to an owner never calls its getter or
// setter once the owner is gone. T is float, Vec2, Vec3 or Color. Default ease: OutQuad (punches:
// Linear).
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Sequence.h"
#include "engine/core/ValueTweens.h"

namespace engine::Tweens {

template <class T>
using Get = std::type_identity_t<Getter<T>>;
template <class T>
using Set = std::type_identity_t<Setter<T>>;

template <class P>
std::shared_ptr<P> Register(std::shared_ptr<P> tween) {
    Loop::Current().Tweens().Add(tween);
    return tween;
}

// Move, scale, rotate (Euler degrees as Vec3, or one angle), fade (alpha or colour): all of them
// are a value of the target reached through a getter and a setter.
template <class T>
std::shared_ptr<ValueTween<T>> To(const Owner& owner, Get<T> getter, Set<T> setter,
                                  std::type_identity_t<T> to, double duration) {
    return Register(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to,
                                                    ToMicros(duration), owner.Watch(), true));
}

// Unbound: for targets that outlive the loop, or values owned by the caller.
template <class T>
std::shared_ptr<ValueTween<T>> To(Get<T> getter, Set<T> setter, std::type_identity_t<T> to, double duration) {
    return Register(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to,
                                                    ToMicros(duration), std::weak_ptr<OwnerState>(), false));
}

// From `from` to `to`, handing each step to `onValue`.
template <class T>
std::shared_ptr<ValueTween<T>> Value(const Owner& owner, std::type_identity_t<T> from,
                                     std::type_identity_t<T> to, double duration, Set<T> onValue) {
    auto tween = To<T>(owner, nullptr, std::move(onValue), to, duration);
    tween->From(from);
    return tween;
}

template <class T>
std::shared_ptr<PunchTween<T>> Punch(const Owner& owner, Get<T> getter, Set<T> setter,
                                     std::type_identity_t<T> punch, double duration, int vibrato = 10,
                                     float elasticity = 1.0f) {
    return Register(std::make_shared<PunchTween<T>>(std::move(getter), std::move(setter), punch,
                                                    ToMicros(duration), vibrato, elasticity, owner.Watch(),
                                                    true));
}

// Through `points` (after the start value) along straight segments.
template <class T>
std::shared_ptr<PathTween<T>> Path(const Owner& owner, Get<T> getter, Set<T> setter,
                                   std::vector<std::type_identity_t<T>> points, double duration) {
    return Register(std::make_shared<PathTween<T>>(std::move(getter), std::move(setter), std::move(points),
                                                   ToMicros(duration), owner.Watch(), true));
}

// An empty sequence, bound to nothing or to `owner` (its callbacks then die with the owner).
inline SequencePtr MakeSequence() {
    return Register(std::make_shared<Sequence>(std::weak_ptr<OwnerState>(), false));
}
inline SequencePtr MakeSequence(const Owner& owner) {
    return Register(std::make_shared<Sequence>(owner.Watch(), true));
}

inline int Kill(const Owner& owner, bool complete = false) {
    return Loop::Current().Tweens().Kill(owner, complete);
}
inline int Count(const Owner& owner) {
    return Loop::Current().Tweens().Count(owner);
}
inline void KillAll(bool complete = false) {
    Loop::Current().Tweens().KillAll(complete);
}

}  // namespace engine::Tweens
