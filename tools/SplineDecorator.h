#pragma once
// SplineDecorator: when created, lines copies of its item templates up along a spline,
// `frequency` rounds of every item in order, evenly spaced from t = 0 (to t = 1 on an open
// spline; a looping spline leaves the gap before the start). The copies become children of
// the decorator's object and stay where they were placed. With lookForward each copy faces
// along the spline. Nothing happens without a spline, items or a positive frequency.

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tools/BezierSpline.h"

namespace Olvesk::GameKit {

class SplineDecorator : public Engine::ComponentT<SplineDecorator> {
public:
    void Awake() override;

    Engine::Ref<BezierSpline> spline;
    int frequency = 0;
    bool lookForward = false;
    std::vector<Engine::Ref<Engine::Transform>> items;
};

}  // namespace Olvesk::GameKit
