/*
 * Hands out slots in two steps, so a handle can exist before its object does: Reserve picks an
 * index and a fresh generation, Bind attaches the object, and Release empties the slot and queues
 * its index for reuse.
 */
#include "engine/core/ObjectTable.h"

namespace Engine {

namespace {
// Shared by every table so generations are unique for the whole run.
std::uint32_t NextGeneration() {
    static std::uint32_t counter = 0;
    ++counter;
    if (counter == 0) ++counter;  // 0 means "none"
    return counter;
}
}  // namespace

ObjectTable::ObjectTable() {
    slots_.reserve(1024);
    slots_.push_back(Slot{});  // index 0 is "none"
}

RefId ObjectTable::Reserve() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& s = slots_[index];
    s.object = nullptr;
    s.generation = NextGeneration();
    return RefId{index, s.generation};
}

void ObjectTable::Bind(RefId id, Object* obj) {
    Slot& s = slots_[id.index];
    s.object = obj;
    obj->slot_ = id.index;
    obj->generation_ = id.generation;
    ++live_;
}

void ObjectTable::Release(Object* obj) {
    // Slot 0 marks an untracked object. Together with the s.object check below, this makes a
    // second Release a no-op, so live_ drops once per bound object.
    if (obj->slot_ == 0 || obj->slot_ >= slots_.size()) return;
    Slot& s = slots_[obj->slot_];
    if (s.object != obj) return;
    s.object = nullptr;
    s.generation = 0;
    free_.push_back(obj->slot_);
    obj->destroyed_ = true;
    --live_;
}

}  // namespace Engine
