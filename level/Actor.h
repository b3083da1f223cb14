#pragma once
// Actor: base of everything in a level with health that can be killed (Player, Enemy).
//
// Keeps the health and turns health at or below zero into exactly one death. Subclasses add
// the reactions by overriding Init, Damage and Death, each calling the base first; a Death
// override acts only when the base returned true. Health is not clamped: overkill drives it
// (and HPRatio) below zero.
//
// Init runs when the object is created (Awake). A subclass that overrides Awake must call
// Actor::Awake.

#include "engine/core/ComponentT.h"
#include "level/IDamageable.h"

namespace Trevane {

class Actor : public Engine::ComponentT<Actor>, public IDamageable {
public:
    float maxHP = 100.0f;  // designer-set per object

    float HP() const final { return hp; }
    float HPRatio() const final { return hp / maxHP; }
    bool Dead() const final { return dead; }

    void Damage(const DamageInfo& damageInfo) override;
    bool Death() override;

protected:
    void Awake() override;
    virtual void Init();
    // Stores the value; at or below zero the actor dies.
    void SetHP(float value);
    // Full health and alive again, for an actor kept while its level is rebuilt in place.
    void Revive() {
        hp = maxHP;
        dead = false;
    }

    float hp = 100.0f;

private:
    bool dead = false;
};

}  // namespace Trevane
