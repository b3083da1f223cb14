/*
 * Three-float arithmetic for positions and directions, with products, projections and angles built
 * from Dot, Cross and SqrMagnitude. Operators return new values; the compound forms and Normalize
 * write to the object. Guards for near-zero lengths sit in the methods that divide by a length
 * they compute, while the plain division operators have none. ProjectOnPlane relies on Project,
 * and SignedAngle on Angle, so they inherit those guards.
 */
#pragma once
// Vector3: 3D value type. +x right, +y up, +z forward; angles in degrees.
// A vector shorter than 1e-5 normalises to zero instead of blowing up.

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Returns a reference for writing through the index. There is no range check: anything other
    // than 0 or 1 reaches z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // Ordinary case. A NaN length fails both comparisons with the epsilon and falls through to
        // the zero result.
        if (m > kNormalizeEpsilon && std::isfinite(m)) return {x / m, y / m, z / m};
        if (m > kNormalizeEpsilon) {
            // Squares overflowed: scale down by the largest component first.
            float big = Mathf::Max({Mathf::Abs(x), Mathf::Abs(y), Mathf::Abs(z)});
            // A component that is itself infinite leaves no usable ratio between the components,
            // so the result is zero.
            if (!std::isfinite(big)) return Zero();
            // Each component is now within -1..1, so the squares can't overflow again. For (3e20,
            // 4e20, 0), big is 4e20, s is (0.75, 1, 0) with length 1.25, and the result is (0.6,
            // 0.8, 0).
            Vector3 s{x / big, y / big, z / big};
            float sm = s.Magnitude();
            return {s.x / sm, s.y / sm, s.z / sm};
        }
        return Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison; use Approximately-style checks where rounding matters.
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order sets the sign: Cross(Right, Up) is Forward, Cross(Up, Right) is Back.
    // Parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Steps along the straight line by maxDistanceDelta: from the origin toward (0, 3, 4) with a
    // step of 1 it reaches (0, 0.6, 0.8). A negative step moves away from target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float sq = d.SqrMagnitude();
        // Arrival is tested in squares and returns target itself, so callers can compare for
        // equality. It also keeps a zero distance away from the division below.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    // Unsigned angle in degrees (0..180); 0 when either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Keeps rounding from handing acos a value outside its domain, which would yield NaN.
        float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(c) * Mathf::Rad2Deg;
    }
    // Angle with the sign of the turn about axis (positive: from turns toward to like a
    // positive rotation about axis, e.g. +z to +x about +y).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float a = Angle(from, to);
        // Just the sign depends on axis, so its length doesn't matter. The size is the full angle
        // between the vectors, not the angle seen after flattening them onto the plane across
        // axis.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto (0, 2,
    // 0) gives 8 / 4 = 2, so (0, 4, 0).
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = onNormal.SqrMagnitude();
        if (sq < 1e-15f) return Zero();
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // With a near-zero planeNormal, Project returns zero and v comes back unchanged.
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // normal must be unit length, since nothing here divides by its length. (1, -1, 0) against Up
    // has dot -1 and becomes (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(normal, dir)); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sq = v.SqrMagnitude();
        // A zero vector can't pass this test, so the division never sees a zero length.
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace Engine
