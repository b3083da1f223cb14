/*
 * Ties game objects to bodies in a physics world: a BodyOwner joins one body to its object, its
 * transform and the colliders that give it shape. Attaching and detaching components creates,
 * reshapes or removes these bodies. A fixed step attaches waiting colliders, pushes changed
 * transforms and queued moves into the world, steps it, writes the moved poses back and then
 * raises contact messages. The transform version kept in each owner lets the next step tell a
 * change from outside apart from a pose written here. Handlers run in the middle of some of these
 * operations, so much of the ordering exists to survive re-entry.
 */
#include "engine/physics/PhysicsSystem.h"

#include <cmath>
#include <string>

#include "engine/core/EngineHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Never yields Static: that type is given in AttachCollider, to colliders on an object without an
// attached rigidbody.
BodyType TypeOf(const Rigidbody& rb) { return rb.IsKinematic() ? BodyType::Kinematic : BodyType::Dynamic; }

}  // namespace

PhysicsSystem::PhysicsSystem() = default;

// Cuts the back links first, so components that outlive this system see a null owner_ and their
// later detach calls return at once instead of reaching freed owners.
PhysicsSystem::~PhysicsSystem() {
    shuttingDown_ = true;
    for (BodyOwner* o : owners_) {
        if (o->rigidbody) o->rigidbody->owner_ = nullptr;
        for (Collider* c : o->colliders) c->owner_ = nullptr;
    }
}

// Looks the system up without creating it, so it can return null; Get adds one when there is none.
PhysicsSystem* PhysicsSystem::Current() { return EngineHooks::Find<PhysicsSystem>(); }

PhysicsSystem* PhysicsSystem::Get() { return EngineHooks::GetOrAdd<PhysicsSystem>(); }

void PhysicsSystem::Shutdown() { shuttingDown_ = true; }

bool PhysicsSystem::CanReceive(const GameObject* go) { return go && go->IsAlive() && go->ActiveInHierarchy(); }

// ---- owners ----

PhysicsSystem::ColliderLists::ColliderLists(PhysicsSystem& sys)
    : colliders(sys.listsBusy_ ? ownColliders_ : sys.colliderScratch_),
      reattach(sys.listsBusy_ ? ownReattach_ : sys.reattachScratch_),
      busy_(sys.listsBusy_ ? nullptr : &sys.listsBusy_) {
    // The first user in a nest takes the shared scratch lists. A nested one, such as an attach
    // made by a contact handler during a detach, finds the flag up and works on its own lists, so
    // the outer loop's list is not overwritten.
    if (busy_) *busy_ = true;
    colliders.clear();
    reattach.clear();
}

PhysicsSystem::ColliderLists::~ColliderLists() {
    colliders.clear();
    reattach.clear();
    // A nested user has a null busy_ and leaves the flag up, since the outer one still holds the
    // shared lists.
    if (busy_) *busy_ = false;
}

BodyOwner* PhysicsSystem::NewOwner(GameObject& go) {
    BodyOwner* owner;
    if (!freeOwners_.empty()) {
        owner = freeOwners_.back();
        freeOwners_.pop_back();
    } else {
        // A new chunk is opened when the count of used slots is a multiple of kOwnerChunk, which
        // includes 0. The remainder then indexes the last chunk. Chunks are never moved or
        // resized, so the owner pointers held by bodies and components stay good as more are
        // added.
        if (ownerSlotsUsed_ % kOwnerChunk == 0) ownerChunks_.push_back(std::make_unique<BodyOwner[]>(kOwnerChunk));
        owner = &ownerChunks_.back()[ownerSlotsUsed_ % kOwnerChunk];
        ++ownerSlotsUsed_;
    }
    owner->gameObject = &go;
    owner->transform = &go.GetTransform();
    owner->layer = go.Layer();
    owner->world = &world_;
    owner->live = true;
    // The owner's own index in owners_, kept so DestroyOwner can remove it without a search.
    owner->slot = owners_.size();
    owners_.push_back(owner);
    return owner;
}

