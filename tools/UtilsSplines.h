#pragma once
// Utils::GetTotalDistance: the length of a spline, measured as 20 straight chords between
// the points at t = 0, 0.05, ..., 1. Lives with the splines; Utils is a namespace that
// several kit files add to.

namespace Olvesk::GameKit {
class BezierSpline;
}

namespace Olvesk::GameKit::Utils {

float GetTotalDistance(const BezierSpline& spline);

}  // namespace Olvesk::GameKit::Utils
