#pragma once
// GeometryUtility: view-frustum planes and the box-against-planes test used for culling
// and for the enemies' off-screen markers. Pure math.
#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace Engine {

class Camera;

class GeometryUtility {
public:
    // Six unit-normal planes pointing into the view volume: left, right, bottom, top, near, far.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // True when the box is inside or crosses every plane. Conservative: a box just outside
    // near a frustum corner may still pass. Touching a plane counts as inside.
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace Engine
