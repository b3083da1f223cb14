/*
 * Evaluates curves as weighted sums of their points, with u = 1 - t as the share of the earlier
 * points.
 */
#include "tools/Bezier.h"

#include "engine/math/Mathf.h"

namespace Olvesk::GameKit {

using Engine::Vector3;

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    t = Engine::Mathf::Clamp01(t);
    float u = 1.0f - t;
    // The weights add up to 1; t = 0.5 gives 0.25, 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

Vector3 Bezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    // With t used as given, values outside 0..1 extend the tangent linearly.
    return (p1 - p0) * (2.0f * (1.0f - t)) + (p2 - p1) * (2.0f * t);
}

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = Engine::Mathf::Clamp01(t);
    float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 Bezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = Engine::Mathf::Clamp01(t);
    float u = 1.0f - t;
    return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
}

}  // namespace Olvesk::GameKit