void PhysicsSystem::DestroyOwner(BodyOwner* owner) {
    // Exit handlers raised further down may lead back here for the same owner; the cleared flag
    // makes that second call do nothing.
    if (!owner->live) return;
    owner->live = false;
    std::vector<WorldContactEvent> exits;
    // During shutdown no exits are collected, so no handler runs.
    world_.DestroyBody(owner->handle, shuttingDown_ ? nullptr : &exits);
    owner->handle = BodyHandle{};
    const std::size_t slot = owner->slot;
    if (slot < owners_.size() && owners_[slot] == owner) {
        // Swap with the last: removing slot 1 of 5 moves the owner from slot 4 into slot 1 and
        // corrects its index. If the owner is itself the last, it is assigned to itself and
        // popped. The order of owners_ is therefore not stable.
        owners_[slot] = owners_.back();
        owners_[slot]->slot = slot;
        owners_.pop_back();
    }
    // The owner's memory stays as it is while its exits are raised (they name its
    // colliders); only then is the slot reused.
    if (!exits.empty()) DispatchExits(exits);
    // The slot keeps its collider list's capacity for the next body.
    std::vector<Collider*> keep = std::move(owner->colliders);
    // Only the capacity is wanted. The list is set aside before the owner is reset, as the reset
    // would drop it.
    keep.clear();
    *owner = BodyOwner{};
    owner->colliders = std::move(keep);
    freeOwners_.push_back(owner);
}

// Shapes go in collider order, so shape i belongs to colliders[i]; contacts and ray hits rely on
// that to find their collider.
void PhysicsSystem::FillShapes(const BodyOwner& owner) {
    shapeScratch_.clear();
    for (Collider* c : owner.colliders) shapeScratch_.push_back(c->Shape());
}

// To be called after a change to the collider list or the scale: renumbers each collider's
// shapeIndex_ and replaces the body's shapes as a whole.
void PhysicsSystem::RebuildShapes(BodyOwner& owner) {
    FillShapes(owner);
    for (std::size_t i = 0; i < owner.colliders.size(); ++i) owner.colliders[i]->shapeIndex_ = static_cast<int>(i);
    owner.syncedScale = owner.transform->LossyScale();
    world_.SetShapes(owner.handle, shapeScratch_, owner.syncedScale);
}

// A solid collider joins the body of a rigidbody attached on the same object. A trigger, or a
// collider without such a rigidbody, gets a body of its own with a single shape. An already
// attached collider is left alone.
void PhysicsSystem::AttachCollider(Collider& c) {
    if (c.owner_) return;
    GameObject& go = c.GetGameObject();
    Rigidbody* rb = go.GetComponent<Rigidbody>();
    BodyOwner* rbOwner = rb ? rb->owner_ : nullptr;
    if (rbOwner && !c.IsTrigger()) {
        rbOwner->colliders.push_back(&c);
        c.owner_ = rbOwner;
        RebuildShapes(*rbOwner);
        return;
    }
    BodyOwner* owner = NewOwner(go);
    owner->colliders.push_back(&c);
    c.owner_ = owner;
    c.shapeIndex_ = 0;
    Transform& t = go.GetTransform();
    BodyDesc desc;
    // A trigger on a body's object rides along with it (kinematic, same group).
    desc.type = rbOwner ? BodyType::Kinematic : BodyType::Static;
    owner->type = desc.type;
    desc.isTrigger = c.IsTrigger();
    desc.layer = go.Layer();
    desc.position = t.Position();
    desc.rotation = t.Rotation();
    desc.scale = t.LossyScale();
    // The same id AttachRigidbody gives the main body, which puts a riding trigger in its group; a
    // lone collider gets 0.
    desc.group = rbOwner ? go.InstanceId() : 0;
    desc.listens = owner->listens = go.HasContactListeners();
    desc.user = owner;
    owner->syncedScale = desc.scale;
    // Records the pose just used, so the next sync does not push it again as a teleport.
    owner->syncedVersion = t.Version();
    ShapeDesc shape = c.Shape();
    owner->handle = world_.CreateBody(desc, std::span<const ShapeDesc>(&shape, 1));
}

void PhysicsSystem::DetachCollider(Collider& c) {
    BodyOwner* owner = c.owner_;
    if (!owner) return;
    // Cleared before any exits are raised, so a handler that detaches the same collider again
    // returns at the check above.
    c.owner_ = nullptr;
    if (owner->rigidbody) {
        // The body's pairs end with the change (those still touching enter again).
        if (!shuttingDown_) {
            std::vector<WorldContactEvent> exits;
            // Must come before the erase: DispatchExits looks colliders up through the owner's
            // list, where this one still has to be found.
            world_.ClearPairs(owner->handle, &exits);
            if (!exits.empty()) DispatchExits(exits);
        }
        auto& list = owner->colliders;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == &c) {
                // Later colliders shift down by one, so their shape indices are stale until
                // RebuildShapes renumbers them.
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        if (!shuttingDown_) RebuildShapes(*owner);
        return;
    }
    // Without a rigidbody the owner carried just this collider, so the whole body goes.
    DestroyOwner(owner);
}

