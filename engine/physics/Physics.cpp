/*
 * Static front for the current PhysicsSystem: casts are checked and cut to a finite segment before
 * they reach it, and settings are passed on to it or its world. Reads use Current(), so asking
 * creates nothing and falls back to defaults; the setters use Get(), so a setting made before the
 * first collider is kept.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/physics/PhysicsSystem.h"

namespace Engine {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction q) {
    PhysicsSystem* sys = PhysicsSystem::Current();
    const Vector3 dir = direction.Normalized();
    // Phrased as "not greater than zero" so that a NaN distance is refused along with zero and
    // negative ones.
    if (!sys || dir == Vector3::Zero() || !Finite(origin) || !(maxDistance > 0.0f)) return false;
    // Infinity and 250000 both become 100000; 50 stays 50.
    const float len = std::isfinite(maxDistance) ? Mathf::Min(maxDistance, kMaxRayDistance) : kMaxRayDistance;
    return sys->Raycast(origin, origin + dir * len, layerMask, q, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, std::uint32_t layerMask,
                       QueryTriggerInteraction q) {
    PhysicsSystem* sys = PhysicsSystem::Current();
    if (!sys || !Finite(start) || !Finite(end)) return false;
    return sys->Raycast(start, end, layerMask, q, &hit);
}

bool Physics::Linecast(Vector3 start, Vector3 end, std::uint32_t layerMask, QueryTriggerInteraction q) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, q);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The world stores which layers do collide, so the flag is inverted here and inverted back
    // when read.
    if (PhysicsSystem* sys = PhysicsSystem::Get()) sys->World().SetLayerCollision(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* sys = PhysicsSystem::Current();
    if (!sys) return false;
    return !sys->World().LayersCollide(a, b);
}

Vector3 Physics::Gravity() {
    PhysicsSystem* sys = PhysicsSystem::Current();
    // Equals the gravity a new PhysicsWorld starts with, so the answer does not jump when the
    // system is created.
    return sys ? sys->World().Gravity() : Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::SetGravity(Vector3 g) {
    if (PhysicsSystem* sys = PhysicsSystem::Get()) sys->World().SetGravity(g);
}

bool Physics::QueriesHitTriggers() {
    PhysicsSystem* sys = PhysicsSystem::Current();
    return sys && sys->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool on) {
    if (PhysicsSystem* sys = PhysicsSystem::Get()) sys->queriesHitTriggers = on;
}

void Physics::SyncTransforms() {
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->SyncTransforms();
}

}  // namespace Engine
