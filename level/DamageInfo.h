#pragma once
// DamageInfo: one hit, made by the attacker and read by the victim during the Damage call
// (nobody keeps it afterwards). Immutable once made.

#include "engine/math/Vector3.h"
#include "flow/BoosterTypes.h"

namespace Trevane {

class DamageInfo {
public:
    using BoosterTypes = Olvesk::GameKit::BoosterTypes;

    // damageType is the projectile's booster, or None for attacks and damage over time;
    // hitPosition is the contact point, or the attacker's or victim's position otherwise.
    DamageInfo(float damage, BoosterTypes damageType, Engine::Vector3 hitPosition)
        : damage_(damage), damageType_(damageType), hitPosition_(hitPosition) {}

    float Damage() const { return damage_; }
    BoosterTypes DamageType() const { return damageType_; }
    Engine::Vector3 HitPosition() const { return hitPosition_; }

private:
    float damage_;
    BoosterTypes damageType_;
    Engine::Vector3 hitPosition_;
};

}  // namespace Trevane