// Builds one body from the rigidbody and the solid colliders already attached. Those are first
// taken off their own bodies, which can raise exits. Colliders with no owner yet are left for
// their own attach.
void PhysicsSystem::AttachRigidbody(Rigidbody& rb) {
    if (rb.owner_) return;
    GameObject& go = rb.GetGameObject();
    // Colliders already attached as bodies of their own move onto this body.
    ColliderLists lists(*this);
    std::vector<Collider*>& colliders = lists.colliders;
    go.GetComponents<Collider>(colliders);
    std::vector<Collider*>& reattach = lists.reattach;
    for (Collider* c : colliders)
        if (c->owner_) {
            DetachCollider(*c);
            reattach.push_back(c);
        }
    BodyOwner* owner = NewOwner(go);
    owner->rigidbody = &rb;
    rb.owner_ = owner;
    Transform& t = go.GetTransform();
    BodyDesc desc;
    desc.type = TypeOf(rb);
    owner->type = desc.type;
    desc.layer = go.Layer();
    desc.position = t.Position();
    desc.rotation = t.Rotation();
    desc.scale = t.LossyScale();
    desc.mass = rb.Mass();
    desc.useGravity = rb.UseGravity();
    desc.freezeRotation = rb.FreezeRotation();
    desc.group = go.InstanceId();
    desc.listens = owner->listens = go.HasContactListeners();
    desc.user = owner;
    owner->syncedScale = desc.scale;
    owner->syncedVersion = t.Version();
    // Solid colliders become the body's shapes right away (one Bullet body, built once).
    shapeScratch_.clear();
    for (Collider* c : reattach)
        if (!c->IsTrigger()) {
            c->owner_ = owner;
            // The index is the list's size before the push, so skipped triggers leave no gap: box,
            // trigger, sphere become shapes 0, none, 1.
            c->shapeIndex_ = static_cast<int>(owner->colliders.size());
            owner->colliders.push_back(c);
            shapeScratch_.push_back(c->Shape());
        }
    owner->handle = world_.CreateBody(desc, shapeScratch_);
    // What still has no owner here are the triggers. This has to follow the setting of rb.owner_,
    // by which AttachCollider makes them kinematic riders instead of static bodies.
    for (Collider* c : reattach)
        if (!c->owner_) AttachCollider(*c);
}

// Removes the body and queues the object's colliders to be attached again at the next flush,
// rather than at once, when the object itself may be going away.
void PhysicsSystem::DetachRigidbody(Rigidbody& rb) {
    BodyOwner* owner = rb.owner_;
    if (!owner) return;
    GameObject& go = rb.GetGameObject();
    ColliderLists lists(*this);
    std::vector<Collider*>& colliders = lists.colliders;
    go.GetComponents<Collider>(colliders);
    std::vector<Collider*>& reattach = lists.reattach;
    for (Collider* c : colliders)
        if (c->owner_) {
            reattach.push_back(c);
            // DetachCollider destroys the rider's body; the main body's colliders just lose their
            // link here and go with DestroyOwner below.
            if (c->owner_ != owner) DetachCollider(*c);  // riding triggers
            c->owner_ = nullptr;
        }
    // The colliders stay listed until the body's exits are raised. A queued move goes
    // with the body.
    rb.owner_ = nullptr;
    DestroyOwner(owner);
    if (shuttingDown_) return;
    // Colliders left on a live object stay in the world as static ones.
    for (Collider* c : reattach) pendingAttach_.push_back(Ref<Collider>(c));
}

// Attaches the colliders left over by DetachRigidbody. Runs at the start of a fixed step and of a
// raycast, so both see them.
void PhysicsSystem::FlushPending() {
    if (pendingAttach_.empty()) return;
    // The two lists take turns, so both keep their capacity; a nested flush works on a list
    // of its own.
    std::vector<Ref<Collider>> own;
    std::vector<Ref<Collider>>& list = attaching_ ? own : attachingList_;
    const bool outer = !attaching_;
    attaching_ = true;
    // Leaves pendingAttach_ empty, so colliders queued during the loop wait for the next flush and
    // do not disturb the iteration.
    list.swap(pendingAttach_);
    for (const Ref<Collider>& r : list) {
        Collider* c = r.Get();
        // Things may have changed since queueing: the collider may be gone, inactive, or already
        // taken by a new rigidbody. Such entries are dropped, not kept for another try.
        if (c && !c->owner_ && c->IsLive() && c->GetGameObject().ActiveInHierarchy()) AttachCollider(*c);
    }
    list.clear();
    if (outer) attaching_ = false;
}

