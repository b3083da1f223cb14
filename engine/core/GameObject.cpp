/*
 * Everything here works against the current world: creation, activation, attaching and copying are
 * handed to `World`, while searches scan the slots of the current `ObjectTable`. With no world,
 * calls that must return an object give null, and searches find nothing because the slot count is
 * zero. Messages from physics and animation go through `ForEachComponentSafe`, which walks a
 * snapshot of handles taken before the first handler runs. The `detail` functions at the end let
 * the header's templates reach the table and the transform tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/SpareLists.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in order, as they always did; the emptied list waits for the next copy.
    for (auto& c : components_) c.reset();
    SpareLists<std::unique_ptr<Component>>::Give(components_);
}

void detail::PrepareComponentList(std::vector<std::unique_ptr<Component>>& list, std::size_t n) {
    SpareLists<std::unique_ptr<Component>>::Prepare(list, n);
}

GameObject* GameObject::Create(std::string name) { return Create(std::move(name), nullptr); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* w = World::Current();
    if (!w) {
        Log::Error("GameObject::Create: no App is running");
        return nullptr;
    }
    return w->CreateGameObject(std::move(name), parent, false);
}

// With duplicate names the lowest slot wins. Objects inside templates are skipped, since
// `activeInHierarchy_` is false for them.
GameObject* GameObject::Find(std::string_view name) {
    for (std::size_t i = 0, n = detail::WorldSlotCount(); i < n; ++i) {
        GameObject* g = detail::WorldGameObjectAt(i);
        if (g && g->activeInHierarchy_ && g->Name() == name) return g;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (std::size_t i = 0, n = detail::WorldSlotCount(); i < n; ++i) {
        GameObject* g = detail::WorldGameObjectAt(i);
        if (g && g->activeInHierarchy_ && g->tag_ == tag) return g;
    }
    return nullptr;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    // Results replace whatever the caller's vector held, so one buffer can be reused between
    // calls.
    out.clear();
    for (std::size_t i = 0, n = detail::WorldSlotCount(); i < n; ++i) {
        GameObject* g = detail::WorldGameObjectAt(i);
        if (g && g->activeInHierarchy_ && g->tag_ == tag) out.push_back(g);
    }
}

// Without a world only the object's own flag changes; `activeInHierarchy_` is left as it was.
void GameObject::SetActive(bool active) {
    if (World* w = World::Current())
        w->SetActive(*this, active);
    else
        activeSelf_ = active;
}

// On failure the component dies with `c`, which is why `AddComponent` checks this result before
// handing out its raw pointer.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    World* w = World::Current();
    if (!w) {
        Log::Error("AddComponent: no App is running");
        return nullptr;
    }
    return w->AttachComponent(*this, std::move(c));
}

void GameObject::SetLayer(int layer) {
    // Setting the same layer again must not bump `objectFlagsVersion`, which signals a real
    // change.
    if (layer_ == layer) return;
    layer_ = layer;
    if (World* w = World::Current()) ++w->objectFlagsVersion;
}

// Only the active scene comes back as its full record. Handle 0 gives a default `Scene`, and any
// other scene gives just its handle, with -1 and an empty name.
Engine::Scene GameObject::Scene() const {
    if (sceneHandle_ == 0) return {};
    if (sceneHandle_ == SceneManager::kDontDestroyOnLoadHandle)
        return Engine::Scene{SceneManager::kDontDestroyOnLoadHandle, -1, "DontDestroyOnLoad"};
    if (World* w = World::Current(); w && w->scenes.active.handle == sceneHandle_) return w->scenes.active;
    return Engine::Scene{sceneHandle_, -1, ""};
}

// Reads `activeSelf_` on the way up to the root instead of the cached `activeInHierarchy_`, which
// is false throughout a template. An active child under an inactive parent gives false.
bool GameObject::ActiveInTree() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (!t->GetGameObject().activeSelf_) return false;
    return true;
}

void GameObject::SendCollisionEnter(const Collision& collision) {
    // `Awoken()` is tested just before each call, so it reflects what earlier handlers did.
    // Components added by a handler are not in the snapshot and miss this message.
    ForEachComponentSafe([&](Component& c) {
        if (c.Awoken()) c.OnCollisionEnter(collision);
    });
}
void GameObject::SendTriggerEnter(Collider& other) {
    ForEachComponentSafe([&](Component& c) {
        if (c.Awoken()) c.OnTriggerEnter(other);
    });
}
void GameObject::SendTriggerStay(Collider& other) {
    ForEachComponentSafe([&](Component& c) {
        if (c.Awoken()) c.OnTriggerStay(other);
    });
}
void GameObject::SendTriggerExit(Collider& other) {
    ForEachComponentSafe([&](Component& c) {
        if (c.Awoken()) c.OnTriggerExit(other);
    });
}
void GameObject::SendAnimationEvent(std::string_view name) {
    ForEachComponentSafe([&](Component& c) {
        // Animation events are gated by `IsLive()`, unlike the contact and trigger messages, which
        // need only `Awoken()`.
        if (c.IsLive()) c.OnAnimationEvent(name);
    });
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    World* w = World::Current();
    if (!w) return nullptr;
    return w->Instantiate(original, &position, &rotation, parent);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    World* w = World::Current();
    if (!w) return nullptr;
    // Null pose pointers tell the world to keep the original's local position and rotation.
    return w->Instantiate(original, nullptr, nullptr, parent);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (World* w = World::Current(); w && obj) w->DontDestroyOnLoad(*obj);
}

namespace detail {

// The component overloads of `Instantiate` use this position to find the counterpart in the copy:
// index 2 here is read as `ComponentAt(2)` there, so copying has to preserve component order.
int ComponentIndex(const Component& c) {
    const GameObject& g = c.GetGameObject();
    for (std::size_t i = 0; i < g.ComponentCount(); ++i)
        if (g.ComponentAt(i) == &c) return static_cast<int>(i);
    return -1;
}

std::size_t WorldSlotCount() {
    ObjectTable* t = ObjectTable::Current();
    return t ? t->SlotCount() : 0;
}

GameObject* WorldGameObjectAt(std::size_t slot) {
    ObjectTable* t = ObjectTable::Current();
    if (!t) return nullptr;
    Object* o = t->SlotObject(slot);
    // Slots hold components as well as GameObjects, so the cast filters them; null means an empty
    // slot or another kind of object.
    return o ? dynamic_cast<GameObject*>(o) : nullptr;
}

std::size_t ChildCount(const GameObject& obj) { return obj.GetTransform().ChildCount(); }

// `i` must be below `ChildCount(obj)`, because the child is dereferenced without a check.
GameObject& ChildAt(const GameObject& obj, std::size_t i) { return obj.GetTransform().GetChild(i)->GetGameObject(); }

GameObject* ParentOf(const GameObject& obj) {
    Transform* p = obj.GetTransform().Parent();
    return p ? &p->GetGameObject() : nullptr;
}

}  // namespace detail
}  // namespace Engine
