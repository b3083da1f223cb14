#pragma once
// Physics: the static query and settings API over the current App's physics.
// Casts return the first hit along the way; rays that start inside a collider do not
// hit that collider. Triggers are not hit unless asked (QueryTriggerInteraction, or
// SetQueriesHitTriggers). Zero-length or non-finite casts hit nothing.
// Casts see colliders where the last physics step (or SyncTransforms) placed them.

#include <cstdint>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Physics {
public:
    // Rays longer than this are cut to it (Bullet needs a finite segment).
    static constexpr float kMaxRayDistance = 100000.0f;

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kMaxRayDistance,
                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kMaxRayDistance,
                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kMaxRayDistance,
                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
    }
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                         std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Per-layer collision matrix (all pairs collide by default; reset with each App).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static Vector3 Gravity();
    static void SetGravity(Vector3 g);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static void SyncTransforms();
};

}  // namespace Engine
