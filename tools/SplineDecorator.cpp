/*
 * Spacing is settled first from frequency times item count, then one running index turns each slot
 * into a spline parameter. Each copy is placed and turned before it is parented.
 */
#include "tools/SplineDecorator.h"

#include "engine/core/GameObject.h"

namespace Olvesk::GameKit {

void SplineDecorator::Awake() {
    BezierSpline* path = spline.Get();
    if (!path || frequency <= 0 || items.empty()) return;

    const int n = frequency * static_cast<int>(items.size());
    // Six slots step by 1/5 on an open spline, so the last lands on t = 1, but by 1/6 on a loop,
    // ending at 5/6. A single slot would otherwise divide by zero.
    const float step = (path->Loop() || n == 1) ? 1.0f / static_cast<float>(n) : 1.0f / static_cast<float>(n - 1);
    int p = 0;
    for (int round = 0; round < frequency; ++round) {
        for (const Engine::Ref<Engine::Transform>& item : items) {
            const float t = static_cast<float>(p++) * step;
            // A template removed since the scene was set up leaves its slot empty.
            const Engine::Transform* original = item.Get();
            if (!original) continue;
            Engine::GameObject* copy = Engine::Instantiate(original->GetGameObject());
            if (!copy) continue;
            Engine::Transform& tr = copy->GetTransform();
            const Engine::Vector3 position = path->GetPoint(t);
            tr.SetLocalPosition(position);
            if (lookForward) tr.LookAt(position + path->GetDirection(t));
            tr.SetParent(&GetTransform(), true);
        }
    }
}

}  // namespace Olvesk::GameKit
