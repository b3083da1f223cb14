/*
 * Runs an enemy from spawn to corpse: chasing and attacking the player, taking hits and booster
 * effects, dying with a reward, and drawing its health bar or an off-screen marker. Update
 * measures distance and direction to the player and sets the speed; FixedUpdate then moves the
 * body with those stored values. Hits go through Damage, which lets the base class settle health
 * and death before the booster is applied. Living, enabled enemies are held in a static registry
 * of raw pointers, which OnEnable, OnDisable and Death keep current.
 */
#include "level/Enemy.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/ui/GUI.h"
#include "flow/GameController.h"
#include "kit/Effect.h"
#include "kit/EffectSpawner.h"
#include "kit/Utils.h"
#include "kit/UtilsCamera.h"
#include "level/EnemyMarker.h"
#include "level/LevelController.h"
#include "level/LevelHud.h"
#include "level/Player.h"

namespace Trevane {

using Engine::Mathf::Lerp;
using Engine::Quaternion;
using Engine::Vector3;
using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::EffectSpawner;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;

namespace {

// Trigger names, spelled out so no frame builds a string.
constexpr std::array<std::string_view, 2> kAttackTriggers{"Attack_0", "Attack_1"};
constexpr std::array<std::string_view, 4> kDeathTriggers{"Death_0", "Death_1", "Death_2", "Death_3"};

// A slow of 0.2 wears off in 0.8 seconds.
constexpr float kSlowDecayPerSecond = 0.25f;
// The wave repeats every 0.5 seconds of game time and stays at or above 0.9 for 0.05 seconds of
// that; each Update falling in that window deals one PassiveDamage.
constexpr float kBurnTickRate = 4.0f;       // pingpong(game time x 4, 1) ...
constexpr float kBurnTickThreshold = 0.9f;  // ... at or above this is a tick
constexpr float kTurnRate = 7.0f;

}  // namespace

// ---- registry ----

std::vector<Enemy*>& Enemy::Registry() {
    static std::vector<Enemy*> registry;
    // Registered once, on first access, so that a new run does not see pointers from the last one.
    static const bool owned = Engine::Statics::Register(&Enemy::ResetStatics);
    (void)owned;
    return registry;
}

// This is the live list: a death or a disable erases from it. A loop that may kill or destroy
// enemies should walk a copy, such as the one EnemiesBySector fills.
const std::vector<Enemy*>& Enemy::Enemies() { return Registry(); }

std::vector<Enemy*> Enemy::EnemiesBySector(int sectorIndex) {
    std::vector<Enemy*> out;
    EnemiesBySector(sectorIndex, out);
    return out;
}

void Enemy::EnemiesBySector(int sectorIndex, std::vector<Enemy*>& out) {
    // Clearing keeps the capacity, so a caller that reuses its vector avoids repeated allocation.
    out.clear();
    for (Enemy* e : Registry())
        if (e->sector == sectorIndex) out.push_back(e);
}

void Enemy::ResetStatics() { Registry().clear(); }

void Enemy::Register() {
    std::vector<Enemy*>& list = Registry();
    // The search keeps each enemy in the list at most once, however often it is enabled.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Enemy::Unregister() {
    std::vector<Enemy*>& list = Registry();
    auto it = std::find(list.begin(), list.end(), this);
    // Not being found is normal: Death has already removed the enemy by the time its object is
    // disabled.
    if (it != list.end()) list.erase(it);
}

void Enemy::OnEnable() {
    // A dead enemy stays out of the registry even if its object is switched off and on.
    if (!Dead()) Register();
}

void Enemy::OnDisable() { Unregister(); }

// ---- state ----

void Enemy::Init() {
    Actor::Init();
    // A random heading about the vertical axis, so that enemies do not all face the same way.
    GetTransform().SetRotation(Quaternion::Euler(0.0f, Engine::Random::Range(0.0f, 360.0f), 0.0f));
}

bool Enemy::InCurrentSector() const {
    // Outside a level scene there is no sector to compare with: every enemy counts as current.
    const LevelController* level = LevelController::instance();
    return level == nullptr || sector == level->CurrentSector();
}

bool Enemy::Fighting() const {
    return !Dead() && GameController::GameState() == GameStates::Game && Player::Instance() != nullptr &&
           InCurrentSector();
}

// ---- per frame ----

void Enemy::Update() {
    // A corpse stays in the scene until its delayed destruction, so updates still arrive after
    // death.
    if (Dead()) return;
    const float dt = Engine::Time::DeltaTime();
    const float now = Engine::Time::GameTime();
    Engine::Transform& self = GetTransform();

    // With the cap in ApplyBooster this holds slowed within 0..1, as the animator speed and the
    // Lerp below expect.
    if (slowed > 0.0f) slowed = std::max(0.0f, slowed - kSlowDecayPerSecond * dt);

    if (timeDamage > 0.0f) {
        timeDamage -= dt;
        if (Engine::Mathf::PingPong(now * kBurnTickRate, 1.0f) >= kBurnTickThreshold)
            Damage(DamageInfo(PassiveDamage, BoosterTypes::None, self.Position()));
        // A tick that kills ends the frame's work: a corpse neither attacks nor walks.
        if (Dead()) return;
    }

    Engine::Animator* anim = animator.Get();
    if (anim != nullptr) anim->SetSpeed(1.0f - slowed);
    // Cleared each frame, so that FixedUpdate does not go on moving the body at an old speed when
    // no chase is set below.
    currentSpeed = 0.0f;

    Player* player = Player::Instance();
    if (GameController::GameState() == GameStates::Game && player != nullptr) {
        const Vector3 pos = self.Position();
        const Vector3 playerPos = player->GetTransform().Position();
        targetDist = Vector3::Distance(pos, playerPos);
        Vector3 flat = playerPos - pos;
        // Height is dropped from the direction but not from targetDist, so the enemy neither tilts
        // nor climbs toward a player on another level.
        flat.y = 0.0f;
        targetDir = flat.Normalized();

        if (targetDist < attackDist && now > nextAttack) Attack();

        if (walkDistance >= targetDist && InCurrentSector()) {
            // With slowed at 0.2 the enemy walks at 80 % of maxSpeed; at 1 it stands still. It
            // goes on turning toward the player even inside attack range, where FixedUpdate no
            // longer moves it.
            currentSpeed = Lerp(maxSpeed, 0.0f, slowed);
            self.SetForward(Vector3::Lerp(self.Forward(), targetDir, dt * kTurnRate));
        }
    }

    UpdateHealthBar(Fighting() && Player::EnemiesClose());

    // The animator gets a share of full speed, and the check avoids dividing by zero for an enemy
    // that cannot walk.
    if (anim != nullptr) anim->SetFloat("Speed", maxSpeed > 0.0f ? currentSpeed / maxSpeed : 0.0f);

    // Kept as the last step: destroying the object immediately means no member may be touched
    // afterwards.
    const float height = self.Position().y;
    if (height < -FallOutHeight || height > FallOutHeight) {
        // Pushed off the level: gone without coins or a kill (the registry drops it on disable).
        Engine::DestroyImmediate(&GetGameObject());
    }
}

void Enemy::UpdateHealthBar(bool show) {
    Engine::Transform* bar = canvas.Get();
    if (bar == nullptr) return;
    Engine::GameObject& holder = bar->GetGameObject();
    // Switches the object only on a change, not every frame.
    if (holder.ActiveSelf() != show) holder.SetActive(show);
    if (!show) return;
    if (const Engine::Camera* camera = Olvesk::GameKit::Utils::Helpers::MainCamera())
        bar->SetForward(-camera->GetTransform().Forward());
    if (Engine::Image* fill = healthbar.Get()) fill->fillAmount = hp / maxHP;
}

void Enemy::FixedUpdate() {
    if (!Fighting()) return;
    // Moves only between the two distances: nearer than attackDist it stands and attacks, beyond
    // walkDistance it has not noticed the player.
    if (targetDist < attackDist || targetDist > walkDistance) return;
    Engine::Rigidbody* body = rigid.Get();
    if (body == nullptr) return;
    body->MovePosition(body->Position() + targetDir * (currentSpeed * Engine::Time::DeltaTime()));
}

void Enemy::Attack() {
    nextAttack = Engine::Time::GameTime() + AttackInterval;
    // The upper bound is exclusive, so the draw is a valid index whatever the array's size.
    const int n = Engine::Random::Range(0, static_cast<int>(kAttackTriggers.size()));
    if (Engine::Animator* anim = animator.Get()) anim->SetTrigger(kAttackTriggers[static_cast<std::size_t>(n)]);
    if (Player* player = Player::Instance())
        player->Damage(DamageInfo(damage, BoosterTypes::None, GetTransform().Position()));
}

// ---- damage ----

void Enemy::Damage(const DamageInfo& damageInfo) {
    // Applies to burn ticks as well: outside the current sector they take no health, although
    // timeDamage keeps running down.
    if (!InCurrentSector()) return;
    // A killing hit ends in Death inside this call. The object outlives it because its destruction
    // is deferred, so the booster effect can still be attached.
    Actor::Damage(damageInfo);
    ApplyBooster(damageInfo);
    if (LevelHud* hud = LevelHud::Current()) hud->Hit();
}

void Enemy::ApplyBooster(const DamageInfo& damageInfo) {
    std::string_view effectName;
    switch (damageInfo.DamageType()) {
        // Burn ticks arrive with None. Leaving here keeps them from renewing timeDamage, which
        // would make a burn endless.
        case BoosterTypes::None: return;
        case BoosterTypes::Ice:
            // Slows add up over hits, while burns below are assigned: a new burn restarts the time
            // instead of extending it, and fire after acid can shorten it.
            slowed += 0.1f;
            effectName = "IceEffect";
            break;
        case BoosterTypes::Dirt:
            slowed += 0.2f;
            effectName = "DirtEffect";
            break;
        case BoosterTypes::Acid:
            timeDamage = 3.5f;
            effectName = "AcidEffect";
            break;
        case BoosterTypes::Fire:
        default:  // an unknown booster burns like fire
            timeDamage = 2.0f;
            effectName = "FireEffect";
            break;
    }
    // Above 1 the animator speed, 1 - slowed, would turn negative.
    if (slowed > 1.0f) slowed = 1.0f;

    // The body part nearest the hit carries the effect, so it follows the animation.
    Engine::Transform* part = nullptr;
    if (const Engine::Animator* anim = animator.Get()) {
        const Engine::Transform& body = anim->GetTransform();
        const std::size_t count = body.ChildCount();
        if (count > 0) {
            // The scratch vector is a member so that repeated hits reuse its memory.
            partsScratch.clear();
            for (std::size_t i = 0; i < count; ++i) partsScratch.push_back(body.GetChild(i));
            part = Olvesk::GameKit::Utils::GetClosest(damageInfo.HitPosition(), partsScratch);
        }
    }
    // A model without parts: the enemy itself carries it.
    if (part == nullptr) part = &GetTransform();

    if (Olvesk::GameKit::Effect* effect = EffectSpawner::SpawnEffect(effectName, part->Position(), part->Rotation()))
        effect->GetTransform().SetParent(part, true);
}

bool Enemy::Death() {
    // False means the death is not to be handled here, so coins and the kill count are granted
    // once per enemy.
    if (!Actor::Death()) return false;

    GameController::CoinsAdd(coins);
    if (LevelController* level = LevelController::instance()) level->Enemies += 1;

    // The corpse no longer reacts to physics or blocks shots and walkers while its death animation
    // plays.
    if (Engine::Rigidbody* body = rigid.Get()) body->SetIsKinematic(true);
    if (Engine::Collider* c = coll.Get()) c->SetEnabled(false);
    if (Engine::Transform* bar = canvas.Get()) bar->GetGameObject().SetActive(false);

    const int n = Engine::Random::Range(0, static_cast<int>(kDeathTriggers.size()));
    if (Engine::Animator* anim = animator.Get()) {
        // A fully slowed enemy has animator speed 0 and would freeze before falling. Update skips
        // the dead, so nothing overwrites this value.
        anim->SetSpeed(1.0f);
        anim->SetTrigger(kDeathTriggers[static_cast<std::size_t>(n)]);
    }

    EffectSpawner::SpawnEffect("CoinsDropEffect", GetTransform().Position(), Quaternion::Identity());
    Engine::Destroy(&GetGameObject(), CorpseLifetime);
    // Removed now rather than at destruction, so that the corpse is not listed as an enemy for
    // CorpseLifetime.
    Unregister();
    return true;
}

// ---- contacts and GUI ----

void Enemy::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.collider != nullptr && collision.collider->CompareTag("Damage"))
        Engine::DestroyImmediate(&GetGameObject());
}

void Enemy::OnGUI() {
    const Engine::Transform* bar = canvas.Get();
    // UpdateHealthBar shows the bar only during a fight with enemies close, so its active state
    // also decides whether a marker is wanted.
    if (bar == nullptr || !bar->GetGameObject().ActiveSelf()) return;
    const Engine::Collider* c = coll.Get();
    // An enemy whose bounds touch the view needs no marker. Without a collider the test is skipped
    // and the marker is drawn.
    if (c != nullptr && Engine::GeometryUtility::TestPlanesAABB(Olvesk::GameKit::Utils::FrustrumPlanes(), c->Bounds()))
        return;
    const Engine::Camera* camera = Olvesk::GameKit::Utils::Helpers::MainCamera();
    if (camera == nullptr) return;
    const Vector3 above = GetTransform().Position() + Vector3::Up() * EnemyMarker::HeightAboveOrigin;
    const Vector3 screen = camera->WorldToScreenPoint(above);
    const Engine::Rect rect =
        EnemyMarker::Placement(screen, static_cast<float>(Engine::Screen::Width()),
                               static_cast<float>(Engine::Screen::Height()), Engine::Time::GameTime());
    Engine::GUI::DrawTexture(rect, outOfBounds);
}

}  // namespace Trevane
