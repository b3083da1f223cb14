#pragma once
// SplineWalker: moves its object along a spline, one pass from t = 0 to t = 1 taking
// `duration` seconds of scaled time, then starting over (Loop) or turning back (PingPong).
// With lookForward the object faces along the spline.
//
// The walker places its object at the spline's world point. A missing spline or a duration
// of 0 or less leaves the object where it is.

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "tools/BezierSpline.h"
#include "tools/SplineWalkerMode.h"

namespace Olvesk::GameKit {

class SplineWalker : public Engine::ComponentT<SplineWalker> {
public:
    void Update() override;

    Engine::Ref<BezierSpline> spline;
    float duration = 1.0f;
    bool lookForward = false;
    SplineWalkerMode mode = SplineWalkerMode::Loop;

    float progress = 0.0f;
    bool goingForward = true;
};

}  // namespace Olvesk::GameKit
