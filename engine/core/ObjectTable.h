#pragma once
// ObjectTable: the slot table behind Ref. Each slot holds a raw pointer and the
// generation of its current occupant; generations come from one counter that never
// repeats, so an old handle can never match a new object, not even across Apps.
// While an instantiation copies components, a remap table is active: every Ref that
// is copied then and points into the source tree is re-pointed to the copy.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

struct RefId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// Sorted source -> copy pairs used during one instantiation.
class RefRemap {
public:
    void Clear() { pairs_.clear(); }
    void Add(RefId from, RefId to) { pairs_.push_back({from, to}); }
    void Seal() {
        std::sort(pairs_.begin(), pairs_.end(),
                  [](const Pair& a, const Pair& b) { return a.from.index < b.from.index; });
    }
    // Rewrites id in place when it names an object of the source tree.
    void Apply(std::uint32_t& index, std::uint32_t& generation) const {
        if (index == 0) return;
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), index,
                                   [](const Pair& p, std::uint32_t i) { return p.from.index < i; });
        if (it != pairs_.end() && it->from.index == index && it->from.generation == generation) {
            index = it->to.index;
            generation = it->to.generation;
        }
    }

private:
    struct Pair {
        RefId from, to;
    };
    std::vector<Pair> pairs_;
};

class ObjectTable {
public:
    ObjectTable();

    // The table of the current world (null when no App exists).
    static ObjectTable* Current() { return current_; }
    static void SetCurrent(ObjectTable* t) { current_ = t; }
    static const RefRemap* ActiveRemap() { return remap_; }
    static void SetActiveRemap(const RefRemap* r) { remap_ = r; }

    Object* Lookup(std::uint32_t index, std::uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }

    // Reserves a slot whose handle is valid before the object exists (Lookup gives null).
    RefId Reserve();
    // Puts obj into a reserved slot and gives it that identity.
    void Bind(RefId id, Object* obj);
    // Frees the slot: every handle to it reads as none from now on.
    void Release(Object* obj);

    // Slots in index order; unused ones hold null.
    std::size_t SlotCount() const { return slots_.size(); }
    Object* SlotObject(std::size_t i) const { return slots_[i].object; }
    std::size_t LiveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    static inline ObjectTable* current_ = nullptr;
    static inline const RefRemap* remap_ = nullptr;
};

}  // namespace Engine
