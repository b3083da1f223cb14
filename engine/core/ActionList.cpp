#include "engine/core/ActionList.h"

namespace Engine {

void ActionList::Add(Object* target, std::function<void(Object&)> call) {
    entries_.push_back(Entry{Ref<Object>(target), std::move(call), {}});
}

void ActionList::Add(std::function<void()> call) { entries_.push_back(Entry{Ref<Object>(), {}, std::move(call)}); }

void ActionList::Invoke() const {
    // A handler may add entries (reallocating the list), so each call runs on a copy
    // of its entry. Action lists are short and raised on clicks, not every frame.
    ++depth_;
    for (std::size_t i = 0, n = entries_.size(); i < n && i < entries_.size(); ++i) {
        Entry e = entries_[i];
        if (e.target.WasSet()) {
            if (Object* o = e.target.Get())
                if (e.call) e.call(*o);
        } else if (e.plain) {
            e.plain();
        }
    }
    --depth_;
}

}  // namespace Engine
