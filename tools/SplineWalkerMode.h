#pragma once
// What a spline walker does at the end of its spline: start over (Loop) or turn back
// (PingPong).

namespace Olvesk::GameKit {

enum class SplineWalkerMode { Loop = 0, PingPong = 1 };

}  // namespace Olvesk::GameKit
