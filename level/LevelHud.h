#pragma once
// LevelHud: what the level run shows on, and reads from, the game screen without knowing
// that screen. The player reads the stick and writes the damage indicator and the health
// bar; enemies signal a hit. The game screen implements it and publishes itself on its
// first frame; it is never withdrawn, and reads as none once that screen is destroyed.

#include "engine/math/Vector2.h"

namespace Trevane {

class LevelHud {
public:
    // The stick's value this frame (zero without a stick) and whether a finger holds it.
    virtual Engine::Vector2 StickValue() const = 0;
    virtual bool StickPressing() const = 0;
    // White damage indicator with this alpha; health bar filled to this fraction.
    virtual void SetDamageIndicator(float alpha) = 0;
    virtual void SetHealthBar(float fill) = 0;
    // A projectile hit an enemy.
    virtual void Hit() = 0;

    // The published HUD, or null before one is published / once it is destroyed.
    static LevelHud* Current();
    // hud must be an engine object (a component); the slot holds a handle to it.
    static void Publish(LevelHud* hud);

protected:
    ~LevelHud() = default;
};

}  // namespace Trevane
