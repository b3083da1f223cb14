#pragma once
// IDamageable: whatever a projectile or an attack can hurt, without knowing whether it is the
// player or an enemy. Implemented by Actor.

#include "level/DamageInfo.h"

namespace Trevane {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual float HP() const = 0;       // current health
    virtual float HPRatio() const = 0;  // current over maximum health, unclamped
    virtual bool Dead() const = 0;
    // Applies one hit.
    virtual void Damage(const DamageInfo& damageInfo) = 0;
    // Dies if health allows; true only for the call that actually kills.
    virtual bool Death() = 0;
};

}  // namespace Trevane
