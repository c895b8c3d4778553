/*
 * Maps tween progress to eased progress, either by a named formula or by a curve through
 * keyframes. The free Evaluate pins t outside 0..1 to the ends, though between them the Back and
 * Elastic forms leave that range. An EaseCurve sorts its keys once when built, and its Evaluate
 * relies on that order to find the segment around t and blend its two keys.
 */
#include "engine/core/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double ELASTIC_PERIOD = 0.3;
constexpr double PI = std::numbers::pi;

double Elastic(double t) {
    // InElastic: a decaying sine, mirrored in time; the ends are pinned so they land exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter-period shift puts the sine at -1 for t = 1, so the curve runs into the pinned 1
    // without a jump; at t = 0.5 it gives -0.015625.
    const double s = ELASTIC_PERIOD / 4;
    return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * (2 * PI) / ELASTIC_PERIOD);
}

}  // namespace

double Evaluate(Ease ease, double t) {
    // Pinned ends: rounding in the formulas must not leave an ended tween a hair off its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const double u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5) return 4 * t * t * t;
            const double u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine:
            return t >= 1 ? 1 : 1 - std::cos(t * PI / 2);
        case Ease::OutSine:
            return t >= 1 ? 1 : std::sin(t * PI / 2);
        case Ease::InOutSine:
            return t >= 1 ? 1 : 0.5 * (1 - std::cos(t * PI));
        case Ease::InBack:
            // Dips below 0 before rising: about -0.088 at t = 0.5.
            return t * t * ((BACK_OVERSHOOT + 1) * t - BACK_OVERSHOOT);
        case Ease::OutBack: {
            const double u = t - 1;
            return u * u * ((BACK_OVERSHOOT + 1) * u + BACK_OVERSHOOT) + 1;
        }
        case Ease::InOutBack: {
            // Both halves give 0.5 at t = 0.5, so they join whatever s is.
            const double s = BACK_OVERSHOOT * 1.525;
            if (t < 0.5) {
                const double u = 2 * t;
                return 0.5 * (u * u * ((s + 1) * u - s));
            }
            const double u = 2 * t - 2;
            return 0.5 * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InElastic:
            return Elastic(t);
        case Ease::OutElastic:
            return 1 - Elastic(1 - t);
        case Ease::InOutElastic:
            return t < 0.5 ? 0.5 * Elastic(2 * t) : 1 - 0.5 * Elastic(2 - 2 * t);
    }
    return t;
}

EaseCurve::EaseCurve(std::vector<Keyframe> keys) : mKeys(std::move(keys)) {
    // Stable, so keys sharing a time keep the order given, which decides the side of a jump each
    // one is on.
    std::stable_sort(mKeys.begin(), mKeys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Points must come in time order, as slopes are taken from neighbours before the constructor
// sorts. With both tangents of a segment equal to its slope, the cubic becomes a straight line:
// (0,0) to (2,4) gives 2 at t = 1.
EaseCurve EaseCurve::Linear(const std::vector<std::pair<double, double>>& points) {
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        Keyframe k{points[i].first, points[i].second, 0, 0};
        if (i > 0) {
            const double dt = points[i].first - points[i - 1].first;
            if (dt > 0) k.inTangent = (points[i].second - points[i - 1].second) / dt;
        }
        if (i + 1 < points.size()) {
            const double dt = points[i + 1].first - points[i].first;
            if (dt > 0) k.outTangent = (points[i + 1].second - points[i].second) / dt;
        }
        keys.push_back(k);
    }
    return EaseCurve(std::move(keys));
}

double EaseCurve::Evaluate(double t) const {
    if (mKeys.empty()) return t;
    if (t <= mKeys.front().time) return mKeys.front().value;
    if (t >= mKeys.back().time) return mKeys.back().value;
    // The range checks above guarantee a key on both sides. With keys at 0, 1, 1 and 2, t = 1
    // picks the last pair, so the later value at 1 wins.
    auto next = std::upper_bound(mKeys.begin(), mKeys.end(), t,
                                 [](double x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const double span = b.time - a.time;
    if (span <= 0) return b.value;
    const double u = (t - a.time) / span;
    const double u2 = u * u;
    const double u3 = u2 * u;
    // Cubic Hermite basis; tangents are slopes per unit of time, hence the span factor.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * b.inTangent;
}

}  // namespace engine
