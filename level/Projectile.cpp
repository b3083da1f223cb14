/*
 * Moves a shot through its rigid body and turns its first contact into an effect and damage. Awake
 * prepares the layer mask for the line cast in FixedUpdate, and Start schedules the timed removal.
 * The collision callback sets spent, which ends both flight and further hits.
 */
#include "level/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "kit/Effect.h"
#include "kit/EffectSpawner.h"
#include "level/DamageInfo.h"
#include "level/IDamageable.h"

namespace Trevane {

using Engine::Quaternion;
using Engine::Vector3;

void Projectile::Awake() { mask = Engine::LayerMask::GetMask("Default", "Entity"); }

void Projectile::Start() { Engine::Destroy(&GetGameObject(), liveTime); }

void Projectile::FixedUpdate() {
    if (spent) return;
    Engine::Rigidbody* body = rigid.Get();
    if (body == nullptr) return;
    const Vector3 from = body->Position();
    // At speed 30 and a 0.02 s step the swept stretch is 0.6 units.
    const Vector3 to = from + GetTransform().Forward() * (speed * Engine::Time::DeltaTime());
    Engine::RaycastHit hit;
    // A hit here only places the body on the surface; effect and damage wait for the collision
    // callback.
    if (Engine::Physics::Linecast(from, to, hit, mask))
        body->MovePosition(hit.point);
    else
        body->MovePosition(to);
}

void Projectile::OnCollisionEnter(const Engine::Collision& collision) {
    // Destruction waits for the end of the frame; further contacts until then are the same shot.
    if (spent) return;
    spent = true;

    // Fallback for a collision that reports no contact points.
    Vector3 point = GetTransform().Position();
    Vector3 normal = Vector3::Up();
    if (!collision.contacts.empty()) {
        point = collision.contacts.front().point;
        normal = collision.contacts.front().normal;
    }

    if (Olvesk::GameKit::Effect* effect =
            Olvesk::GameKit::EffectSpawner::SpawnEffect(hitEffect, point, Quaternion::Identity())) {
        effect->GetTransform().SetRotation(Quaternion::FromToRotation(Vector3::Up(), normal));
    }

    if (collision.gameObject != nullptr) {
        if (auto* target = collision.gameObject->GetComponent<IDamageable>())
            target->Damage(DamageInfo(damage, type, point));
    }

    Engine::Destroy(&GetGameObject());
}

}  // namespace Trevane
