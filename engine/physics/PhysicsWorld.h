#pragma once
// PhysicsWorld: our wrapper around one btDiscreteDynamicsWorld, in plain math types.
// It owns every Bullet object (world, shapes, bodies) and knows nothing of components:
// the physics subsystem maps colliders and rigid bodies onto its bodies.
//
// Bodies: Static (no rigid body: never moves by itself), Dynamic (simulated) and
// Kinematic (moved explicitly). Any of them can be a trigger (no contact response).
// Pairs are filtered by our own broadphase callback: layer matrix, "same owner group"
// and "at least one side is not static". Unlike Bullet's default filter this lets a
// kinematic body pair with static geometry, so explicitly moved bodies (projectiles,
// walking enemies, the player) get real contact manifolds against walls: Bullet runs
// the narrow phase for such pairs (a kinematic body is always active) and the solver
// ignores them (both sides have infinite mass). Contacts are read from the dispatcher's
// manifolds after each step and compared with the previous step's set, which yields
// enter / stay / exit without Bullet's global contact callbacks; a touch neither side
// listens for is skipped there.
//
// Cost: Bullet walks every body each step, so the bodies sit in chunks in creation order
// with the btRigidBody inline, equal primitives share one shape (ShapeCache), and the
// contact scan keys pairs by slot computed from the body's address, reading only the
// manifolds. Thousands of explicitly moved bodies then cost little more than the same
// scene built on Bullet directly (bench/physics).
//
// One collider is one Bullet primitive: an off-centre one moves the Bullet body to its
// centre (the poses handed out are the object's), so only several colliders make a
// compound. Casts take their candidates from the broadphase (GridBroadphase, in place of
// Bullet's tree) and test the primitives in closed form (ShapeRaycast), which is exact
// where Bullet's convex cast iterates.
//
// Deterministic for the same sequence of calls: one thread, fixed step, no clocks.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTransform;

namespace Engine {

class ShapeCache;
class CapsuleBoxCollision;

enum class BodyType : std::uint8_t { Static, Dynamic, Kinematic };

// One primitive of a body, in the body's local space (scale already applied by the caller
// through BodyScale below).
struct ShapeDesc {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};  // box: full size
    float radius = 0.5f;             // sphere, capsule
    float height = 2.0f;             // capsule: total height including both caps
    int direction = 1;               // capsule axis: 0 = x, 1 = y, 2 = z
};

// Index + generation; 0 is none.
struct BodyHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool IsNone() const { return index == 0; }
    constexpr bool operator==(const BodyHandle& o) const { return index == o.index && generation == o.generation; }
    constexpr bool operator!=(const BodyHandle& o) const { return !(*this == o); }
};

struct BodyDesc {
    BodyType type = BodyType::Static;
    bool isTrigger = false;
    int layer = 0;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    float mass = 1.0f;
    bool useGravity = true;
    bool freezeRotation = false;
    // Bodies of one group never pair with each other (a trigger riding on its own body).
    std::uint32_t group = 0;
    // Someone wants this body's contact reports. Pairs without a dynamic body can only
    // report; when neither side listens (and neither is a trigger) they are not made.
    bool listens = true;
    void* user = nullptr;
};

struct WorldRayHit {
    BodyHandle body;
    int shapeIndex = 0;  // which ShapeDesc of the body was hit
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

struct WorldContactPoint {
    Vector3 point;   // on the surface of b
    Vector3 normal;  // points away from b, toward a
    float separation = 0.0f;
};

enum class PairEvent : std::uint8_t { Enter, Stay, Exit };

struct WorldContactEvent {
    PairEvent kind = PairEvent::Enter;
    bool trigger = false;
    BodyHandle a, b;
    void* userA = nullptr;
    void* userB = nullptr;
    int shapeA = 0, shapeB = 0;
    std::uint32_t firstPoint = 0, pointCount = 0;  // into ContactPoints()
};

class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;
    // A manifold point this close (or overlapping) counts as touching.
    static constexpr float kTouchDistance = 0.01f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyHandle CreateBody(const BodyDesc& desc, std::span<const ShapeDesc> shapes);
    // Removes the body at once. Trigger pairs it was in whose enter was reported are
    // appended to exitsOut (when given) so the caller can report their exit.
    void DestroyBody(BodyHandle h, std::vector<WorldContactEvent>* exitsOut = nullptr);
    // Ends every pair of the body now (exits of announced trigger pairs into exitsOut);
    // pairs that still touch are reported as new after the next step.
    void ClearPairs(BodyHandle h, std::vector<WorldContactEvent>* exitsOut);
    bool IsValid(BodyHandle h) const;
    void* User(BodyHandle h) const;
    std::size_t BodyCount() const { return liveCount_; }

    void SetShapes(BodyHandle h, std::span<const ShapeDesc> shapes, Vector3 scale);
    void SetType(BodyHandle h, BodyType type);
    BodyType Type(BodyHandle h) const;
    void SetLayer(BodyHandle h, int layer);
    void SetTrigger(BodyHandle h, bool trigger);
    void SetListens(BodyHandle h, bool listens);
    void SetMass(BodyHandle h, float mass);
    void SetUseGravity(BodyHandle h, bool on);
    void SetFreezeRotation(BodyHandle h, bool freeze);

