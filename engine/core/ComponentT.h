#pragma once
// ComponentT<Derived, Base>: the CRTP layer every concrete component derives through.
// It supplies Clone() with Derived's copy constructor (so instantiation deep-copies
// fields, and Ref members re-point into the copy) and works out which per-frame hooks
// Derived overrides, so the world lists it only where it has work. Objects of exactly
// type Derived come from Derived's slab pool, so a type's components lie together in
// creation order.
//   class Spinner : public Engine::ComponentT<Spinner> { void Update() override; };

#include <memory>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SlabPool.h"

namespace Engine {

template <class Derived, class Base = Behaviour>
class ComponentT : public Base {
public:
    TREVANE_SLAB_ALLOCATED(Derived)

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    // The type this layer was instantiated for (hides a base's).
    using ComponentTypeOf = Derived;
    static const ComponentType* StaticType() {
        static const ComponentType type{BaseType()};
        return &type;
    }
    const ComponentType* TypeRecord() const override { return StaticType(); }

    std::uint32_t HookMask() const override {
        std::uint32_t mask = 0;
        if constexpr (!NotOverridden<0>()) mask |= kHookFixedUpdate;
        if constexpr (!NotOverridden<1>()) mask |= kHookUpdate;
        if constexpr (!NotOverridden<2>()) mask |= kHookLateUpdate;
        if constexpr (!NotOverridden<3>()) mask |= kHookOnGUI;
        if constexpr (ListensForContacts()) mask |= kHookContacts;
        return mask;
    }

protected:
    using Base::Base;
    ComponentT() = default;
    ComponentT(const ComponentT&) = default;

private:
    static const ComponentType* BaseType() {
        if constexpr (requires { typename Base::ComponentTypeOf; }) {
            if constexpr (std::is_same_v<typename Base::ComponentTypeOf, Base>) return Base::StaticType();
        }
        return nullptr;
    }
    using Hook = void (Component::*)();
    // An override the layer cannot see (protected) counts as one.
    static constexpr bool ListensForContacts() {
        using CollisionHook = void (Component::*)(const Collision&);
        using TriggerHook = void (Component::*)(Collider&);
        bool same = true;
        if constexpr (requires { &Derived::OnCollisionEnter; })
            same = same && std::is_same_v<decltype(&Derived::OnCollisionEnter), CollisionHook>;
        else
            same = false;
        if constexpr (requires { &Derived::OnTriggerEnter; })
            same = same && std::is_same_v<decltype(&Derived::OnTriggerEnter), TriggerHook>;
        else
            same = false;
        if constexpr (requires { &Derived::OnTriggerStay; })
            same = same && std::is_same_v<decltype(&Derived::OnTriggerStay), TriggerHook>;
        else
            same = false;
        if constexpr (requires { &Derived::OnTriggerExit; })
            same = same && std::is_same_v<decltype(&Derived::OnTriggerExit), TriggerHook>;
        else
            same = false;
        return !same;
    }
    template <int I>
    static constexpr bool NotOverridden() {
        if constexpr (I == 0) {
            if constexpr (requires { &Derived::FixedUpdate; })
                return std::is_same_v<decltype(&Derived::FixedUpdate), Hook>;
            else
                return false;
        } else if constexpr (I == 1) {
            if constexpr (requires { &Derived::Update; })
                return std::is_same_v<decltype(&Derived::Update), Hook>;
            else
                return false;
        } else if constexpr (I == 2) {
            if constexpr (requires { &Derived::LateUpdate; })
                return std::is_same_v<decltype(&Derived::LateUpdate), Hook>;
            else
                return false;
        } else {
            if constexpr (requires { &Derived::OnGUI; })
                return std::is_same_v<decltype(&Derived::OnGUI), Hook>;
            else
                return false;
        }
    }
};

}  // namespace Engine
