#pragma once
// How a spline keeps the two handles around one anchor in step: Free leaves them alone,
// Aligned keeps them on one line (each keeps its own length), Mirrored makes them mirror
// images about the anchor.

namespace Olvesk::GameKit {

enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

}  // namespace Olvesk::GameKit
