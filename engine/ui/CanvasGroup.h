#pragma once
// CanvasGroup: settings shared by a UI element and everything under it.
//
// alpha multiplies the opacity of every graphic below; interactable false makes every
// button and toggle below ignore the pointer; blocksRaycasts false lets pointer hits pass
// through the graphics below to whatever lies beneath. Nested groups combine (alphas
// multiply, flags AND) unless a group sets ignoreParentGroups. A disabled group has no
// effect.
#include "engine/core/ComponentT.h"

namespace Engine {

class CanvasGroup final : public ComponentT<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the groups on obj and its ancestors.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject& obj);
    // Folds one object's groups into the state inherited from its parent.
    static State Apply(const GameObject& obj, const State& parent);
};

}  // namespace Engine
