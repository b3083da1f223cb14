#pragma once
// Component: the base of everything attached to a GameObject. Owned by its GameObject
// (which the world owns); created with GameObject::AddComponent, never with new/delete.
// Lifecycle hooks are virtual and empty; the world calls them in the documented order:
// Awake (once, when its object is first active), OnEnable / OnDisable (enabled and
// active changes), Start (once, at the start of the first frame after it became
// enabled), FixedUpdate / Update / LateUpdate / OnGUI (only after Start), OnDestroy
// (at destruction, only if Awake ran). Components are deep-copied on instantiation
// through Clone(); derive through ComponentT to get it.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;

// Which per-frame hooks a component type overrides, so the world lists it only where
// it has work. ComponentT works this out at compile time.
enum HookBits : std::uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
    kHookAll = 0xFu,
    // Not a frame hook: the type overrides a contact or trigger message, so physics keeps
    // reporting pairs that could not matter otherwise.
    kHookContacts = 1u << 4,
};

// One per concrete component type (ComponentT<Derived, Base>), linked to Base's when Base
// is one too: GetComponent<T> walks these links instead of asking dynamic_cast.
struct ComponentType {
    const ComponentType* base = nullptr;
};

// An abstract component base between Behaviour and its ComponentT types gets a record of
// its own with this line in a public section, so GetComponent<Base> needs no cast either.
#define TREVANE_COMPONENT_BASE(Type)                        \
    using ComponentTypeOf = Type;                           \
    static const ::Engine::ComponentType* StaticType() {    \
        static const ::Engine::ComponentType type{nullptr}; \
        return &type;                                       \
    }

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Enabled flag: plain components are always enabled; Behaviour has a switch.
    virtual bool EnabledFlag() const { return true; }
    // Enabled and its object active in the hierarchy (a Behaviour's IsActiveAndEnabled).
    bool IsLive() const { return enabledNotified_; }
    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual std::uint32_t HookMask() const { return kHookAll | kHookContacts; }
    // The component's type record (ComponentT supplies it); null for other types.
    virtual const ComponentType* TypeRecord() const { return nullptr; }
    // True when this component is a T (or derives from it), for types with a record.
    bool IsType(const ComponentType* t) const {
        for (const ComponentType* p = type_; p; p = p->base)
            if (p == t) return true;
        return false;
    }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts and triggers (raised by physics on every component of the object).
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // An animation event calls a named operation; components dispatch on the name.
    virtual void OnAnimationEvent(std::string_view /*name*/) {}

protected:
    Component() = default;
    // A copy is detached: no object, no lifecycle state; the world attaches it.
    Component(const Component& other) : Object(other) {}

private:
    friend class World;
    friend class GameObject;
    friend class Behaviour;
    friend class PhaseList;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable did not yet
    bool startQueued_ = false;
    bool behaviour_ = false;  // set by Behaviour, so teardown needs no dynamic_cast
    std::uint8_t hookMask_ = 0;
    const ComponentType* type_ = nullptr;  // TypeRecord(), cached when attached
    std::int32_t listSlot_[4] = {-1, -1, -1, -1};
};

}  // namespace Engine

// The template shortcuts above are defined in GameObject.h, which needs Component.
#include "engine/core/GameObject.h"
