#pragma once
// PhaseList: the dense list of components that take part in one per-frame phase
// (FixedUpdate, Update, LateUpdate or OnGUI). Removal leaves a hole that is closed
// before the next pass (once per frame at most), so a component that disables another during the phase never shifts
// the loop; components added during the phase wait for the next one. Order is the
// order in which components joined. The pass prefetches a few entries ahead, since
// components that joined at different times may sit far apart in memory.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

class PhaseList {
public:
    explicit PhaseList(int phase) : phase_(phase) {}

    void Add(Component* c);
    void Remove(Component* c);
    // Calls fn for every entry present when the call began; holes are skipped.
    template <class F>
    void ForEach(F&& fn) {
        if (iterating_ == 0 && holes_ > 0) Compact();
        ++iterating_;
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kPrefetchAhead < n) Prefetch(items_[i + kPrefetchAhead]);
            if (Component* c = items_[i]) fn(*c);
        }
        --iterating_;
    }
    std::size_t Size() const { return items_.size() - holes_; }

private:
    static constexpr std::size_t kPrefetchAhead = 8;
    static void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(p);
#else
        (void)p;
#endif
    }
    void Compact();
    int phase_;
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
    int iterating_ = 0;
};

}  // namespace Engine
