#pragma once
// InstanceSlot<T>: where a single-instance class publishes its one instance. It holds a
// handle, not a pointer: an instance destroyed with its scene reads as none, never as a
// dangling pointer (handles are never reused, not even across Apps). T is the class itself
// or an interface its engine object implements. The slot registers its Clear with Statics
// on the first Set, so the last App's destruction empties it. Constant-initialised, so a
// `static inline` member is fine.
//
//   static Engine::InstanceSlot<Player>& Slot() { static Engine::InstanceSlot<Player> s; return s; }
//   OnEnable: Slot().Set(this);   OnDisable: Slot().ClearIf(this);   Instance(): Slot().Get()

#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"

namespace Engine {

template <class T>
class InstanceSlot {
public:
    constexpr InstanceSlot() = default;
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

    // Publishes instance (an engine object, or null to clear).
    void Set(T* instance) {
        if (!registered_) registered_ = Statics::Register([this] { Clear(); });
        if constexpr (std::is_base_of_v<Object, T>) {
            held_ = Ref<Object>(static_cast<Object*>(instance));
        } else {
            Object* object = dynamic_cast<Object*>(instance);
            TREVANE_ASSERT(instance == nullptr || object != nullptr,
                           "publish an engine object (a component) that implements the interface");
            held_ = Ref<Object>(object);
        }
    }
    void Clear() { held_ = nullptr; }
    // Clears only while instance is the one published (a component withdrawing itself).
    void ClearIf(const T* instance) {
        if (instance && Get() == instance) Clear();
    }

    // The published instance, or null when none is published or it is gone.
    T* Get() const {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(held_.Get());
        else
            return dynamic_cast<T*>(held_.Get());
    }
    bool Empty() const { return Get() == nullptr; }

private:
    Ref<Object> held_;
    bool registered_ = false;
};

}  // namespace Engine
