#pragma once
// Projectile: one shot in flight. Fired by a Weapon as a copy of one of its templates, it flies
// straight along its forward axis at constant speed. Every physics step it sweeps the stretch
// it is about to cover (one line cast against "Default" and "Entity") and stops on the first
// thing in the way, so fast shots never tunnel through thin walls. On its first contact it
// spawns its hit effect facing away from the surface, hurts what it touched if that is
// damageable, and goes; untouched, it goes after liveTime seconds of game time.
//
// Ownership: the copy belongs to the scene; rigid is a body on its own object.

#include <cstdint>
#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/PooledString.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "flow/BoosterTypes.h"

namespace Trevane {

class Projectile : public Engine::ComponentT<Projectile> {
public:
    using BoosterTypes = Olvesk::GameKit::BoosterTypes;

    // Template-configured.
    Engine::Ref<Engine::Rigidbody> rigid;    // kinematic in practice; moved explicitly
    BoosterTypes type = BoosterTypes::None;  // damage type of its hits
    float speed = 30.0f;                     // units per second
    float liveTime = 5.0f;                   // seconds of game time
    Engine::PooledString hitEffect;          // effect name spawned at the contact point
    // Set by the firing weapon.
    float damage = 0.0f;

    // Stores the damage of this copy.
    void Set(float value) { damage = value; }

    BoosterTypes Type() const { return type; }
    float Speed() const { return speed; }
    float LiveTime() const { return liveTime; }
    // True once the first contact has been handled; later contacts of the same frame (the
    // object is destroyed only at its end) are ignored, so one shot never hurts twice.
    bool Spent() const { return spent; }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    std::uint32_t mask = 0;  // "Default" | "Entity", worked out once on Awake
    bool spent = false;
};

}  // namespace Trevane
