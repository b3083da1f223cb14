#pragma once
// Ref<T>: a non-owning handle {slot index, generation} to an engine object. It reads as
// none (Get() == nullptr, false in a condition, equal to nullptr) once the target is
// destroyed, never as a dangling pointer. Copying a Ref while an instantiation copies
// a tree re-points it to the copy when its target lies inside that tree; targets
// outside the tree are kept.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/ObjectTable.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, like a pointer
        if (p) {
            const Object* o = p;
            index_ = o->SlotIndex();
            generation_ = o->SlotGeneration();
        }
    }
    Ref(const Ref& o) : index_(o.index_), generation_(o.generation_) { Remap(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : index_(o.RawIndex()), generation_(o.RawGeneration()) {
        Remap();
    }
    Ref& operator=(const Ref& o) {
        index_ = o.index_;
        generation_ = o.generation_;
        Remap();
        return *this;
    }
    Ref& operator=(T* p) { return *this = Ref(p); }
    Ref& operator=(std::nullptr_t) {
        index_ = generation_ = 0;
        return *this;
    }

    T* Get() const {
        ObjectTable* t = ObjectTable::Current();
        if (!t || index_ == 0) return nullptr;
        return static_cast<T*>(t->Lookup(index_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when the handle once named an object (alive or not).
    bool WasSet() const { return index_ != 0; }
    void Reset() { index_ = generation_ = 0; }

    std::uint32_t RawIndex() const { return index_; }
    std::uint32_t RawGeneration() const { return generation_; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(AsObject()) == static_cast<const void*>(o.AsObject());
    }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const Object* AsObject() const {
        ObjectTable* t = ObjectTable::Current();
        if (!t || index_ == 0) return nullptr;
        return t->Lookup(index_, generation_);
    }

private:
    void Remap() {
        if (const RefRemap* r = ObjectTable::ActiveRemap()) r->Apply(index_, generation_);
    }
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// Ref to the same object seen as T, or none when it is not a T (or gone).
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace Engine
