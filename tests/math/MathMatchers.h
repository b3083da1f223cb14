/*
 * Gives the math tests two tolerant checks that return a gtest AssertionResult, so a failed
 * EXPECT_TRUE prints the values or the angle between them, not just false.
 */
#pragma once
// Tolerant comparisons for the math tests.

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace MathTest {

// The tolerance holds for x, y and z separately, not for the distance. A NaN component fails,
// because comparing it gives false.
inline ::testing::AssertionResult Near(Engine::Vector3 a, Engine::Vector3 b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// Same rotation, whatever the sign of the quaternion.
inline ::testing::AssertionResult SameRotation(Engine::Quaternion a, Engine::Quaternion b, float maxDeg = 0.05f) {
    float angle = Engine::Quaternion::Angle(a, b);
    if (angle <= maxDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace MathTest
