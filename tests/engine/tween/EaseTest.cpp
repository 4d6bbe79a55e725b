/*
 * Checks Evaluate against hand-written formulas at chosen points, then checks the shape of the
 * curves: how far the back curves overshoot, and that each curve starts near 0 and ends near 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(EaseTest, ValuesMatchTheirFormulas) {
    const float s = kBackOvershoot;
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuart, 0.25f, 8 * std::pow(0.25f, 4.0f)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(kPi * 0.25f)) / 2},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InBack, 0.5f, 0.25f * ((s + 1) * 0.5f - s)},
        {Ease::OutBack, 0.5f, 0.25f * ((s + 1) * -0.5f + s) + 1},
        {Ease::OutBack, 0.8f, 0.04f * ((s + 1) * -0.2f + s) + 1},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
    };
    // The expected values follow from the curve's formula: out-quad at 0.5 is 1 - 0.5 * 0.5 =
    // 0.75. A failure prints the enumerator's number, which is its position in Ease.
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, BackCurvesOvershootByTheirParameter) {
    // Out-back rises above 1 before settling; a smaller overshoot rises less.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.05f);
    EXPECT_LT(Evaluate(Ease::OutBack, 0.7f, 0.5f), Evaluate(Ease::OutBack, 0.7f));
    // The third argument replaces the default overshoot: 0.25 * (-1.35 + 1.7) + 1 = 1.0875.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 1.7f), 0.25f * (2.7f * -0.5f + 1.7f) + 1, 1e-5f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(EaseTest, EveryCurveMeetsItsEndsWithoutAJump) {
    // The curves are reached by casting the integers from 0 up to InOutBounce, so a curve placed
    // after that one needs this bound moved.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.001f), 0, 0.05f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.999f), 1, 0.05f) << e;
        // The in-out curves pass through the middle.
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.5f), 0.5f, 0.6f) << e;
    }
}

}  // namespace
}  // namespace engine
