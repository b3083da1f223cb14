#pragma once
// Plane: points p with Dot(normal, p) + distance == 0; normal is unit length.
// The positive side is the one the normal points to.

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // Normal from the winding a -> b -> c (Cross(b - a, c - a)).
    Plane(Vector3 a, Vector3 b, Vector3 c)
        : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a)) {}

    constexpr float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    constexpr bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    constexpr bool SameSide(Vector3 a, Vector3 b) const {
        float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    constexpr Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
    constexpr Plane Flipped() const {
        Plane r;
        r.normal = -normal;
        r.distance = -distance;
        return r;
    }
    // Distance along the ray to the plane; false when parallel or behind the origin
    // (enter is then 0 for parallel, or the negative distance behind).
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Abs(vdot) < 1e-12f) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

}  // namespace Engine
