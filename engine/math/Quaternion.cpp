/*
 * Converts rotations between quaternions, Euler angles, axis and angle, and direction vectors, and
 * measures and blends between them. Euler chains three AngleAxis turns, while LookRotation builds
 * three perpendicular axes and hands them to FromBasis. RotateTowards takes its step from Angle
 * and moves with SlerpUnclamped. Since q and -q are the same rotation, the blends and Angle deal
 * with the sign before using a dot product. Directions or axes of zero length give the identity.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

// Quaternion from an orthonormal basis given as the rotated x, y, z axes.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Named by row then column: r, u and f are the columns of the rotation matrix.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
    // the largest diagonal entry picks the largest of x, y and z, which keeps s away from 0. For a
    // half turn about +y the diagonal is -1, 1, -1: the m11 branch runs with s = 4 and gives y =
    // 1, the rest 0.
    if (trace > 0.0f) {
        float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Wrap360(float deg) {
    float r = Mathf::Repeat(deg, 360.0f);
    // Repeat can return 360 itself: a tiny negative such as -1e-6 plus 360 rounds to 360 in float.
    // Mapping it to 0 keeps the range half open.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // m12 is -sin(pitch). Rounding can push it just past 1, where asin would return NaN, hence the
    // clamp.
    float ex = std::asin(Mathf::Clamp(-m12, -1.0f, 1.0f));
    float ey, ez;
    // Yaw and roll are read from entries that all carry a factor cos(pitch). It cancels inside
    // atan2, but near 90 degrees it vanishes and leaves only rounding noise.
    if (std::fabs(m12) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll folds into yaw.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // Without a usable axis the sine terms would vanish and leave a quaternion that is not unit
    // length.
    if (n == Vector3::Zero()) return Identity();
    float half = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& deg, Vector3& axis) const {
    Quaternion q = Normalized();
    // Flipping to w >= 0 picks the shorter turn, so the angle ends up in 0..180: w = -0.5 gives
    // 120 degrees about the opposite axis instead of 240.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    deg = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // Almost no rotation: the axis would come from dividing by nearly 0, so a fixed axis with an
    // angle of exactly 0 is returned.
    if (s < 1e-6f) {
        axis = Vector3::Right();
        deg = 0.0f;
    } else {
        axis = Vector3{q.x / s, q.y / s, q.z / s};
    }
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3::Zero()) {
        // up parallel to forward: any perpendicular right will do; keep it stable.
        Vector3 alt = std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
        r = Vector3::Cross(alt, f).Normalized();
    }
    // f and r are perpendicular unit vectors, so u is already unit length.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // For opposite directions the cross product vanishes and cannot supply an axis. Any
    // perpendicular axis gives a valid half turn; +y replaces +x when a lies along the x axis.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the cosine yields the half-angle quaternion without trigonometry: at 90 degrees
    // c has length 1 and w is 1, and normalizing makes both 0.7071.
    Quaternion q{c.x, c.y, c.z, 1.0f + d};
    return q.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // RotateTowards compares this result with 0 before dividing by it, so nearly equal rotations
    // must give exactly 0.
    if (d > 1.0f - 1e-7f) return 0.0f;
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.Normalized();
    b = b.Normalized();
    float d = Dot(a, b);
    if (d < 0.0f) {  // take the short way round
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(theta) nears 0 here and the division below would lose precision; over so small an arc a
    // straight blend is practically the same.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Without the flip the blend could take the long way round or pass close to zero length. The
    // inputs are not normalized here, so a longer quaternion pulls the result its way.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The step is a share of the whole angle: 30 of 90 degrees gives t = 1/3. The cap at 1 stops
    // at to, while a negative maxDegrees turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

}  // namespace Engine
