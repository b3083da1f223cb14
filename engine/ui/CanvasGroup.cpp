/*
 * Folds the live groups on one object into a running state, parent before child, so a caller
 * walking down the tree can pass each result on instead of climbing again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {

CanvasGroup::State CanvasGroup::Apply(const GameObject& obj, const State& parent) {
    State state = parent;
    for (size_t i = 0, n = obj.ComponentCount(); i < n; ++i) {
        auto* group = detail::As<CanvasGroup>(obj.ComponentAt(i));
        if (!group || !group->IsLive()) continue;
        // The reset also discards what earlier groups on this same object contributed, not just
        // the ancestors' state.
        if (group->ignoreParentGroups) state = State{};
        state.alpha *= Mathf::Clamp01(group->alpha);
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

CanvasGroup::State CanvasGroup::Combined(const GameObject& obj) {
    // Collect the chain root-first without allocating: recurse up, apply on the way down.
    Transform* parent = obj.GetTransform().Parent();
    State inherited = parent ? Combined(parent->GetGameObject()) : State{};
    return Apply(obj, inherited);
}

}  // namespace Engine