void PhysicsSystem::QueueMove(Rigidbody& rb) {
    // One entry per rigidbody, however many moves are made; the targets lie in the rigidbody
    // itself, and AdoptPendingMoves lowers the flag.
    if (rb.moveQueued_) return;
    rb.moveQueued_ = true;
    pendingMoves_.push_back(Ref<Rigidbody>(&rb));
}

void PhysicsSystem::AdoptPendingMoves() {
    // Moves queued before their body existed: a move made on the body since is newer.
    for (const Ref<Rigidbody>& r : pendingMoves_) {
        Rigidbody* rb = r.Get();
        if (!rb) continue;
        if (BodyOwner* o = rb->owner_) {
            // Position and rotation are judged apart: if the body already has a newer position but
            // no rotation, only the queued rotation is taken over.
            if (rb->hasMovePosition_ && !o->hasMovePosition) {
                o->movePosition = rb->movePosition_;
                o->hasMovePosition = true;
            }
            if (rb->hasMoveRotation_ && !o->hasMoveRotation) {
                o->moveRotation = rb->moveRotation_;
                o->hasMoveRotation = true;
            }
        }
        // Cleared even when no body exists yet, so a move that finds no body by this step is
        // dropped.
        rb->moveQueued_ = rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
    pendingMoves_.clear();
}

// Pushes all settings again, whichever one changed. Without a body there is nothing to do, since
// AttachRigidbody reads them when it builds one.
void PhysicsSystem::RigidbodySettingsChanged(Rigidbody& rb) {
    BodyOwner* owner = rb.owner_;
    if (!owner) return;
    owner->type = TypeOf(rb);
    world_.SetType(owner->handle, owner->type);
    world_.SetMass(owner->handle, rb.Mass());
    world_.SetUseGravity(owner->handle, rb.UseGravity());
    world_.SetFreezeRotation(owner->handle, rb.FreezeRotation());
}

// ---- stepping ----

void PhysicsSystem::SyncOwner(BodyOwner& owner, bool flags) {
    Transform& t = *owner.transform;
    const std::uint64_t v = t.Version();
    // Comes before the version check, because the early return there would otherwise skip a layer
    // or listener change on an object that has not moved.
    if (flags) {
        const int layer = owner.gameObject->Layer();
        if (layer != owner.layer) {
            owner.layer = layer;
            world_.SetLayer(owner.handle, layer);
        }
        const bool listens = owner.gameObject->HasContactListeners();
        if (listens != owner.listens) {
            owner.listens = listens;
            world_.SetListens(owner.handle, listens);
        }
    }
    if (v == owner.syncedVersion) return;
    // Stored before the pose is checked, so a non-finite transform is not tried again until it
    // changes.
    owner.syncedVersion = v;
    const Vector3 scale = t.LossyScale();
    if (scale != owner.syncedScale) {
        if (owner.rigidbody) {
            RebuildShapes(owner);
        } else {
            // An owner without a rigidbody has one collider, at index 0 already, so no renumbering
            // is needed.
            FillShapes(owner);
            owner.syncedScale = scale;
            world_.SetShapes(owner.handle, shapeScratch_, scale);
        }
    }
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    if (!Finite(p) || !Finite(q)) {
        // Logged once per owner, not at each change; the body keeps its last good pose.
        if (!owner.warnedNonFinite) {
            owner.warnedNonFinite = true;
            Log::Error("Physics: ignored a non-finite transform on \"" + owner.gameObject->Name() + "\"");
        }
        return;
    }
    world_.SetPose(owner.handle, p, q);
}

void PhysicsSystem::SyncTransforms() {
    for (std::size_t i = 0; i < owners_.size(); ++i) SyncOwner(*owners_[i], true);
}

void PhysicsSystem::ApplyMove(BodyOwner& o) {
    // The caller has checked that a move is queued, so without a rotation it must be a position.
    if (!o.hasMoveRotation) {
        world_.MoveBodyPosition(o.handle, o.movePosition);
        return;
    }
    // A move with just a rotation turns the body where it stands.
    const Vector3 p = o.hasMovePosition ? o.movePosition : world_.Position(o.handle);
    world_.MoveBody(o.handle, p, o.moveRotation);
}

void PhysicsSystem::WriteBack() {
    for (const BodyHandle& h : world_.MovedBodies()) {
        Vector3 p;
        Quaternion q;
        bool turns = true;
        // Three cases follow: a body that can turn takes the stepped pose q; one that cannot gets
        // its position alone; one that cannot but was given a rotation move takes the world's
        // rotation.
        void* user = world_.MovedPose(h, p, q, turns);
        auto* o = static_cast<BodyOwner*>(user);
        if (!o) continue;
        // A body that cannot turn keeps the rotation it was given, unless this step's
        // move turned it.
        if (!turns && !o->hasMoveRotation)
            o->transform->SetPosition(p);
        else
            o->transform->SetPositionAndRotation(p, o->hasMoveRotation && !turns ? world_.Rotation(h) : q);
        // Without this, the version raised by the write would make the next SyncOwner push the
        // pose back as a teleport.
        o->syncedVersion = o->transform->Version();
    }
    for (BodyOwner* o : movedOwners_) {
        const bool rotated = o->hasMoveRotation;
        // Cleared in this second pass because the first one still reads hasMoveRotation.
        o->hasMovePosition = o->hasMoveRotation = false;
        if (o->type == BodyType::Dynamic) continue;  // done above
        if (rotated) {
            Vector3 p;
            Quaternion q;
            world_.Pose(o->handle, p, q);
            o->transform->SetPositionAndRotation(p, q);
        } else {
            o->transform->SetPosition(world_.Position(o->handle));
        }
        o->syncedVersion = o->transform->Version();
    }
    movedOwners_.clear();
}

void PhysicsSystem::FixedStep(float dt) {
    FlushPending();
    AdoptPendingMoves();
    // One pass: teleports from changed transforms, then the queued move on top.
    movedOwners_.clear();
    // Layers and listeners are looked at only when some object's changed.
    const Engine::World* w = Engine::World::Current();
    const std::uint64_t flagsVersion = w ? w->objectFlagsVersion : 0;
    // The counter is compared with the one seen last step, so an unchanged world skips the layer
    // and listener lookups for all owners. With no current world it counts as 0.
    const bool flags = flagsVersion != seenFlagsVersion_;
    seenFlagsVersion_ = flagsVersion;
    for (std::size_t i = 0; i < owners_.size(); ++i) {
        BodyOwner& o = *owners_[i];
        SyncOwner(o, flags);
        if (!o.HasMove()) continue;
        ApplyMove(o);
        // Remembered for WriteBack, which copies the pose of moved bodies that are not dynamic and
        // clears the move flags.
        movedOwners_.push_back(&o);
    }
    world_.Step(dt);
    WriteBack();
    // Last, so handlers see transforms already at their stepped poses.
    Dispatch();
}

// ---- notifications ----

void PhysicsSystem::SendCollision(const WorldContactEvent& e, bool toA, Collider& self, Collider& other) {
    // Called once for each side; toA says that self is the event's side a.
    auto* selfOwner = static_cast<BodyOwner*>(toA ? e.userA : e.userB);
    auto* otherOwner = static_cast<BodyOwner*>(toA ? e.userB : e.userA);
    // World points lie on b's surface with normals from b toward a. A side without a body
    // takes the body's view, so both see the normal leave the static surface.
    bool viewFromA = toA;
    // With a rigidbody as a and a static floor as b, both calls end with viewFromA true and get
    // the same normal. With two rigidbodies each side gets its own view, with opposite normals.
    if (!selfOwner->rigidbody && otherOwner->rigidbody) viewFromA = !toA;
    // One shared object, refilled for each message to reuse its contact storage, so its contents
    // last only until the next send.
    Collision& c = collisionScratch_;
    c.collider = &other;
    c.gameObject = &other.GetGameObject();
    c.rigidbody = other.AttachedRigidbody();
    c.contacts.clear();
    const auto& pts = world_.ContactPoints();
    for (std::uint32_t k = 0; k < e.pointCount; ++k) {
        const WorldContactPoint& wp = pts[e.firstPoint + k];
        ContactPoint cp;
        cp.separation = wp.separation;
        if (viewFromA) {
            cp.point = wp.point;
            cp.normal = wp.normal;
        } else {
            // Moves the point from b's surface to a's: point (0,0,0), normal (0,1,0) and
            // separation -0.1 give (0,-0.1,0), with the normal turned to (0,-1,0).
            cp.point = wp.point + wp.normal * wp.separation;
            cp.normal = -wp.normal;
        }
        c.contacts.push_back(cp);
    }
    // A body that is no longer valid counts as standing still.
    Vector3 vSelf = world_.IsValid(toA ? e.a : e.b) ? world_.Velocity(toA ? e.a : e.b) : Vector3::Zero();
    Vector3 vOther = world_.IsValid(toA ? e.b : e.a) ? world_.Velocity(toA ? e.b : e.a) : Vector3::Zero();
    c.relativeVelocity = vSelf - vOther;
    self.GetGameObject().SendCollisionEnter(c);
}

void PhysicsSystem::Dispatch() {
    const std::vector<WorldContactEvent>& events = world_.Events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        // A copy, so the event stays whole while handlers run.
        const WorldContactEvent e = events[i];
        if (!world_.IsValid(e.a) || !world_.IsValid(e.b)) continue;  // a side went away meanwhile
        auto* oa = static_cast<BodyOwner*>(e.userA);
        auto* ob = static_cast<BodyOwner*>(e.userB);
        Collider* ca = oa->ColliderFor(e.shapeA);
        Collider* cb = ob->ColliderFor(e.shapeB);
        if (!ca || !cb) continue;
        // Read before any message goes out: a handler that destroys a body has its owner reset,
        // and the fields would then be empty.
        GameObject* ga = oa->gameObject;
        GameObject* gb = ob->gameObject;
        if (e.trigger) {
            if (e.kind == PairEvent::Enter) world_.MarkAnnounced(e.a, e.b);
            auto send = [&](GameObject* go, Collider& other) {
                if (!CanReceive(go)) return;
                switch (e.kind) {
                    case PairEvent::Enter: go->SendTriggerEnter(other); break;
                    case PairEvent::Stay: go->SendTriggerStay(other); break;
                    case PairEvent::Exit: go->SendTriggerExit(other); break;
                }
            };
            send(ga, *cb);
            // The first side may have destroyed either object; the colliders' memory
            // lives to the end of the frame, their objects' state tells what is left.
            if (e.kind != PairEvent::Exit && !world_.IsValid(e.b)) continue;
            send(gb, *ca);
        } else if (e.kind == PairEvent::Enter) {
            // Solid contacts are reported on Enter alone; their other events pass without a
            // message.
            if (CanReceive(ga)) SendCollision(e, true, *ca, *cb);
            if (!world_.IsValid(e.b) || !CanReceive(gb)) continue;
            SendCollision(e, false, *cb, *ca);
        }
    }
}

