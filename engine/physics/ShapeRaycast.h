#pragma once
// ShapeRaycast: exact ray tests against the primitives our bodies are made of, in the
// primitive's own frame (centred at the origin, axis-aligned). Bullet answers casts against
// convex shapes with an iterative convex cast; spheres, capsules and boxes have closed forms
// that are exact and several times cheaper. Rays that start inside (or on) a primitive do
// not hit it, as with Bullet.

#include <cstdint>

#include "engine/math/Vector3.h"

namespace Engine {

struct RayPrimitive {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Sphere;
    std::uint8_t axis = 1;    // capsule axis: 0 = x, 1 = y, 2 = z
    Vector3 center;           // in the body's frame
    Vector3 half;             // box: half extents
    float radius = 0.0f;      // sphere, capsule
    float halfHeight = 0.0f;  // capsule: half the length of the straight part
};

// Entry distance along the unit direction dir from origin (both in the primitive's frame,
// centre already subtracted), within [0, maxDistance]; normal is the outward surface normal.
bool RaycastPrimitive(const RayPrimitive& p, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
                      Vector3& normal);

}  // namespace Engine
