/*
 * Keeps each world's subsystems in two lists: one owns them, the other holds raw pointers sorted
 * by Order() for the frame loop.
 */
#include "engine/core/EngineHooks.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

Subsystem* EngineHooks::Add(std::unique_ptr<Subsystem> s) {
    World* w = World::Current();
    // With no world, s is destroyed on return.
    if (!w || !s) return nullptr;
    Subsystem* raw = s.get();
    w->hooks.owned.push_back(std::move(s));
    auto& ordered = w->hooks.ordered;
    // Equal orders keep insertion order: adding 5 to 0, 5, 10 places it third.
    auto at = std::upper_bound(ordered.begin(), ordered.end(), raw->Order(),
                               [](int order, const Subsystem* x) { return order < x->Order(); });
    ordered.insert(at, raw);
    return raw;
}

EngineHooks::State* EngineHooks::CurrentState() {
    World* w = World::Current();
    return w ? &w->hooks : nullptr;
}

const std::vector<Subsystem*>& EngineHooks::List() {
    static const std::vector<Subsystem*> none;
    World* w = World::Current();
    return w ? w->hooks.ordered : none;
}

}  // namespace Engine
