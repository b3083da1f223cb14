#pragma once
// Player: the character the user plays in a level (one per level scene).
//
// It walks the generator's path on its own, waypoint by waypoint, in physics steps, and stops
// as soon as an enemy of its current sector comes within 5.5 units. Then the user aims with
// the virtual joystick (the character yaws, the camera pivot pitches) and the selected weapon
// fires for as long as the joystick is held. Every frame in state Game it also writes the
// damage indicator and health bar of the game screen and publishes EnemiesClose, which the
// game screen and the enemies read. Its death ends the game as lost.
//
// Ownership: the rigid body, camera pivot, weapon models and sound components belong to the
// scene; the player holds handles. The path is the player's own copy.

#include <vector>

#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "kit/ImpactStyle.h"
#include "level/Actor.h"

namespace Engine {
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Olvesk::GameKit {
class SoundContainer;
class SoundEmitter;
}  // namespace Olvesk::GameKit

namespace Trevane {

class Enemy;
class Weapon;

class Player : public Engine::ComponentT<Player, Actor> {
public:
    // An enemy of the current sector at this distance or nearer stops the walk.
    static constexpr float CloseDistance = 5.5f;
    // Nearer than this to the waypoint being walked to, the player is in its building.
    static constexpr float SectorReachDistance = 8.0f;
    // The walk waits this long (game time) after the level scene is loaded.
    static constexpr float WalkStartDelay = 0.5f;

    // Scene-configured.
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Ref<Engine::Transform> camPivot;
    Engine::Vector2 camAngles;                                    // x lower, y upper pitch limit, degrees
    std::vector<Engine::Ref<Weapon>> weapons;                     // indexed by WeaponTypes
    Engine::Ref<Olvesk::GameKit::SoundContainer> soundContainer;  // plays "pain"
    Engine::Ref<Olvesk::GameKit::SoundEmitter> footsteps;
    float speed = 3.0f;                                                               // units per second
    Olvesk::GameKit::ImpactStyle impactStyle = Olvesk::GameKit::ImpactStyle::Medium;  // hit vibration, iOS only

    // Waypoints, set by SetPath.
    std::vector<Engine::Vector3> path;

    // The enabled player, or none.
    static Player* Instance();
    // An enemy of the current sector is within 5.5 units; recomputed every frame in Game,
    // kept as it is otherwise.
    static bool EnemiesClose();
    // For tests and tools: the player overwrites it on its next frame in Game.
    static void SetEnemiesClose(bool close);
    // Back to no player and EnemiesClose false (a fresh run).
    static void ResetStatics();

    // The model of the weapon selected in the menu; none when no valid weapon is selected.
    Weapon* CurrentWeapon() const;

    // Places the character at the path's start (at height -0.5), facing the second point,
    // and walks it from waypointIndex on. An empty path is refused with one error line.
    void SetPath(std::vector<Engine::Vector3> newPath);
    // Starts a new attempt in place: full health, alive, first waypoint, level camera, the
    // selected weapon shown. The level controller calls it before SetPath on every rebuild.
    void ResetForLevel();
    // Building whose enemies should act: waypointIndex - 1 within 8 units of the waypoint
    // being walked to, waypointIndex - 2 farther away.
    int GetSector() const;
    // Plays a footstep clip; bound to animation events.
    void Footstep();

    int WaypointIndex() const { return waypointIndex; }
    float AngleX() const { return angleX; }

    void Damage(const DamageInfo& damageInfo) override;
    bool Death() override;

protected:
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnAnimationEvent(std::string_view name) override;

private:
    void ShowSelectedWeapon();
    Engine::Vector3 Position() const;
    float angleX = 0.0f;
    Engine::Vector3 oldPos;
    int waypointIndex = 0;
    Engine::Vector3 dir;
    std::vector<Enemy*> sectorEnemies;  // scratch for the nearest-enemy scan, reused every frame

    struct Statics {
        bool enemiesClose = false;
    };
    static Statics& S();
    static inline Engine::InstanceSlot<Player> instance;
};

}  // namespace Trevane
