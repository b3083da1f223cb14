// World: destruction (immediate, end of frame, delayed) and the graveyard.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

// Only queues: obj keeps working until RunEndOfFrameDestruction reaches it. destroyQueued_ makes
// repeated calls add a single entry.
void World::DestroyDeferred(Object& obj) {
    if (!obj.IsAlive() || obj.IsBeingDestroyed() || obj.destroyQueued_) return;
    obj.destroyQueued_ = true;
    pendingDestroy_.emplace_back(&obj);
}

void World::DestroyDelayed(Object& obj, float seconds) {
    // Written as a negated test so that NaN, like zero and negative delays, takes the end-of-frame
    // path.
    if (!(seconds > 0.0f)) {
        DestroyDeferred(obj);
        return;
    }
    // An object may collect several delayed entries; the earliest due one takes effect and the
    // rest find their target gone.
    if (!obj.IsAlive() || obj.IsBeingDestroyed()) return;
    delayedDestroy_.push_back(Delayed{Ref<Object>(&obj), time.gameTime + seconds});
}

void World::DestroyImmediate(Object& obj) {
    if (!obj.IsAlive() || obj.IsBeingDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(&obj)) {
        // The order of the casts matters: a Transform is also a Component, so it has to be refused
        // before the Component branch could remove it from its object.
        DestroyTree(*go);
    } else if (auto* t = dynamic_cast<Transform*>(&obj)) {
        Log::Error("Destroy: a Transform cannot be removed; destroy \"" + t->GetGameObject().Name() + "\" instead");
    } else if (auto* c = dynamic_cast<Component*>(&obj)) {
        DestroyComponent(*c);
    }
}

void World::DestroyComponent(Component& c) {
    // Set before any callback, so that a Destroy of c from its own OnDisable or OnDestroy is
    // turned away.
    c.destroying_ = true;
    StopRoutinesOf(c);
    if (c.enabledNotified_) {
        // Cleared before the call, so OnDisable is not sent twice for one enable.
        c.enabledNotified_ = false;
        Unlist(c);
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    GameObject& go = *c.gameObject_;
    // Looked up after the callbacks, since those may add or remove components and invalidate an
    // earlier iterator.
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    objects_.Release(&c);
    if (it != go.components_.end()) {
        if (c.hookMask_ & kHookContacts) {
            --go.contactListeners_;
            ++objectFlagsVersion;
        }
        // The pointer is moved out before the erase; erasing a filled entry would delete c while
        // its code may still be on the call stack.
        graveyard_.push_back(std::move(*it));
        go.components_.erase(it);
    }
}

// Works in whole-tree passes: mark, disable, OnDestroy, late children, then unlink and release.
// Every OnDisable therefore runs before the first OnDestroy, and callbacks can still reach the
// other objects of the tree.
void World::DestroyTree(GameObject& root) {
    TreeLease lease(*this);
    std::vector<Ref<GameObject>>& tree = lease.tree;
    CollectSubtree(root, tree);
    // Mark everything first so no callback below can re-enable a part of the tree.
    for (auto& r : tree)
        if (GameObject* g = r.Get()) {
            g->destroying_ = true;
            for (auto& c : g->components_) c->destroying_ = true;
        }
    for (auto& r : tree) {
        GameObject* g = r.Get();
        if (!g) continue;
        // The size is read again on each turn because a callback may change the component list.
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            StopRoutinesOf(*c);
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                Unlist(*c);
                c->OnDisable();
            }
        }
    }
    for (auto& r : tree) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Objects that callbacks attached under the dying tree go with it.
    for (auto& r : tree)
        if (GameObject* g = r.Get())
            for (std::size_t i = 0; i < g->transform_->children_.size(); ++i) {
                GameObject& child = g->transform_->children_[i]->GetGameObject();
                // The nested call leaves this children_ list alone, because it unlinks a child
                // only from a parent that is not being destroyed; the index loop stays valid.
                if (!child.destroying_) DestroyTree(child);
            }
    for (auto& r : tree) {
        GameObject* g = r.Get();
        if (!g) continue;
        Transform* t = g->transform_;
        // Only a link to a surviving parent is cut. Links inside the tree stay, as both ends are
        // buried together.
        if (t->parent_ && !t->parent_->GetGameObject().destroying_) {
            auto& siblings = t->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
            t->parent_->Touch();
            t->parent_ = nullptr;
            t->Touch();  // its chain changed; versions never go back
        }
        for (auto& c : g->components_) {
            // Stopped a second time, since OnDisable or OnDestroy may have started new routines.
            StopRoutinesOf(*c);
            objects_.Release(c.get());
        }
        // Read before the release because owned_ is indexed by slot. The components need no burial
        // of their own: their GameObject owns them and takes them along.
        std::size_t slot = g->SlotIndex();
        objects_.Release(g);
        if (slot < owned_.size() && owned_[slot].get() == g) graveyard_.push_back(std::move(owned_[slot]));
    }
}

void World::DestroySceneObjects(bool includeKept) {
    // Roots are gathered first because destruction runs callbacks that may create objects and
    // resize owned_. A root that an earlier callback destroyed reads as null below.
    std::vector<Ref<GameObject>> roots;
    for (auto& p : owned_) {
        GameObject* g = p.get();
        if (!g || g->transform_->parent_ || g->IsBeingDestroyed()) continue;
        bool kept = g->template_ || g->sceneHandle_ == SceneManager::kDontDestroyOnLoadHandle;
        if (includeKept || !kept) roots.emplace_back(g);
    }
    for (auto& r : roots)
        if (GameObject* g = r.Get()) DestroyTree(*g);
}

void World::RunEndOfFrameDestruction() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < delayedDestroy_.size(); ++i) {
        Delayed d = delayedDestroy_[i];
        if (!d.target) continue;
        // The small tolerance absorbs rounding in the time sum: with due at 2.0, a gameTime of
        // 1.9999995 already counts, while 1.99 waits. Entries not yet due are packed to the front,
        // and those with a dead target are dropped.
        if (time.gameTime + 1e-6 >= d.due)
            DestroyDeferred(*d.target.Get());
        else
            delayedDestroy_[w++] = d;
    }
    delayedDestroy_.resize(w);
    // Index loop: destructions triggered by OnDestroy join the same pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // Copied, since callbacks may append to pendingDestroy_ and move its storage. A positive
        // delay requested here waits for a later call, as the delayed list has already been
        // scanned.
        Ref<Object> r = pendingDestroy_[i];
        if (Object* o = r.Get()) DestroyImmediate(*o);
    }
    pendingDestroy_.clear();
}

void World::FlushGraveyard() {
    if (flushingGraveyard_) return;  // the outer pass below takes what destructors bury
    flushingGraveyard_ = true;
    // Two lists taking turns keep their capacity, so burying costs no allocation.
    while (!graveyard_.empty()) {
        // Swapping first means destructors push into graveyard_, not into the list being cleared.
        // If three corpses bury one more, the loop runs twice.
        corpses_.swap(graveyard_);
        corpses_.clear();  // destructors may bury more
    }
    flushingGraveyard_ = false;
}

}  // namespace Engine
