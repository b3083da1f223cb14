/*
 * Checks Matrix4x4 against answers reached by another route: TRS against quaternion and vector
 * arithmetic, inverses by multiplying back to identity, projections and LookAt by where known
 * points land. Most comparisons allow a tolerance because the products round; the zero determinant
 * and the zero inverse are compared exactly.
 */
#include <gtest/gtest.h>

#include "MathMatchers.h"
#include "engine/math/Matrix4x4.h"

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;
using MathTest::Near;

namespace {

// Reads through m(row, column), so the check does not depend on the storage order, and a failure
// prints the element that is off.
void ExpectIdentity(const Matrix4x4& m, float tol = 1e-4f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, tol) << r << "," << c;
}

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves) {
    Vector3 pos{1, 2, 3}, scale{2, 3, 4};
    Quaternion rot = Quaternion::Euler(10, 70, -20);
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{-2, 5, 0.5f}}) {
        // Uneven scale and a turn about three axes make the order visible: swapping two of the
        // steps would change the result. The origin as input isolates the translation.
        Vector3 expected = rot * Vector3::Scale(p, scale) + pos;
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
        // Directions take scale and rotation but no translation.
        EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(p, scale)));
    }
    EXPECT_TRUE(Near(m.GetPosition(), pos));
    // Column-major storage: translation sits in elements 12..14.
    EXPECT_EQ(m.m[12], 1.0f);
    EXPECT_EQ(m.m[14], 3.0f);
    // The rightmost factor acts first, so this product scales, rotates, then moves.
    Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f);
}

TEST(Matrix4x4, InverseUndoesTransforms) {
    // The perspective matrix has a bottom row other than 0, 0, 0, 1, which an inverse written for
    // affine matrices alone would get wrong.
    Matrix4x4 cases[] = {
        Matrix4x4::TRS({5, -1, 2}, Quaternion::Euler(30, 45, 60), {1, 2, 0.5f}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 100),
        Matrix4x4::LookAt({1, 2, 3}, {0, 0, 0}, Vector3::Up()),
        Matrix4x4::Identity(),
    };
    for (const Matrix4x4& m : cases) {
        ExpectIdentity(m * m.Inverse());
        ExpectIdentity(m.Inverse() * m);
    }
    // Flattening y loses information, so no inverse exists; the agreed answer is the zero matrix,
    // not infinities.
    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(singular.Determinant(), 0.0f);
    EXPECT_EQ(singular.Inverse(), Matrix4x4::Zero());
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f, 1e-5f);
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipDepth) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 10.0f);
    // The view looks along -z, so the near plane is at z = -1. At z = -10 the raw depth is 10 and
    // w is 10, and MultiplyPoint has to divide to reach 1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -10}).z, 1.0f, 1e-5f);
    // fov 90: at distance 1 the top edge is at y = 1, the right edge at x = aspect.
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
    Matrix4x4 o = Matrix4x4::Ortho(0, 200, 0, 100, -1, 1);
    EXPECT_TRUE(Near(o.MultiplyPoint({200, 100, 0}), {1, 1, 0}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 0}), {-1, -1, 0}));
}

TEST(Matrix4x4, LookAtFacesTarget) {
    // LookAt places an object in the world and is not a view matrix: the local origin lands on the
    // eye. Its inverse maps the target to +z at its distance, 5.
    Matrix4x4 m = Matrix4x4::LookAt({0, 0, -5}, {5, 0, -5}, Vector3::Up());
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), Vector3::Right()));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Zero()), {0, 0, -5}));
    EXPECT_TRUE(Near(m.Inverse().MultiplyPoint3x4({5, 0, -5}), {0, 0, 5}));
    Vector4 v = Matrix4x4::Translate({1, 2, 3}) * Vector4{0, 0, 0, 1};
    EXPECT_EQ(v, Vector4(1, 2, 3, 1));
}

}  // namespace
