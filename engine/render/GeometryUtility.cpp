/*
 * Derives inward-facing planes from a world-to-clip matrix and tests boxes against them, one plane
 * at a time.
 */
#include "engine/render/GeometryUtility.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace Engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.WorldToProjectionMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Clip space keeps -w <= x, y, z <= w; each bound is a row combination (Gribb/Hartmann).
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes{};
    for (int i = 0; i < 6; ++i) {
        const Vector4& r = rows[i];
        const float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        Plane& p = planes[static_cast<size_t>(i)];
        // Dividing by the normal's length turns plane distances into world units. A row without a
        // normal part keeps its value-initialised plane, which avoids a division by zero.
        if (len > 0.0f) {
            p.normal = Vector3{r.x / len, r.y / len, r.z / len};
            p.distance = r.w / len;
        }
    }
    return planes;
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // Distance of the box corner furthest along the normal.
        const float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                            std::fabs(p.normal.z) * b.extents.z;
        // Rejects only when even that corner lies behind the plane: a centre at -2 with reach 1.5
        // gives -0.5 and fails, with reach 2 it gives 0 and passes.
        if (p.GetDistanceToPoint(b.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