// Raises the exits of a body being removed or reshaped, at once rather than at the end of the
// step. Both owners must still hold their colliders, which is why callers change the lists
// afterwards.
void PhysicsSystem::DispatchExits(const std::vector<WorldContactEvent>& exits) {
    for (const WorldContactEvent& e : exits) {
        auto* oa = static_cast<BodyOwner*>(e.userA);
        auto* ob = static_cast<BodyOwner*>(e.userB);
        if (!oa || !ob) continue;
        Collider* ca = oa->ColliderFor(0);
        Collider* cb = ob->ColliderFor(0);
        if (!ca || !cb) continue;
        if (CanReceive(oa->gameObject)) oa->gameObject->SendTriggerExit(*cb);
        if (CanReceive(ob->gameObject)) ob->gameObject->SendTriggerExit(*ca);
    }
}

// ---- queries ----

bool PhysicsSystem::Raycast(Vector3 from, Vector3 to, std::uint32_t mask, QueryTriggerInteraction q, RaycastHit* hit) {
    // Lets a ray hit colliders that were queued since the last step.
    FlushPending();
    const bool triggers =
        q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    WorldRayHit h;
    if (!world_.Raycast(from, to, mask, triggers, h)) return false;
    auto* owner = static_cast<BodyOwner*>(world_.User(h.body));
    Collider* c = owner ? owner->ColliderFor(h.shapeIndex) : nullptr;
    // A body hit without a collider to name counts as a miss, and nothing is written to hit.
    if (!c) return false;
    // The caller may pass null when it just needs to know whether something was hit.
    if (hit) {
        hit->point = h.point;
        hit->normal = h.normal;
        hit->distance = h.distance;
        hit->collider = c;
        hit->rigidbody = c->AttachedRigidbody();
        hit->transform = &c->GetTransform();
    }
    return true;
}

}  // namespace Engine
