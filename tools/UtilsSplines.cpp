#include "tools/UtilsSplines.h"

#include "tools/BezierSpline.h"

namespace Olvesk::GameKit::Utils {

float GetTotalDistance(const BezierSpline& spline) {
    constexpr float kStep = 0.05f;
    float total = 0.0f;
    // k = 20 starts at t = 1, where every parameter gives the end point: its chord is 0.
    for (int k = 0; k <= 20; ++k)
        total += Engine::Vector3::Distance(spline.GetPoint(static_cast<float>(k) * kStep),
                                           spline.GetPoint(static_cast<float>(k + 1) * kStep));
    return total;
}

}  // namespace Olvesk::GameKit::Utils
