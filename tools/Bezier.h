#pragma once
// Bezier: the formulas of quadratic and cubic Bezier curves, on plain points. The point
// formulas clamp t to 0..1; the quadratic derivative does not, the cubic one does.

#include "engine/math/Vector3.h"

namespace Olvesk::GameKit {

class Bezier {
public:
    static Engine::Vector3 GetPoint(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, float t);
    static Engine::Vector3 GetFirstDerivative(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, float t);
    static Engine::Vector3 GetPoint(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3,
                                    float t);
    static Engine::Vector3 GetFirstDerivative(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2,
                                              Engine::Vector3 p3, float t);
};

}  // namespace Olvesk::GameKit
