#pragma once
// PhysicsSystem: the physics module's part in the frame. One per App, added to the
// engine hooks when the first collider or rigid body appears. It owns the PhysicsWorld
// and the BodyOwners, and in every fixed step (after all FixedUpdates):
//   1. places bodies whose transforms changed (teleports) and applies queued moves, in
//      one pass over the owners,
//   2. steps Bullet by the fixed step,
//   3. writes moved bodies back to their transforms,
//   4. raises OnCollisionEnter / OnTriggerEnter / Stay / Exit on every component of
//      both objects (disabled behaviours included, as contact messages usually are).
// A trigger pair also ends (exit raised at once) when one side is disabled or destroyed.
// Contact normals point away from the other collider; when a body touches a collider
// without a body, both sides get the body's view (normal out of the static surface,
// point on it).

#include <memory>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/BodyOwner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class Rigidbody;

class PhysicsSystem final : public Subsystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The current App's system, or null when none was created yet.
    static PhysicsSystem* Current();
    // The current App's system, created on first use (null when no App exists).
    static PhysicsSystem* Get();

    int Order() const override { return -100; }
    void FixedStep(float dt) override;
    void Shutdown() override;

    PhysicsWorld& World() { return world_; }
    std::size_t OwnerCount() const { return owners_.size(); }
    // Bodies that were not moved, or that moved by simulation, are left alone; the pass
    // costs one look at each owner's transform and object.

    // Places every body from its transform now (the fixed step does this by itself).
    void SyncTransforms();
    bool Raycast(Vector3 from, Vector3 to, std::uint32_t mask, QueryTriggerInteraction q, RaycastHit* hit);

    bool queriesHitTriggers = false;

    // Called by the components.
    void AttachCollider(Collider& c);
    void DetachCollider(Collider& c);
    void AttachRigidbody(Rigidbody& rb);
    void DetachRigidbody(Rigidbody& rb);
    // A move of a rigid body that has no body yet; it applies if the body exists by the
    // next step (queued moves of attached bodies live in their BodyOwner).
    void QueueMove(Rigidbody& rb);
    void RigidbodySettingsChanged(Rigidbody& rb);

private:
    BodyOwner* NewOwner(GameObject& go);
    void DestroyOwner(BodyOwner* owner);
    void RebuildShapes(BodyOwner& owner);
    void SyncOwner(BodyOwner& owner, bool flags);
    void ApplyMove(BodyOwner& owner);
    void AdoptPendingMoves();
    void WriteBack();
    void Dispatch();
    void DispatchExits(const std::vector<WorldContactEvent>& exits);
    void SendCollision(const WorldContactEvent& e, bool toA, Collider& self, Collider& other);
    static bool CanReceive(const GameObject* go);
    void FillShapes(const BodyOwner& owner);
    void FlushPending();

    static constexpr std::size_t kOwnerChunk = 256;

    // The collider lists of attaching or detaching a body: the system's own pair, or (when a
    // contact callback re-enters while they are in use) a pair of its own.
    class ColliderLists {
    public:
        explicit ColliderLists(PhysicsSystem& sys);
        ~ColliderLists();
        ColliderLists(const ColliderLists&) = delete;
        ColliderLists& operator=(const ColliderLists&) = delete;

    private:
        std::vector<Collider*> ownColliders_, ownReattach_;

    public:
        std::vector<Collider*>& colliders;
        std::vector<Collider*>& reattach;

    private:
        bool* busy_;
    };

    PhysicsWorld world_;
    // Owners live in chunks (stable addresses, allocation order); owners_ lists the live
    // ones, freeOwners_ the slots to reuse.
    std::vector<std::unique_ptr<BodyOwner[]>> ownerChunks_;
    std::size_t ownerSlotsUsed_ = 0;
    std::vector<BodyOwner*> freeOwners_;
    std::vector<BodyOwner*> owners_;
    std::vector<BodyOwner*> movedOwners_;  // owners whose queued move this step applied
    std::vector<Ref<Rigidbody>> pendingMoves_;
    // Colliders left behind by a removed body, attached as static ones at the next step
    // or query (so tearing an object down does not build bodies for its colliders).
    std::vector<Ref<Collider>> pendingAttach_;
    std::vector<Ref<Collider>> attachingList_;  // pendingAttach_'s partner in FlushPending
    bool attaching_ = false;
    std::vector<ShapeDesc> shapeScratch_;
    std::vector<Collider*> colliderScratch_, reattachScratch_;
    bool listsBusy_ = false;
    Collision collisionScratch_;
    bool shuttingDown_ = false;
    std::uint64_t seenFlagsVersion_ = ~std::uint64_t{0};
};

}  // namespace Engine
