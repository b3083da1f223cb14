/*
 * Keeps a box as its middle and half its size and works out the corners on demand. The
 * containment, overlap, closest-point and ray queries all start from Min() and Max(), so they
 * expect extents that are not negative. Growing the box to take in a point or another box goes the
 * other way: new corners are computed first, then SetMinMax turns them back into center and
 * extents.
 */
#pragma once
// Bounds: axis-aligned box {center, extents}; extents are half the size.
// Aggregate on purpose: Bounds{c, e} takes extents. Use FromCenterSize for a size.

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    static constexpr Bounds FromCenterSize(Vector3 c, Vector3 size) { return {c, size * 0.5f}; }
    static constexpr Bounds FromMinMax(Vector3 mn, Vector3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetSize(Vector3 s) { extents = s * 0.5f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 mn, Vector3 mx) {
        // The extents must be set first because center is derived from them: corners 2 and 6 give
        // extents 2, then center 2 + 2 = 4.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    // Faces inclusive.
    constexpr bool Contains(Vector3 p) const {
        Vector3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // A box with zero extents still counts as a point, so start from the first point rather than
    // an empty box: center 0, extents 0 grown by a point at 4 spans 0..4, not 4..4.
    constexpr void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    constexpr void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(Min(), b.Min()), Vector3::Max(Max(), b.Max()));
    }
    // Grows the size by amount on every axis.
    constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    // Touching counts as intersecting.
    constexpr bool Intersects(const Bounds& b) const {
        Vector3 amn = Min(), amx = Max(), bmn = b.Min(), bmx = b.Max();
        return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z && amx.z >= bmn.z;
    }
    // Clamps each axis to the box, so a point inside comes back unchanged and SqrDistance gives 0
    // for it.
    constexpr Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(Min(), Vector3::Min(Max(), p)); }
    constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

    // Slab test; distance is 0 when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const {
        // Starting tmin at 0 rejects boxes behind the origin: a slab crossed at -5 and -3 leaves
        // tmax at -3, below tmin.
        float tmin = 0.0f, tmax = Mathf::Infinity;
        Vector3 mn = Min(), mx = Max();
        for (int i = 0; i < 3; ++i) {
            float o = ray.origin[i], d = ray.direction[i];
            // A ray parallel to this slab never crosses its faces, and dividing could give 0 / 0
            // on a face, so only the origin's position decides.
            if (std::fabs(d) < 1e-12f) {
                if (o < mn[i] || o > mx[i]) return false;
                continue;
            }
            float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
            // With a negative direction the max face is hit first; the swap keeps t1 as entry and
            // t2 as exit.
            if (t1 > t2) {
                float t = t1;
                t1 = t2;
                t2 = t;
            }
            tmin = Mathf::Max(tmin, t1);
            tmax = Mathf::Min(tmax, t2);
            if (tmin > tmax) return false;
        }
        // Written only on a hit, and measured in lengths of ray.direction, so it is a true
        // distance only when the direction is unit length.
        distance = tmin;
        return true;
    }

    constexpr bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    constexpr bool operator!=(const Bounds& o) const { return !(*this == o); }
};

}  // namespace Engine
