#pragma once
// BezierCurve: one cubic Bezier curve of four points kept in the object's local space,
// sampled in world space. A fresh or reset curve runs from (1, 0, 0) to (4, 0, 0).
// With fewer than four points the curve samples as its object's position (a designer's
// half-edited curve must not crash a scene).

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Vector3.h"

namespace Olvesk::GameKit {

class BezierCurve : public Engine::ComponentT<BezierCurve> {
public:
    BezierCurve() { Reset(); }

    // The editor's reset command.
    void Reset();

    Engine::Vector3 GetPoint(float t) const;
    // Derivative in world space (transformed as a point, minus the object's position).
    Engine::Vector3 GetVelocity(float t) const;
    Engine::Vector3 GetDirection(float t) const { return GetVelocity(t).Normalized(); }

    std::vector<Engine::Vector3> points;
};

}  // namespace Olvesk::GameKit
