/*
 * Drives the on-rails character in two loops: FixedUpdate moves it along the path, while Update
 * aims, looks for the nearest enemy of the sector and either fires or turns the view. They meet in
 * the static enemiesClose, written by Update and read by FixedUpdate, so the walk halts at the
 * first physics step after the frame that found an enemy. waypointIndex is shared as well:
 * FixedUpdate advances it, Update faces the point it names and GetSector derives the building from
 * it. On a rebuild ResetForLevel has to run before SetPath, which clamps the index but does not
 * rewind it.
 */
#include "level/Player.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameController.h"
#include "kit/Haptic.h"
#include "kit/SoundContainer.h"
#include "kit/SoundEmitter.h"
#include "kit/Utils.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/LevelHud.h"
#include "level/Weapon.h"

namespace Trevane {

using Engine::Vector2;
using Engine::Vector3;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;

namespace {
constexpr float JoySensitivity = 0.3f;       // degrees per frame at full deflection
constexpr float FootstepSqrDistance = 1.4f;  // about 1.18 units between two footsteps
constexpr float WaypointReached = 0.1f;
constexpr float NoEnemyDistance = 1000.0f;  // nearer than this counts as "an enemy to face"
constexpr float DirSmoothing = 5.0f;
constexpr float TurnSmoothing = 4.0f;
constexpr float PathHeight = -0.5f;
constexpr std::int64_t HitVibrationMs = 20;
constexpr int HitVibrationAmplitude = 20;
}  // namespace

Player::Statics& Player::S() {
    static Statics statics;
    // Function-local statics initialise once, so the reset hook is registered on the first use of
    // S() and not again.
    static const bool owned = Engine::Statics::Register(&Player::ResetStatics);
    (void)owned;
    return statics;
}

Player* Player::Instance() { return instance.Get(); }
bool Player::EnemiesClose() { return S().enemiesClose; }
void Player::SetEnemiesClose(bool close) { S().enemiesClose = close; }
void Player::ResetStatics() { S() = Statics{}; }

// The menu selection is used directly as an index. Null results from a value outside the array as
// well as from an empty slot, so callers test the result.
Weapon* Player::CurrentWeapon() const {
    const int i = static_cast<int>(GameController::SelectedWeapon);
    if (i < 0 || i >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(i)].Get();
}

Vector3 Player::Position() const { return GetTransform().Position(); }

void Player::Init() {
    Actor::Init();
    ShowSelectedWeapon();
    // Seeding both from the transform gives the footstep distance and the turn smoothing a real
    // starting point.
    oldPos = Position();
    dir = GetTransform().Forward();
}

// Shows at most one model; a selection outside the array hides them all, matching the null from
// CurrentWeapon.
void Player::ShowSelectedWeapon() {
    const int selected = static_cast<int>(GameController::SelectedWeapon);
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (Weapon* w = weapons[i].Get()) w->GetGameObject().SetActive(static_cast<int>(i) == selected);
}

void Player::OnEnable() { instance.Set(this); }

void Player::OnDisable() { instance.ClearIf(this); }

void Player::SetPath(std::vector<Vector3> newPath) {
    path = std::move(newPath);
    if (path.empty()) {
        // A failed build leaves nothing to walk; keep the character where it is. The level
        // driver has reported the failure already.
        waypointIndex = 0;
        return;
    }
    // Keeps the index valid for a shorter path: index 5 with three points becomes 2.
    waypointIndex = std::min(waypointIndex, static_cast<int>(path.size()) - 1);

    const Vector3 start(path[0].x, PathHeight, path[0].z);
    if (Engine::Rigidbody* body = rigid.Get())
        body->SetPosition(start);
    else
        GetTransform().SetPosition(start);
    if (path.size() >= 2) {
        // Two coinciding points give no direction, in which case the present facing stays.
        const Vector3 facing = (path[1] - path[0]).Normalized();
        if (facing != Vector3::Zero()) GetTransform().SetForward(facing);
    }
}

void Player::ResetForLevel() {
    Revive();
    waypointIndex = 0;
    angleX = 0.0f;
    if (Engine::Transform* pivot = camPivot.Get()) pivot->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // Death switches the held weapon off, so a new attempt has to show it again.
    ShowSelectedWeapon();
}

// path[0] is the entry point, so building n has its centre at path[n + 1]. Walking to index 2, the
// player counts as in building 1 when 7 units away, but still in building 0 when 12 away. With no
// path the result is -1.
int Player::GetSector() const {
    if (path.empty()) return -1;
    const float d = Vector3::Distance(Position(), path[static_cast<std::size_t>(waypointIndex)]);
    return d < SectorReachDistance ? waypointIndex - 1 : waypointIndex - 2;
}

void Player::Footstep() {
    if (Olvesk::GameKit::SoundEmitter* f = footsteps.Get()) f->Play();
}

void Player::OnAnimationEvent(std::string_view name) {
    if (name == "Footstep") Footstep();
}

void Player::FixedUpdate() {
    if (GameController::GameState() != GameStates::Game) return;
    if (S().enemiesClose) return;
    // Also catches an empty path, where index 0 is not below size 0.
    if (waypointIndex >= static_cast<int>(path.size())) return;
    if (Engine::Time::TimeSinceLevelLoad() < WalkStartDelay) return;

    const Vector3 pos = Position();
    const Vector3 target = path[static_cast<std::size_t>(waypointIndex)];
    // Taking the character's own height keeps the walk level and makes the distance purely
    // horizontal, so a waypoint at another height can still be reached.
    const Vector3 w(target.x, pos.y, target.z);
    const Vector3 toW = w - pos;
    const float distance = toW.Magnitude();
    // Never step past the waypoint: at high speeds the character would swing around it.
    const float step = std::min(Engine::Time::FixedDeltaTime() * speed, distance);
    const Vector3 next = pos + toW.Normalized() * step;
    if (Engine::Rigidbody* body = rigid.Get())
        body->MovePosition(next);
    else
        GetTransform().SetPosition(next);

    // The distance dates from before this move. With steps of 0.06, a start at 0.13 leaves 0.07,
    // and only the next step advances the index. At the last point the index stays put, so it
    // remains valid for Update and GetSector.
    if (distance <= WaypointReached) waypointIndex = std::min(waypointIndex + 1, static_cast<int>(path.size()) - 1);
}

void Player::Update() {
    if (GameController::GameState() != GameStates::Game) return;
    Engine::Transform& tr = GetTransform();
    LevelHud* hud = LevelHud::Current();

    // Aim: the joystick turns the view per frame, not per second.
    const Vector2 v = hud ? hud->StickValue() * JoySensitivity : Vector2();
    angleX = Olvesk::GameKit::Utils::ClampAngle(angleX - v.y, camAngles.x, camAngles.y);
    if (Engine::Transform* pivot = camPivot.Get()) pivot->SetLocalEulerAngles({angleX, 0.0f, 0.0f});
    if (v.x != 0.0f) tr.Rotate({0.0f, v.x, 0.0f}, true);

    const Vector3 pos = Position();
    // Compares squares to spare a root. oldPos moves only when a step sounds, so slow frames add
    // up until the threshold is passed.
    if ((pos - oldPos).SqrMagnitude() > FootstepSqrDistance) {
        oldPos = pos;
        Footstep();
    }

    if (hud) {
        // At 25 of 100 health the indicator gets 0.375 and the bar 0.25; the indicator reaches 0.5
        // at zero health.
        hud->SetDamageIndicator((1.0f - hp / maxHP) * 0.5f);
        hud->SetHealthBar(hp / maxHP);
    }

    // Nearest enemy of the current sector; without a controller no sector is active.
    float nearestDistance = NoEnemyDistance;
    Enemy* nearest = nullptr;
    if (LevelController* lc = LevelController::instance()) {
        Enemy::EnemiesBySector(lc->CurrentSector(), sectorEnemies);
        for (Enemy* e : sectorEnemies) {
            const float d = Vector3::Distance(pos, e->GetTransform().Position());
            if (d < nearestDistance) {
                nearestDistance = d;
                nearest = e;
            }
        }
    }
    const bool close = nearestDistance <= CloseDistance;
    S().enemiesClose = close;

    if (close) {
        // Called on each frame the stick is held; the weapon itself limits the rate.
        if (hud && hud->StickPressing())
            if (Weapon* weapon = CurrentWeapon()) weapon->Fire();
        return;  // the user controls the facing
    }

    if (!nearest && path.empty()) return;
    // An enemy beyond CloseDistance already draws the view while the walk goes on; without one the
    // view follows the waypoint.
    const Vector3 target = nearest ? nearest->GetTransform().Position() : path[static_cast<std::size_t>(waypointIndex)];
    const Vector3 t(target.x, pos.y, target.z);
    const Vector3 l = (t - pos).Normalized();
    const float dt = Engine::Time::DeltaTime();
    // Smoothed twice: dir chases the target and the forward axis chases dir. At a frame time of
    // 0.02 they close 0.1 and 0.08 of their gaps, which softens the swing when the target changes.
    dir = Vector3::Lerp(dir, l, dt * DirSmoothing);
    const Vector3 forward = Vector3::Lerp(tr.Forward(), dir, dt * TurnSmoothing);
    // Blending nearly opposite directions can cancel out to almost nothing, which is no usable
    // facing.
    if (forward.SqrMagnitude() > Vector3::kNormalizeEpsilon * Vector3::kNormalizeEpsilon) tr.SetForward(forward);
}

void Player::Damage(const DamageInfo& damageInfo) {
    Actor::Damage(damageInfo);
    Olvesk::GameKit::Haptic::Vibrate(HitVibrationMs, HitVibrationAmplitude, impactStyle);
    if (Olvesk::GameKit::SoundContainer* sc = soundContainer.Get()) sc->PlaySound("pain");
}

bool Player::Death() {
    // The base decides whether this call counts as a death; on false, neither the weapon nor the
    // game state is touched.
    if (!Actor::Death()) return false;
    if (Weapon* weapon = CurrentWeapon()) weapon->GetGameObject().SetActive(false);
    GameController::GameOver(false);
    return true;
}

}  // namespace Trevane
