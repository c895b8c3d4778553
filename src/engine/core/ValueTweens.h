#pragma once
// Tweens of one value reached through a getter and a setter, for T in float, Vec2, Vec3 and Color.
// The scene binds these to a node's position, scale, rotation or colour (see Tweens.h); the setter is
// only called while the owner lives.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace engine {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(const T&)>;

// From the value at the start (or the one given to From) to `to`.
template <class T>
class ValueTween : public Tween {
  public:
    ValueTween(Getter<T> getter, Setter<T> setter, T to, Micros duration, std::weak_ptr<OwnerState> owner,
               bool bound)
        : Tween(duration, std::move(owner), bound),
          mGetter(std::move(getter)),
          mSetter(std::move(setter)),
          mTo(to) {}

    // Starts from `from` instead of the value read when the tween starts.
    ValueTween& From(T from) {
        mFrom = from;
        mHasFrom = true;
        return *this;
    }
    T StartValue() const { return mFrom; }
    T EndValue() const { return mTo; }

  protected:
    void Begin() override {
        if (!mHasFrom) mFrom = mGetter ? mGetter() : T{};
        mHasFrom = true;
    }
    void Sweep(Micros, Micros to) override {
        T v = Lerp(mFrom, mTo, static_cast<float>(Progress(to)));
        if (Snapping()) v = Snap(v);
        if (mSetter) mSetter(v);
    }

  private:
    Getter<T> mGetter;
    Setter<T> mSetter;
    T mFrom{};
    T mTo;
    bool mHasFrom = false;
};

// Shakes around the start value and comes back to it exactly: `vibrato` swings over the duration,
// each fading out linearly; the swings to the other side reach `elasticity` times as far
// (0: only towards the punch, 1: as far the other way).
template <class T>
class PunchTween : public Tween {
  public:
    PunchTween(Getter<T> getter, Setter<T> setter, T punch, Micros duration, int vibrato, float elasticity,
               std::weak_ptr<OwnerState> owner, bool bound)
        : Tween(duration, std::move(owner), bound),
          mGetter(std::move(getter)),
          mSetter(std::move(setter)),
          mPunch(punch),
          mVibrato(std::max(vibrato, 1)),
          mElasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
        SetEase(Ease::Linear);
    }

  protected:
    void Begin() override { mStart = mGetter ? mGetter() : T{}; }
    void Sweep(Micros, Micros to) override {
        const double t = std::clamp(Progress(to), 0.0, 1.0);
        double swing = std::sin(2 * std::numbers::pi * mVibrato * t);
        if (swing < 0) swing *= mElasticity;
        const float amount = t >= 1 ? 0.0f : static_cast<float>((1 - t) * swing);
        T v = mStart + mPunch * amount;
        if (Snapping()) v = Snap(v);
        if (mSetter) mSetter(v);
    }

  private:
    Getter<T> mGetter;
    Setter<T> mSetter;
    T mPunch;
    T mStart{};
    int mVibrato;
    float mElasticity;
};

// Along straight segments from the start value through each point, at an even speed (by length).
template <class T>
class PathTween : public Tween {
  public:
    PathTween(Getter<T> getter, Setter<T> setter, std::vector<T> points, Micros duration,
              std::weak_ptr<OwnerState> owner, bool bound)
        : Tween(duration, std::move(owner), bound),
          mGetter(std::move(getter)),
          mSetter(std::move(setter)),
          mPoints(std::move(points)) {}

  protected:
    void Begin() override {
        mPoints.insert(mPoints.begin(), mGetter ? mGetter() : T{});
        mLengths.assign(1, 0.0f);
        for (size_t i = 1; i < mPoints.size(); ++i) {
            mLengths.push_back(mLengths.back() + Distance(mPoints[i - 1], mPoints[i]));
        }
    }
    void Sweep(Micros, Micros to) override {
        T v = At(static_cast<float>(std::clamp(Progress(to), 0.0, 1.0)));
        if (Snapping()) v = Snap(v);
        if (mSetter) mSetter(v);
    }

  private:
    T At(float u) const {
        if (mPoints.size() == 1 || mLengths.back() <= 0) return mPoints.back();
        if (u >= 1) return mPoints.back();
        const float s = u * mLengths.back();
        auto it = std::upper_bound(mLengths.begin(), mLengths.end(), s);
        const size_t i = static_cast<size_t>(it - mLengths.begin());  // segment (i-1, i)
        const float span = mLengths[i] - mLengths[i - 1];
        const float f = span > 0 ? (s - mLengths[i - 1]) / span : 1.0f;
        return Lerp(mPoints[i - 1], mPoints[i], f);
    }

    Getter<T> mGetter;
    Setter<T> mSetter;
    std::vector<T> mPoints;
    std::vector<float> mLengths;
};

}  // namespace engine
