// Rotation conventions: yaw turns +z toward +x, pitch turns +z down, Euler order z, x, y.

#include <gtest/gtest.h>

#include <cmath>

#include "MathMatchers.h"
#include "engine/math/Quaternion.h"

using Engine::Quaternion;
using Engine::Vector3;
using MathTest::Near;
using MathTest::SameRotation;

namespace {

// The name is used twice, in the failure message and, cleaned up, as the name of the generated
// test, so it must stay unique after the cleaning.
struct RotateCase {
    const char* name;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class EulerConventions : public ::testing::TestWithParam<RotateCase> {};

TEST_P(EulerConventions, RotatesVectorAsDocumented) {
    const RotateCase& c = GetParam();
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.name;
}

// This is cos 30. Pitching forward down by 30 degrees leaves that much of it on z and puts sin 30
// = 0.5 on -y.
const float kHalfSqrt3 = std::sqrt(3.0f) / 2.0f;

// The last three rows pin the order. For "z before y", roll 90 first takes up to left, and yaw 90
// then takes left to forward. The other way round, yaw would leave up alone and roll would end at
// left.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerConventions,
    ::testing::Values(RotateCase{"yaw 90 turns forward to right", {0, 90, 0}, Vector3::Forward(), Vector3::Right()},
                      RotateCase{"yaw 90 turns right to back", {0, 90, 0}, Vector3::Right(), Vector3::Back()},
                      RotateCase{"yaw -90 turns forward to left", {0, -90, 0}, Vector3::Forward(), Vector3::Left()},
                      RotateCase{"pitch +30 looks down", {30, 0, 0}, Vector3::Forward(), {0, -0.5f, kHalfSqrt3}},
                      RotateCase{"pitch 90 looks straight down", {90, 0, 0}, Vector3::Forward(), Vector3::Down()},
                      RotateCase{"roll 90 turns right to up", {0, 0, 90}, Vector3::Right(), Vector3::Up()},
                      // Each of these gives a different answer under any other order of z, x, y.
                      RotateCase{"x before y", {90, 90, 0}, Vector3::Forward(), Vector3::Down()},
                      RotateCase{"z before y", {0, 90, 90}, Vector3::Up(), Vector3::Forward()},
                      RotateCase{"z before x", {90, 0, 90}, Vector3::Right(), Vector3::Forward()}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names, so the other
        // characters are replaced. The cast is needed because isalnum is undefined for a negative
        // char.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-30, 0, 0}, {330, 0, 0}},       {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},    {{45, 200, 300}, {45, 200, 300}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_TRUE(Near(e, c.out, 1e-2f)) << c.in.x << "," << c.in.y << "," << c.in.z;
        // The upper bound is strict, which catches a rounding trap: a tiny negative angle such as
        // -1e-6 plus 360 is exactly 360 in float.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
    // Looking straight down: the angles may be re-split, the rotation must not change.
    for (Vector3 in : {Vector3{90, 30, 20}, Vector3{-90, 10, 0}, Vector3{170, 10, 5}}) {
        // At a pitch of 90 or -90, yaw and roll turn about the same axis, so only their
        // combination is fixed. A pitch of 170 has a second spelling as well: (170, 10, 5) is the
        // same rotation as (10, 190, 185). Comparing the rotations instead of the angles allows
        // for both.
        Quaternion q = Quaternion::Euler(in);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 0.1f));
    }
}

TEST(Quaternion, AngleAxisAndInverse) {
    Quaternion q = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    // A zero axis has no direction to turn about and gives the identity, not NaN.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity()));

    float deg = 0;
    Vector3 axis;
    // The angle comes back positive, so a negative turn about right is reported as 60 about left.
    Quaternion::AngleAxis(-60, Vector3::Right()).ToAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 60.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Left()));
    // q1 * q2 applies q2 first.
    Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    // With pitch first, forward goes down, and yaw leaves down where it is. With yaw first,
    // forward goes right, which lies on the pitch axis and so stays.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
}

TEST(Quaternion, LookRotation) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    } cases[] = {
        {Vector3::Right(), Vector3::Up()}, {{1, -1, 1}, Vector3::Up()},      {Vector3::Back(), Vector3::Up()},
        {Vector3::Forward(), {1, 1, 0}},   {Vector3::Down(), Vector3::Up()},  // parallel to up
        {Vector3::Up(), Vector3::Up()},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
        // The resulting up is the wanted one tilted until it is square to forward, so the test
        // asks for a right angle and unit length instead of equality.
        Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, c.forward.Normalized()), 0.0f, 1e-4f);
        EXPECT_NEAR(up.Magnitude(), 1.0f, 1e-4f);
        // When forward and up are parallel, nothing of up remains square to forward and the roll
        // is a free choice, so the side that up points to is checked just for the other cases.
        if (std::fabs(Vector3::Dot(c.forward.Normalized(), c.up.Normalized())) < 0.99f) {
            EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        }
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    // A zero direction falls back to the identity.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
}

TEST(Quaternion, SlerpTakesShortWayAndClamps) {
    Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    // Without clamping, t = 2 carries the 90 degree turn on to 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // 350 -> 10 passes through 0, not 180.
    Quaternion mid = Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f);
    EXPECT_TRUE(SameRotation(mid, Quaternion::Identity()));
    // The same rotation with the opposite sign is not a half turn away.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // q and -q are the same rotation but have a dot product of -1. Slerp must flip one of them
    // first, or the blend halfway would cancel out.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(b, negB, 0.5f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 1.0f), b));
}

TEST(Quaternion, FromToAndRotateTowards) {
    struct Case {
        Vector3 from, to;
    } cases[] = {{Vector3::Forward(), Vector3::Right()},
                 {Vector3::Up(), {1, 1, 1}},
                 {Vector3::Forward(), Vector3::Back()},  // opposite
                 {Vector3::Right(), Vector3::Right()}};
    // For opposite vectors the cross product is zero and gives no axis, so the function has to
    // pick a perpendicular one. Both sides are normalised because the inputs may have other
    // lengths, such as (1, 1, 1).
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized()));

    Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
    // A step limit beyond the remaining 90 degrees stops at the target and does not turn past it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500.0f), to));
    EXPECT_NEAR(Quaternion::Angle(from, to), 90.0f, 1e-2f);
}

}  // namespace
