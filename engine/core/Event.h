#pragma once
// Event<Args...>: a multicast callback list raised synchronously in subscription order.
// Raising is safe against changes from inside a handler: a handler added during a raise
// is first called on the next raise, one removed during a raise is not called if its
// turn has not come yet. A handler added with an owner is skipped (and dropped) once
// the owner is destroyed. Copying an Event gives an empty one: subscriptions belong to
// the instance that was subscribed to, not to copies made by instantiation.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    SubscriptionId Add(Handler fn) { return AddEntry(Ref<Object>(), false, std::move(fn)); }
    SubscriptionId Add(Ref<Object> owner, Handler fn) { return AddEntry(owner, true, std::move(fn)); }
    void Remove(SubscriptionId id) {
        for (Entry& e : entries_)
            if (e.id == id) Kill(e);
        for (Entry& e : pending_)
            if (e.id == id) Kill(e);
        if (depth_ == 0) Settle();
    }
    void Clear() {
        for (Entry& e : entries_) Kill(e);
        for (Entry& e : pending_) Kill(e);
        if (depth_ == 0) Settle();
    }
    // Live handlers, including ones added during a raise in progress.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += Live(e) ? 1 : 0;
        for (const Entry& e : pending_) n += Live(e) ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) const {
        ++depth_;
        // Index loop: entries_ does not grow during a raise (new handlers wait in pending_).
        for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
            Entry& e = entries_[i];
            if (!e.alive) continue;
            if (e.owned && !e.owner) {
                Kill(e);
                continue;
            }
            e.fn(args...);
        }
        if (--depth_ == 0) Settle();
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        SubscriptionId id = 0;
        Ref<Object> owner;
        bool owned = false;
        bool alive = true;
        Handler fn;
    };

    SubscriptionId AddEntry(Ref<Object> owner, bool owned, Handler fn) {
        SubscriptionId id = ++lastId_;
        Entry e{id, owner, owned, true, std::move(fn)};
        if (depth_ > 0)
            pending_.push_back(std::move(e));
        else
            entries_.push_back(std::move(e));
        return id;
    }
    static bool Live(const Entry& e) { return e.alive && (!e.owned || e.owner); }
    void Kill(Entry& e) const {
        if (!e.alive) return;
        e.alive = false;
        dirty_ = true;
        // The handler's storage must stay put while it may be running; freed in Settle.
    }
    void Settle() const {
        if (dirty_) {
            std::size_t w = 0;
            for (std::size_t r = 0; r < entries_.size(); ++r)
                if (entries_[r].alive) {
                    if (w != r) entries_[w] = std::move(entries_[r]);
                    ++w;
                }
            entries_.resize(w);
            dirty_ = false;
        }
        for (Entry& e : pending_)
            if (e.alive) entries_.push_back(std::move(e));
        pending_.clear();
    }

    mutable std::vector<Entry> entries_;
    mutable std::vector<Entry> pending_;
    mutable int depth_ = 0;
    mutable bool dirty_ = false;
    SubscriptionId lastId_ = 0;
};

}  // namespace Engine
