#pragma once
// ActionList: an editor-bound event list. The scene builders in content/ fill it with
// calls of public operations on other objects (with fixed arguments); game code raises
// it with Invoke(). Targets are Refs, so a copy made by instantiation re-points targets
// inside the copied tree and keeps outside ones; a destroyed target is skipped.
//   onClick.Add(door, &Door::Open);            onClick.Add(light, &Light::SetOn, true);

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class ActionList {
public:
    struct Entry {
        Ref<Object> target;                 // none for an untargeted call
        std::function<void(Object&)> call;  // receives the live target
        std::function<void()> plain;        // used when there is no target
    };

    // A call on target (receives the target as Object&; cast inside).
    void Add(Object* target, std::function<void(Object&)> call);
    // A call that needs no object.
    void Add(std::function<void()> call);
    // A member operation of T with fixed arguments.
    template <class T, class R, class... P, class... A>
    void Add(T* target, R (T::*op)(P...), A&&... args) {
        auto bound = std::make_tuple(std::decay_t<A>(std::forward<A>(args))...);
        Add(static_cast<Object*>(target),
            [op, bound](Object& o) { std::apply([&](const auto&... a) { (static_cast<T&>(o).*op)(a...); }, bound); });
    }

    // Calls every entry in order; skips entries whose target is gone. Entries added
    // during the call run from the next Invoke on.
    void Invoke() const;
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    mutable int depth_ = 0;
};

}  // namespace Engine
