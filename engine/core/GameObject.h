#pragma once
// GameObject: a named node of the scene graph with a tag, a layer, an active flag, one
// Transform and an ordered list of components it owns. The world owns GameObjects;
// create them with GameObject::Create (live, in the active scene) or Templates::Create
// (a template: never active, components not awoken). Children live as long as their
// parent: destroying a parent destroys them.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SlabPool.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform;

class GameObject final : public Object {
public:
    // A new live object in the active scene (or under parent, sharing its scene).
    static GameObject* Create(std::string name = "GameObject");
    static GameObject* Create(std::string name, Transform* parent);
    // First live object with this name (active ones only), or null.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

    ~GameObject() override;
    TREVANE_SLAB_ALLOCATED(GameObject)

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // Active here and in every ancestor, and not part of a template.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }

    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Searches this object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    std::size_t ComponentCount() const { return components_.size(); }
    // Some component here overrides a contact or trigger message.
    bool HasContactListeners() const { return contactListeners_ > 0; }
    Component* ComponentAt(std::size_t i) const { return components_[i].get(); }

    Engine::Scene Scene() const;
    bool IsTemplate() const { return template_; }
    // Active flags of this object and its ancestors, ignoring template-ness (what
    // "active" means inside a template tree).
    bool ActiveInTree() const;

    // Notifications for physics and animation: sent to every component of this object
    // (enabled or not, as contact messages usually are), safe if one destroys another.
    void SendCollisionEnter(const Collision& collision);
    void SendTriggerEnter(Collider& other);
    void SendTriggerStay(Collider& other);
    void SendTriggerExit(Collider& other);
    void SendAnimationEvent(std::string_view name);

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> c);
    template <class F>
    void ForEachComponentSafe(F&& f);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool pendingBuild_ = false;  // created by a scene builder that has not returned yet
    int sceneHandle_ = 0;
    int contactListeners_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deep-copies original (a template or a live object) with its children and components;
// Refs inside the copied tree are re-pointed to the copies. The copy's root is placed at
// position/rotation (world) under parent, then its components are awoken and enabled.
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Keeps original's local position/rotation, under parent (or at the root).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& component, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr);

// Moves a root object (with its children) out of the scenes so scene loads keep it.
void DontDestroyOnLoad(GameObject* obj);

// Every live, active component of type T (enabled or not), in slot order.
template <class T>
T* FindObjectOfType();
template <class T>
void FindObjectsOfType(std::vector<T*>& out);

namespace detail {
// Empties list and gives it room for n components, reusing the list of a destroyed object
// when one is spare (spawning in steady state then allocates no list).
void PrepareComponentList(std::vector<std::unique_ptr<Component>>& list, std::size_t n);

// T has a type record of its own (it derives from ComponentT<T, ...>).
template <class T>
constexpr bool HasComponentType() {
    if constexpr (requires { typename T::ComponentTypeOf; })
        return std::is_same_v<typename T::ComponentTypeOf, T>;
    else
        return false;
}
// c as a T, or null.
template <class T>
T* As(Component* c) {
    if constexpr (HasComponentType<T>())
        return c->IsType(T::StaticType()) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
// Index of c within its object, or -1.
int ComponentIndex(const Component& c);
// Iterates every live GameObject of the current world (slot order).
std::size_t WorldSlotCount();
GameObject* WorldGameObjectAt(std::size_t slot);
// Children of obj in order.
std::size_t ChildCount(const GameObject& obj);
GameObject& ChildAt(const GameObject& obj, std::size_t i);
GameObject* ParentOf(const GameObject& obj);
}  // namespace detail

// ---- templates ----

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    return AttachComponent(std::move(c)) ? raw : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = detail::As<T>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : components_)
        if (auto* t = detail::As<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInTree()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (std::size_t i = 0, n = detail::ChildCount(*this); i < n; ++i)
        if (T* t = detail::ChildAt(*this, i).GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (!includeInactive && !g->ActiveInTree()) continue;
        for (const auto& c : g->components_)
            if (auto* t = detail::As<T>(c.get())) out.push_back(t);
        for (std::size_t i = detail::ChildCount(*g); i-- > 0;) stack.push_back(&detail::ChildAt(*g, i));
    }
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = detail::ParentOf(*g))
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class F>
void GameObject::ForEachComponentSafe(F&& f) {
    // Handles, not pointers: f may destroy or add components. Most objects have a few
    // components, so their snapshot lives on the stack.
    constexpr std::size_t kInline = 8;
    const std::size_t n = components_.size();
    if (n <= kInline) {
        Ref<Component> snapshot[kInline];
        for (std::size_t i = 0; i < n; ++i) snapshot[i] = Ref<Component>(components_[i].get());
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = snapshot[i].Get()) f(*c);
        return;
    }
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(n);
    for (auto& c : components_) snapshot.emplace_back(c.get());
    for (auto& r : snapshot)
        if (Component* c = r.Get()) f(*c);
}

template <class T>
T* Instantiate(const T& component, Vector3 position, Quaternion rotation, Transform* parent) {
    int index = detail::ComponentIndex(component);
    GameObject* copy = Instantiate(component.GetGameObject(), position, rotation, parent);
    if (!copy || index < 0 || static_cast<std::size_t>(index) >= copy->ComponentCount()) return nullptr;
    return dynamic_cast<T*>(copy->ComponentAt(static_cast<std::size_t>(index)));
}

template <class T>
T* Instantiate(const T& component, Transform* parent) {
    int index = detail::ComponentIndex(component);
    GameObject* copy = Instantiate(component.GetGameObject(), parent);
    if (!copy || index < 0 || static_cast<std::size_t>(index) >= copy->ComponentCount()) return nullptr;
    return dynamic_cast<T*>(copy->ComponentAt(static_cast<std::size_t>(index)));
}

template <class T>
T* FindObjectOfType() {
    for (std::size_t i = 0, n = detail::WorldSlotCount(); i < n; ++i) {
        GameObject* g = detail::WorldGameObjectAt(i);
        if (!g || !g->ActiveInHierarchy()) continue;
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void FindObjectsOfType(std::vector<T*>& out) {
    out.clear();
    std::vector<T*> local;
    for (std::size_t i = 0, n = detail::WorldSlotCount(); i < n; ++i) {
        GameObject* g = detail::WorldGameObjectAt(i);
        if (!g || !g->ActiveInHierarchy()) continue;
        g->GetComponents<T>(local);
        out.insert(out.end(), local.begin(), local.end());
    }
}

// Component shortcuts (declared in Component.h).
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    gameObject_->GetComponents<T>(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace Engine