    // Teleport: no velocity is derived from the jump.
    void SetPose(BodyHandle h, Vector3 position, Quaternion rotation);
    // Explicit move for the next step: kinematic bodies sweep there (their velocity
    // follows from the move, so they push dynamic bodies); dynamic ones jump there.
    void MoveBody(BodyHandle h, Vector3 position, Quaternion rotation);
    // MoveBody keeping the current rotation.
    void MoveBodyPosition(BodyHandle h, Vector3 position);
    Vector3 Position(BodyHandle h) const;
    Quaternion Rotation(BodyHandle h) const;
    // Position and rotation in one look-up; false (and identity) for a stale handle.
    bool Pose(BodyHandle h, Vector3& position, Quaternion& rotation) const;
    Vector3 Velocity(BodyHandle h) const;
    void SetVelocity(BodyHandle h, Vector3 v);
    Vector3 AngularVelocity(BodyHandle h) const;
    void SetAngularVelocity(BodyHandle h, Vector3 v);
    void ApplyImpulse(BodyHandle h, Vector3 impulse);
    void ApplyForce(BodyHandle h, Vector3 force);
    // True when the body moved in the last step (dynamic, awake).
    bool IsAwake(BodyHandle h) const;
    Bounds GetBounds(BodyHandle h) const;

    void SetGravity(Vector3 g);
    Vector3 Gravity() const;
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // One simulation step of dt, then the contact events of that step.
    void Step(float dt);
    const std::vector<WorldContactEvent>& Events() const { return events_; }
    const std::vector<WorldContactPoint>& ContactPoints() const { return points_; }
    // Marks a trigger pair's enter as reported (so an early removal reports its exit).
    void MarkAnnounced(BodyHandle a, BodyHandle b);

    // Closest hit along the segment from..to among bodies whose layer is in mask.
    bool Raycast(Vector3 from, Vector3 to, std::uint32_t layerMask, bool hitTriggers, WorldRayHit& hit);
    // Puts new and changed bodies into Bullet's world (steps and casts do it first).
    void Flush();

    // For write-back: the body's user, its position, and (when it can turn, else left as is)
    // its rotation; null for a stale handle.
    void* MovedPose(BodyHandle h, Vector3& position, Quaternion& rotation, bool& turns) const;
    // Dynamic bodies that were awake in the last step (their poses changed).
    const std::vector<BodyHandle>& MovedBodies() const { return moved_; }

    // For inspection; every object in it must be one of our bodies.
    btDiscreteDynamicsWorld& Bullet() {
        Flush();
        return *world_;
    }

private:
    struct Body;
    struct Shapes;
    struct Pair;
    struct Touch;
    struct ChunkStart {
        std::uintptr_t address;
        std::uint32_t chunk;
    };
    class Filter;
    class Broadphase;
    class DynamicsWorld;
    class Dispatcher;
    class RayProbe;

    // Bodies live in fixed-size chunks, each with its Bullet body inline: Bullet walks
    // them every step, so they sit together in creation order instead of scattered
    // over the heap between the game's objects. Addresses never move.
    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    Body& Slot(std::uint32_t index) const;
    Shapes& ShapesOf(std::uint32_t index) const;
    Body* Get(BodyHandle h);
    const Body* Get(BodyHandle h) const;
    static Body& Of(const btCollisionObject& o);
    // The slot of a Bullet body from its address alone (no read of the body); hint is
    // the chunk found last time, updated.
    std::uint32_t IndexOf(const btCollisionObject* o, std::size_t& hint) const;
    void Resolve(Pair& p) const;
    void BuildShape(Body& b, std::span<const ShapeDesc> shapes, Vector3 scale);
    void ReleaseShape(Body& b);
    // The Bullet body's pose for an object pose, and back (they differ by a collider's centre).
    static btTransform BodyPose(const Body& b, Vector3 position, Quaternion rotation);
    static Vector3 ObjectPosition(const Body& b, const btTransform& t);
    void ApplyType(Body& b);
    static void ApplyFreeze(btRigidBody& rb, bool freeze);
    void AddToWorld(Body& b);
    void TakeOut(Body& b);
    void RefreshAabb(Body& b);
    void Readd(Body& b);
    bool PairAllowed(const Body& a, const Body& b) const;
    void CollectContacts();
    void AddDynamic(Body& b);
    void RemoveDynamic(Body& b);

    std::unique_ptr<ShapeCache> shapes_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<CapsuleBoxCollision> capsuleBox_;  // outlives the dispatcher using it
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    Broadphase* grid_ = nullptr;  // broadphase_, as what it is
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<Body[]>> chunks_;
    std::vector<std::unique_ptr<Shapes[]>> shapeChunks_;  // same slots
    std::vector<ChunkStart> chunkOrder_;                  // chunks by address
    std::uint32_t slotCount_ = 1;                         // slot 0 unused
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> dynamic_;   // slots of dynamic bodies
    std::vector<std::uint32_t> addQueue_;  // slots waiting to enter Bullet's world
    std::vector<BodyHandle> moved_;
    std::size_t liveCount_ = 0;
    int heard_ = 0;  // bodies in Bullet's world that listen or are triggers
    std::uint32_t nextGeneration_ = 1;
    std::uint32_t layerMatrix_[kLayerCount];

    // Touching pairs of the last step, sorted by key; scratch for this step.
    std::vector<Pair> touching_;
    std::vector<Pair> current_;
    std::vector<Touch> touches_;
    std::vector<WorldContactEvent> events_;
    std::vector<WorldContactPoint> points_;
};

}  // namespace Engine
