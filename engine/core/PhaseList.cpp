/*
 * Adds and removes components without a search by keeping each one's index in its own listSlot_
 * entry for this phase, where -1 means absent.
 */
#include "engine/core/PhaseList.h"

#include "engine/core/Component.h"

namespace Engine {

void PhaseList::Add(Component* c) {
    if (c->listSlot_[phase_] >= 0) return;
    c->listSlot_[phase_] = static_cast<std::int32_t>(items_.size());
    items_.push_back(c);
}

void PhaseList::Remove(Component* c) {
    std::int32_t slot = c->listSlot_[phase_];
    if (slot < 0) return;
    items_[static_cast<std::size_t>(slot)] = nullptr;
    c->listSlot_[phase_] = -1;
    ++holes_;
}

void PhaseList::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < items_.size(); ++r) {
        Component* c = items_[r];
        if (!c) continue;
        c->listSlot_[phase_] = static_cast<std::int32_t>(w);
        // w never passes r, so entries shift in place and keep their order: [A, null, B] becomes
        // [A, B], with B now at slot 1.
        items_[w++] = c;
    }
    items_.resize(w);
    holes_ = 0;
}

}  // namespace Engine
