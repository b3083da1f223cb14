/*
 * Builds rotation, object-to-world, projection and look-at matrices, and computes determinants and
 * inverses. Rotate and TRS normalize the quaternion and pass it to their Unit variants, which do
 * the real work; LookAt goes through TRS as well. Determinant and Inverse share one adjugate
 * routine, so both judge a matrix by the same determinant. Degenerate projection input and
 * singular matrices get fixed fallback results instead of a division by zero.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace Engine {

Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return RotateUnit(q.Normalized()); }

// The 1 - 2(...) terms hold only for a unit quaternion; another length would skew and scale the
// result. For 90 degrees about +y, y = w = 0.7071, so yy = wy = 0.5: r(0, 2) becomes 1 and r(2, 2)
// becomes 0, which takes +z to +x.
Matrix4x4 Matrix4x4::RotateUnit(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Starting from Identity leaves the last row and column as 0, 0, 0, 1, which keeps the matrix
    // affine.
    Matrix4x4 r = Identity();
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) { return TRSUnit(pos, rot.Normalized(), scale); }

Matrix4x4 Matrix4x4::TRSUnit(Vector3 pos, Quaternion rot, Vector3 scale) {
    Matrix4x4 r = RotateUnit(rot);
    // Multiplying whole columns equals Rotation * Scale, so the scale acts along the object's own
    // axes before it is turned. Scaling rows instead would stretch along the world axes. A zero
    // scale makes the matrix singular, and Inverse() then returns Zero().
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    // The loop above leaves column 3 alone, so the position is never scaled or rotated.
    r(0, 3) = pos.x;
    r(1, 3) = pos.y;
    r(2, 3) = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // Starts from all zeros, not Identity: r(3, 3) has to stay 0 so that w depends on depth alone.
    Matrix4x4 r;
    const float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    r(0, 0) = aspect != 0.0f ? f / aspect : f;
    r(1, 1) = f;
    // Maps z = -zNear to -1 and z = -zFar to 1 after the divide by w. With near 1 and far 3, depth
    // is -2, so the terms are -2 and -3: z = -1 gives 2 - 3 = -1 over w = 1, and z = -3 gives 6 -
    // 3 = 3 over w = 3. Equal planes fall back to -1 and 0.
    r(2, 2) = depth != 0.0f ? (zFar + zNear) / depth : -1.0f;
    r(2, 3) = depth != 0.0f ? 2.0f * zFar * zNear / depth : 0.0f;
    // Puts -z into w, so the later divide shrinks things with distance.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = Identity();
    const float w = right - left, h = top - bottom, d = zFar - zNear;
    // A volume with no width, height or depth cannot be mapped, so the result is plain Identity
    // rather than infinities.
    if (w == 0.0f || h == 0.0f || d == 0.0f) return r;
    r(0, 0) = 2.0f / w;
    r(1, 1) = 2.0f / h;
    // Negative because view space looks down -z: near 1 and far 3 give -1 here and -2 in r(2, 3),
    // so z = -1 maps to -1 and z = -3 to 1.
    r(2, 2) = -2.0f / d;
    r(0, 3) = -(right + left) / w;
    r(1, 3) = -(top + bottom) / h;
    r(2, 3) = -(zFar + zNear) / d;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // When from equals to, LookRotation returns the identity, so the result is a plain
    // translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

namespace {

// Cofactor expansion; fills inv with the adjugate and returns the determinant.
float Adjugate(const float* m, float* inv) {
    // inv must not overlap m, since every later entry still reads the original values.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    // This is entry (0, 0) of adjugate times matrix, which equals the determinant, so the
    // cofactors already computed are reused.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

}  // namespace

float Matrix4x4::Determinant() const {
    float inv[16];
    return Adjugate(m, inv);
}

Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 r;
    float det = Adjugate(m, r.m);
    // Only an exact zero, an infinity or a NaN counts as singular. A small determinant is still
    // inverted: a uniform scale of 0.01 gives about 1e-6 and works normally.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    const float invDet = 1.0f / det;
    for (float& v : r.m) v *= invDet;
    return r;
}

}  // namespace Engine
