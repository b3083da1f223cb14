/*
 * Checks the vector types where rounding or a special case decides the result: lengths near zero,
 * interpolation outside 0 to 1, the sign of angles, and steps that would pass their target. Exact
 * comparison is used where the function should return an input or a simple value unchanged, and
 * Near where rounding may show.
 */
#include <gtest/gtest.h>

#include "MathMatchers.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;
using MathTest::Near;

namespace {

// These are worked out by the compiler, so Cross, Lerp and the comparison must stay constexpr.
static_assert(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());
static_assert(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f) == Vector3{10, 0, 0});
static_assert(Vector3{} == Vector3::Zero());

TEST(Vector, TinyVectorsNormaliseToZero) {
    struct Case {
        Vector3 v;
        bool zero;
    } cases[] = {
        {{0, 0, 0}, true},      {{1e-6f, 0, 0}, true}, {{5e-6f, 5e-6f, 5e-6f}, true},
        {{2e-5f, 0, 0}, false}, {{0, -3, 4}, false},   {{1e30f, 0, 0}, false},
    };
    // The cut-off applies to the length, not to a component: 5e-6 on three axes is about 8.7e-6
    // long and still becomes zero, while 2e-5 is normalised. The 1e30 case guards against
    // overflow, as its square doesn't fit a float.
    for (const Case& c : cases) {
        Vector3 n = c.v.Normalized();
        if (c.zero) {
            EXPECT_EQ(n, Vector3::Zero()) << c.v.x;
        } else {
            EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-5f) << c.v.x;
        }
    }
    EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector4(0, 0, 1e-6f, 0).Normalized(), Vector4::Zero());
    EXPECT_TRUE(Near(Vector3(0, -3, 4).Normalized(), {0, -0.6f, 0.8f}));
}

TEST(Vector, LerpClampsUnclampedDoesNot) {
    Vector3 a{0, 0, 0}, b{10, 20, 30};
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), {2.5f, 5, 7.5f}));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2.0f), {20, 40, 60}));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, 3.0f), Vector2(2, 2));
}

TEST(Vector, AnglesAndSignedAngleFollowYaw) {
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f, 1e-3f);
    // A zero vector has no direction, so the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    // Positive yaw turns +z toward +x, so that turn is positive about +y.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    // In 2D, a counterclockwise turn from +x to +y is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
}

TEST(Vector, MoveTowardsProjectClamp) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), Vector3(1, 0, 0));  // no overshoot
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 3.0f), Vector3(1, 1, 1));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Up()), {1, 0, 3}));
    // A zero normal describes no plane, and the vector comes back unchanged instead of being
    // divided by zero.
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Zero()), Vector3(1, 2, 3));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2.0f), {0, 0, 2}));
    // A vector shorter than the limit is left alone and not stretched to it.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 6}), Vector3(1, 4, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 4, 6}), Vector3(2, 5, 6));
    EXPECT_NEAR(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f, 1e-5f);
}

}  // namespace
