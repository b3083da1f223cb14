/*
 * Each update advances progress by the frame's share of duration, folds it back at the ends, then
 * places the object from it.
 */
#include "tools/SplineWalker.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Olvesk::GameKit {

void SplineWalker::Update() {
    BezierSpline* path = spline.Get();
    // The negated test also rejects a NaN duration.
    if (!path || !(duration > 0.0f)) return;

    const float d = Engine::Time::DeltaTime() / duration;
    if (goingForward) {
        progress += d;
        if (progress > 1.0f) {
            if (mode == SplineWalkerMode::Loop) {
                progress -= 1.0f;
            } else {
                // Reflecting keeps the overshoot: 1.02 becomes 0.98 here, where Loop gives 0.02.
                progress = 2.0f - progress;
                goingForward = false;
            }
        }
    } else {
        progress -= d;
        if (progress < 0.0f) {
            progress = -progress;
            goingForward = true;
        }
    }

    Engine::Transform& tr = GetTransform();
    const Engine::Vector3 position = path->GetPoint(progress);
    tr.SetPosition(position);
    if (lookForward) tr.LookAt(position + path->GetDirection(progress));
}

}  // namespace Olvesk::GameKit
