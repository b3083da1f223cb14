#pragma once
// EngineHooks: the current world's list of subsystems. A module adds its subsystem once
// per App (typically lazily, with GetOrAdd, when its first component appears) and the
// frame calls it from then on. A new App starts with no subsystems.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"

namespace Engine {

class EngineHooks {
public:
    // Takes ownership; returns the subsystem (null when no App exists).
    static Subsystem* Add(std::unique_ptr<Subsystem> s);
    // Queries ask for their module's subsystem on every call: a hit is remembered per type
    // (per world) so the next look-up compares pointers instead of casting.
    template <class T>
    static T* Find() {
        static const char key = 0;
        State* state = CurrentState();
        if (!state) return nullptr;
        for (const auto& [k, s] : state->found)
            if (k == &key) return static_cast<T*>(s);
        for (Subsystem* s : state->ordered)
            if (auto* t = dynamic_cast<T*>(s)) {
                state->found.emplace_back(&key, s);
                return t;
            }
        return nullptr;
    }
    template <class T, class... A>
    static T* GetOrAdd(A&&... args) {
        if (T* t = Find<T>()) return t;
        return static_cast<T*>(Add(std::make_unique<T>(std::forward<A>(args)...)));
    }
    // Subsystems in call order (empty when no App exists).
    static const std::vector<Subsystem*>& List();

    struct State {
        std::vector<std::unique_ptr<Subsystem>> owned;
        std::vector<Subsystem*> ordered;
        std::vector<std::pair<const void*, Subsystem*>> found;  // Find's hits by type key
    };

private:
    static State* CurrentState();
};

}  // namespace Engine
