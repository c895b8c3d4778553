/*
 * Checks the easing functions by their values: the fixed ends, known points inside, and the
 * overshoot of the back and elastic curves. Curves built from keys are checked the same way, by
 * Hermite keys with tangents, by plain points, and through the Easing wrapper. Exact comparison is
 * kept for the ends and outside them, while inner points allow a tiny rounding error.
 */
#include "engine/core/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Ease;

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    // Walks the enum by number from 0, so a curve placed after InOutElastic would not be tested
    // here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_DOUBLE_EQ(engine::Evaluate(e, 0.0), 0.0) << "ease " << i;
        EXPECT_DOUBLE_EQ(engine::Evaluate(e, 1.0), 1.0) << "ease " << i;
        EXPECT_DOUBLE_EQ(engine::Evaluate(e, -0.5), 0.0) << "ease " << i;
        EXPECT_DOUBLE_EQ(engine::Evaluate(e, 1.5), 1.0) << "ease " << i;
    }
}

TEST(Ease, MidpointsHaveTheirCurvesShape) {
    struct Case {
        Ease ease;
        double t;
        double expected;
    };
    // InOutQuad gets a point in each half, as each has its own formula: 2 * 0.25² = 0.125, and
    // mirrored 1 - 2 * 0.25² = 0.875.
    for (Case c :
         {Case{Ease::Linear, 0.25, 0.25}, Case{Ease::InQuad, 0.5, 0.25}, Case{Ease::OutQuad, 0.5, 0.75},
          Case{Ease::InOutQuad, 0.25, 0.125}, Case{Ease::InOutQuad, 0.75, 0.875},
          Case{Ease::InCubic, 0.5, 0.125}, Case{Ease::OutCubic, 0.5, 0.875}, Case{Ease::InOutCubic, 0.5, 0.5},
          Case{Ease::InSine, 0.5, 1 - std::sqrt(0.5)}, Case{Ease::OutSine, 0.5, std::sqrt(0.5)},
          Case{Ease::InOutSine, 0.5, 0.5}}) {
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-9) << static_cast<int>(c.ease);
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.3), 0.0);
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7), 1.0);
    // Elastic curves swing back and forth, so a single point could land near a crossing; 101
    // samples find the extremes instead.
    double lowest = 0, highest = 0;
    for (int i = 0; i <= 100; ++i) {
        lowest = std::min(lowest, engine::Evaluate(Ease::InElastic, i / 100.0));
        highest = std::max(highest, engine::Evaluate(Ease::OutElastic, i / 100.0));
    }
    EXPECT_LT(lowest, -0.1);
    EXPECT_GT(highest, 1.1);
}

TEST(EaseCurve, HermiteKeysMatchTheirValuesAndSlopes) {
    // 0 -> 1 with zero end tangents: smoothstep.
    engine::EaseCurve smooth({{1, 1, 0, 0}, {0, 0, 0, 0}});
    // The key at time 1 was given before the key at time 0, so these values also need the curve to
    // put its keys in order of time.
    EXPECT_DOUBLE_EQ(smooth.Evaluate(0), 0);
    EXPECT_DOUBLE_EQ(smooth.Evaluate(1), 1);
    EXPECT_NEAR(smooth.Evaluate(0.25), 0.25 * 0.25 * (3 - 2 * 0.25), 1e-12);
    // Tangents of 1 at both ends: a straight line.
    engine::EaseCurve line({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_NEAR(line.Evaluate(0.3), 0.3, 1e-12);
    // Outside the keys the end values hold; the slope of 1 is not carried on, which would give -1
    // here.
    EXPECT_DOUBLE_EQ(line.Evaluate(-1), 0);
    EXPECT_DOUBLE_EQ(line.Evaluate(2), 1);
}

TEST(EaseCurve, LinearPointsGiveStraightSegments) {
    auto curve = engine::EaseCurve::Linear({{0, 0}, {0.5, 0.8}, {1, 1}});
    // Halfway along each segment: 0 to 0.8 gives 0.4, and 0.8 to 1 gives 0.9.
    EXPECT_NEAR(curve.Evaluate(0.25), 0.4, 1e-12);
    EXPECT_NEAR(curve.Evaluate(0.75), 0.9, 1e-12);
    engine::Easing easing(curve);
    EXPECT_NEAR(easing(0.5), 0.8, 1e-12);
}

}  // namespace
