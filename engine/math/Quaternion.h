#pragma once
// Quaternion: unit rotation value type {x, y, z, w}.
// Conventions: angles in degrees; positive yaw (about +y) turns +z toward +x; positive
// pitch (about +x) turns +z downward; Euler angles apply z, then x, then y.
// q1 * q2 rotates by q2 first, then by q1.

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Euler angles (each 0..360) such that Euler(EulerAngles()) gives this rotation back.
    Vector3 EulerAngles() const;

    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Angle in degrees (0..360) and unit axis; identity gives 0 and +x.
    void ToAngleAxis(float& deg, Vector3& axis) const;
    // Rotation whose +z looks along forward and whose +y is as close to up as possible.
    // A zero forward gives the identity; forward parallel to up picks another up.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Quaternion Inverse(Quaternion q) {
        float n = Dot(q, q);
        if (n <= 0.0f) return Identity();
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    // Inline: transforms and animation call it for every bone of every frame.
    Quaternion Normalized() const {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n < 1e-12f) return Identity();
        return {x / n, y / n, z / n, w / n};
    }
    static Quaternion Normalize(Quaternion q) { return q.Normalized(); }
    // Angle in degrees between two rotations (0..180).
    static float Angle(Quaternion a, Quaternion b);

    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Turns from toward to by at most maxDegrees (never past to).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    constexpr Quaternion operator*(Quaternion r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    constexpr Quaternion& operator*=(Quaternion r) { return *this = *this * r; }
    constexpr bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    constexpr bool operator!=(const Quaternion& o) const { return !(*this == o); }
    // True when both describe the same rotation (q and -q included).
    static bool ApproximatelySame(Quaternion a, Quaternion b, float maxDegrees = 0.01f) {
        return Angle(a, b) <= maxDegrees;
    }
};

}  // namespace Engine
