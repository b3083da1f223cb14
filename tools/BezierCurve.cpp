/*
 * Evaluates one cubic in local space, then carries the result into world space through the
 * object's transform, after checking that the public point list holds the four entries the formula
 * indexes.
 */
#include "tools/BezierCurve.h"

#include "engine/core/Transform.h"
#include "tools/Bezier.h"

namespace Olvesk::GameKit {

using Engine::Vector3;

void BezierCurve::Reset() {
    points = {Vector3{1.0f, 0.0f, 0.0f}, Vector3{2.0f, 0.0f, 0.0f}, Vector3{3.0f, 0.0f, 0.0f},
              Vector3{4.0f, 0.0f, 0.0f}};
}

Vector3 BezierCurve::GetPoint(float t) const {
    const Engine::Transform& tr = GetTransform();
    if (points.size() < 4) return tr.Position();
    return tr.TransformPoint(Bezier::GetPoint(points[0], points[1], points[2], points[3], t));
}

Vector3 BezierCurve::GetVelocity(float t) const {
    const Engine::Transform& tr = GetTransform();
    if (points.size() < 4) return Vector3::Zero();
    // Taking the position away cancels the transform's translation, leaving only rotation and
    // scale.
    return tr.TransformPoint(Bezier::GetFirstDerivative(points[0], points[1], points[2], points[3], t)) - tr.Position();
}

}  // namespace Olvesk::GameKit
