/*
 * Health starts at maxHP; Damage and SetHP both pass zero or less on to the virtual Death, whose
 * dead flag lets it succeed once until Revive clears it.
 */
#include "level/Actor.h"

namespace Trevane {

void Actor::Awake() { Init(); }

void Actor::Init() { hp = maxHP; }

void Actor::Damage(const DamageInfo& damageInfo) {
    hp -= damageInfo.Damage();
    if (hp <= 0.0f) Death();
}

bool Actor::Death() {
    if (dead || hp > 0.0f) return false;
    dead = true;
    return true;
}

void Actor::SetHP(float value) {
    hp = value;
    if (hp <= 0.0f) Death();
}

}  // namespace Trevane
