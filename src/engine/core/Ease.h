#pragma once
// Easing: maps a tween's linear progress 0..1 to the eased progress. Every built-in curve starts at
// exactly 0 and ends at exactly 1; Back and Elastic overshoot in between. A custom curve is a list
// of keyframes with tangents (cubic Hermite between keys, as an animation curve in a template is
// declared); its values outside the keys hold the first or last key's value.
#include <memory>
#include <vector>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

double Evaluate(Ease ease, double t);

struct Keyframe {
    double time = 0;
    double value = 0;
    double inTangent = 0;
    double outTangent = 0;
};

class EaseCurve {
  public:
    EaseCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit EaseCurve(std::vector<Keyframe> keys);
    // Straight segments through (time, value) points: tangents follow the neighbouring slopes.
    static EaseCurve Linear(const std::vector<std::pair<double, double>>& points);

    double Evaluate(double t) const;
    bool Empty() const { return mKeys.empty(); }

  private:
    std::vector<Keyframe> mKeys;
};

// What a tween holds: a built-in curve, or a shared custom one.
class Easing {
  public:
    Easing(Ease ease = Ease::OutQuad) : mEase(ease) {}
    Easing(EaseCurve curve) : mCurve(std::make_shared<const EaseCurve>(std::move(curve))) {}
    Easing(std::shared_ptr<const EaseCurve> curve) : mCurve(std::move(curve)) {}

    double operator()(double t) const { return mCurve ? mCurve->Evaluate(t) : Evaluate(mEase, t); }
    bool IsCustom() const { return mCurve != nullptr; }
    Ease Builtin() const { return mEase; }

  private:
    Ease mEase = Ease::OutQuad;
    std::shared_ptr<const EaseCurve> mCurve;
};

}  // namespace engine
