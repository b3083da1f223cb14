/*
 * Checks the scalar math helpers on fixed inputs, mostly at their edges: zero lengths, equal
 * bounds, negative inputs, half turns and steps past the target. The smoothing tests instead run
 * many small time steps and watch the path as well as the end value. In those, the velocity
 * variable is passed by reference and must be kept from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace Mathf = Engine::Mathf;

namespace {

// Being in static_assert, these also require the three functions to stay constexpr.
static_assert(Mathf::Sign(0.0f) == 1.0f);
static_assert(Mathf::Lerp(0.0f, 10.0f, 2.0f) == 10.0f);
static_assert(Mathf::Clamp(5, 0, 3) == 3);

TEST(Mathf, SignLerpClampInverseLerp) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Zero of either sign counts as positive, so Sign gives 1 or -1 here and not 0.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 7), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);  // no division by zero
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
}

TEST(Mathf, RepeatAndPingPongTable) {
    struct Case {
        float x, length, repeat, pingpong;
    } cases[] = {
        {0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.5f, 0.5f},    {1.0f, 1.0f, 0.0f, 1.0f},  {1.5f, 1.0f, 0.5f, 0.5f},
        {2.0f, 1.0f, 0.0f, 0.0f}, {3.25f, 1.0f, 0.25f, 0.75f}, {-0.5f, 1.0f, 0.5f, 0.5f}, {-1.25f, 1.0f, 0.75f, 0.75f},
        {7.0f, 3.0f, 1.0f, 1.0f}, {-1.0f, 3.0f, 2.0f, 1.0f},
    };
    // Repeat wraps into [0, length), for negative x too: -1.25 with length 1 is 0.75 above -2, so
    // it gives 0.75. PingPong folds a Repeat of twice the length: 7 with length 3 wraps to 1 in a
    // period of 6, and 3 - |1 - 3| = 1.
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.x, c.length), c.repeat, 1e-6f) << c.x << " " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.x, c.length), c.pingpong, 1e-6f) << c.x << " " << c.length;
    }
    // PingPong(x, 1) = 1 - |(x mod 2) - 1| for any x.
    for (float x = -5.0f; x <= 5.0f; x += 0.37f)
        EXPECT_NEAR(Mathf::PingPong(x, 1.0f), 1.0f - std::fabs(Mathf::Repeat(x, 2.0f) - 1.0f), 1e-6f);
    // A zero length gives 0 instead of the NaN that dividing by it would bring.
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
}

TEST(Mathf, AngleHelpersTakeShortestWay) {
    struct Case {
        float a, b, delta;
    } cases[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180}, {0, -180, 180},
                 {720, 30, 30},  {-90, 90, 180}, {45, 45, 0},   {0, 181, -179}};
    // The result lies in (-180, 180]. An exact half turn comes out as +180 whichever way it is
    // asked, while 0 to 181 is already shorter backwards, so -179.
    for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << "->" << c.b;
    // The result is not wrapped: the short way from 350 to 10 is +20, and half of it gives 360,
    // not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // A step larger than the remaining 20 degrees returns the target as it was given, 10 and not
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    float v = 0.0f, x = 0.0f;
    float peak = 0.0f;
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 0.02f);
        peak = Mathf::Max(peak, x);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_LE(peak, 10.0f);
    // maxSpeed caps the speed.
    v = 0.0f;
    // From rest with a far target, the cap of 5 per second allows at most 0.1 in this step of 0.02
    // seconds.
    x = Mathf::SmoothDamp(0.0f, 100.0f, v, 0.1f, 5.0f, 0.02f);
    EXPECT_LE(v, 5.0f + 1e-3f);
    EXPECT_LE(x, 5.0f * 0.02f + 1e-3f);
    // A zero time step leaves everything as it is (no NaN velocity).
    v = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, v, 0.3f, 0.0f), 3.0f);
    EXPECT_EQ(v, 2.0f);
}

TEST(Mathf, SmoothDampAngleTurnsThroughZero) {
    float v = 0.0f, a = 350.0f;
    float lowest = a;
    for (int i = 0; i < 300; ++i) {
        a = Mathf::SmoothDampAngle(a, 10.0f, v, 0.2f, Mathf::Infinity, 0.02f);
        lowest = Mathf::Min(lowest, a);
    }
    EXPECT_GE(lowest, 350.0f);  // never turned the long way down through 180
    EXPECT_NEAR(Mathf::DeltaAngle(a, 10.0f), 0.0f, 1e-2f);
    // The angle ends at 370, the same direction as 10, because it keeps counting up from 350.
    EXPECT_NEAR(a, 370.0f, 1e-2f);  // not wrapped
}

TEST(Mathf, RoundingAndApproximately) {
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);  // half to even
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.6f), -3);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_EQ(Mathf::Max({3.0f, 9.0f, -1.0f}), 9.0f);
    EXPECT_EQ(Mathf::Min({3.0f, 9.0f, -1.0f}), -1.0f);
}

}  // namespace
