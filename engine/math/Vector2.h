/*
 * Two floats with arithmetic that returns new values, while the compound operators and Normalize
 * change the object in place. Length tests work on SqrMagnitude, so a square root is taken just
 * where a real length is needed. Lerp is built on LerpUnclamped and SignedAngle on Angle, so a
 * change to either base method shows in both.
 */
#pragma once
// Vector2: 2D value type (screen positions, UI sizes, joystick input).
// A vector shorter than 1e-5 normalises to zero.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z, as the usual implicit 3D -> 2D conversion does.
    explicit constexpr Vector2(Vector3 v) : x(v.x), y(v.y) {}
    // Implicit, with z set to 0, so a Vector2 can stand where a Vector3 is expected; the way back
    // must be written out as a cast.
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    // No range check: 0 gives x and any other index gives y.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr float& operator[](int i) { return i == 0 ? x : y; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails this test and ends up as
        // zero.
        if (m > 1e-5f) return {x / m, y / m};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t outside 0..1 runs past the ends: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d = target - current;
        float sq = d.SqrMagnitude();
        // Landing exactly on target prevents overshoot, and sq == 0 must leave here because the
        // next line divides by its root. The sign test matters because squaring would hide a
        // negative step, which is meant to reach the last line and move away from target.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    static float Angle(Vector2 from, Vector2 to) {
        // The root of the product of squares equals the product of both lengths, at the cost of
        // one root.
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN,
        // hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when to lies counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        float a = Angle(from, to);
        // The 2D cross product gives the side: (1, 0) to (0, 1) yields 1, so +90; swapped it
        // yields -1, so -90. Opposite vectors yield 0 and stay at +180.
        return (from.x * to.y - from.y * to.x) < 0.0f ? -a : a;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.SqrMagnitude();
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace Engine
