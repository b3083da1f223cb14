#pragma once
// Enemy: an actor standing in one building of the level (its sector). It wakes only while the
// player is in its sector: then it turns to the player and walks up to it, hits it in melee
// every 1.5 s, shows its health bar while the fight is on and marks itself at the screen edge
// when it is out of view. Projectile hits count only in the current sector and carry their
// booster: fire and acid burn (PassiveDamage per tick), ice and dirt slow it down. Death pays
// coins, counts a kill, plays a death animation, bursts into coins and removes the object 5 s
// later.
//
// Registry: every living, enabled enemy is listed in Enemies() (added when enabled, removed
// when disabled or killed). The level is won when it is empty. Entries are plain pointers,
// valid as long as the enemy is in the list and, for copies taken by EnemiesBySector, until
// the end of the frame (destroyed objects are freed only then).
//
// Ownership: the enemy belongs to the scene; every reference field is a handle into its own
// object tree, set on the template.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "level/Actor.h"

namespace Trevane {

class Enemy : public Engine::ComponentT<Enemy, Actor> {
public:
    // Damage of one burn tick.
    static constexpr float PassiveDamage = 5.0f;
    static constexpr float AttackInterval = 1.5f;  // seconds of game time between attacks
    static constexpr float CorpseLifetime = 5.0f;  // seconds from death to removal
    static constexpr float FallOutHeight = 1.0f;   // |height| beyond this removes the enemy

    // Template-configured.
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Ref<Engine::Animator> animator;          // its object's children are the body parts
    Engine::Ref<Engine::Collider> coll;              // bounds = visibility test; off at death
    Engine::Ref<Engine::Transform> canvas;           // holds the health bar; faces the camera
    Engine::Ref<Engine::Image> healthbar;            // fill = hp / maxHP
    std::shared_ptr<Engine::Texture2D> outOfBounds;  // off-screen marker picture
    int coins = 20;
    float maxSpeed = 3.0f;       // units per second when not slowed
    float attackDist = 1.5f;     // melee range
    float walkDistance = 20.0f;  // approaches only when the player is at most this far
    float damage = 45.0f;        // per attack
    bool boss = false;           // the game screen shows its health while it fights

    // Runtime state (public for the game screen, tools and tests).
    float nextAttack = 0.0f;    // game time of the earliest next attack
    float slowed = 0.0f;        // 0 .. 1, from ice and dirt; decays by 0.25 per second
    float timeDamage = 0.0f;    // seconds of burn left, from fire and acid
    float targetDist = 0.0f;    // distance to the player, this frame
    Engine::Vector3 targetDir;  // horizontal unit direction to the player, this frame
    float currentSpeed = 0.0f;  // speed chosen this frame

    // Index of the building the enemy belongs to; set by the generator.
    int Sector() const { return sector; }
    void SetSector(int value) { sector = value; }

    // The live-enemy registry, in the order enemies were enabled.
    static const std::vector<Enemy*>& Enemies();
    // A new list of the registered enemies of one sector, in registry order.
    static std::vector<Enemy*> EnemiesBySector(int sector);
    // The same into a caller's buffer (cleared first): no allocation once it has grown.
    static void EnemiesBySector(int sector, std::vector<Enemy*>& out);
    // Empties the registry, as at the start of the run.
    static void ResetStatics();

    // Not dead, state Game, a player exists and this is the current sector.
    bool Fighting() const;

    // Hits outside the current sector are ignored; see the class comment.
    void Damage(const DamageInfo& damageInfo) override;
    bool Death() override;

protected:
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnGUI() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    void Attack();
    void ApplyBooster(const DamageInfo& damageInfo);
    void UpdateHealthBar(bool show);
    bool InCurrentSector() const;
    void Register();
    void Unregister();
    static std::vector<Enemy*>& Registry();

    int sector = 0;
    std::vector<Engine::Transform*> partsScratch;  // body parts of the current hit; kept for its capacity
};

}  // namespace Trevane
