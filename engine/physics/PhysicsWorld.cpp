#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/CapsuleBoxCollision.h"
#include "engine/physics/GridBroadphase.h"
#include "engine/physics/LinearContactSolver.h"
#include "engine/physics/ShapeCache.h"
#include "engine/physics/ShapeRaycast.h"

namespace Engine {

namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// What the pair filter needs, packed into the broadphase proxy's filter group when a body
// enters the world (every change that matters re-enters it): the broadphase offers the same
// rejected candidates every step, so the filter must not chase each body's memory.
enum ProxyBits : int {
    kLayerBits = 0x1F,
    kStaticBit = 1 << 5,
    kDynamicBit = 1 << 6,
    kHeardBit = 1 << 7,  // listened to, or a trigger
    kShapelessBit = 1 << 8,
    kGroupedBit = 1 << 9,
    kBodyBit = 1 << 10,  // never zero: Bullet's own queries test the group against their masks
    kSnugBit = 1 << 11,  // small enough that its contacts start within its box's margin
};

// The lower index fills the high half, so both orders of a pair give the same key: bodies 7 and 3
// give (3 << 32) | 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

RayPrimitive PrimitiveOf(const btCollisionShape& shape, const btVector3& center) {
    RayPrimitive p;
    p.center = FromBt(center);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            p.kind = RayPrimitive::Kind::Box;
            p.half = FromBt(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            p.kind = RayPrimitive::Kind::Capsule;
            p.axis = static_cast<std::uint8_t>(c.getUpAxis());
            p.radius = c.getRadius();
            p.halfHeight = c.getHalfHeight();
            break;
        }
        default:
            p.kind = RayPrimitive::Kind::Sphere;
            p.radius = static_cast<const btSphereShape&>(shape).getRadius();
            break;
    }
    return p;
}

}  // namespace

// The fields read every step come first, then the Bullet body itself.
struct alignas(64) PhysicsWorld::Body {
    std::uint32_t generation = 0;  // 0: free slot
    std::uint32_t index = 0;
    BodyType type = BodyType::Static;
    bool trigger = false;
    bool shapeless = false;
    bool useGravity = true;
    bool freezeRotation = false;
    bool listens = true;
    bool inWorld = false;  // in Bullet's world (and broadphase)
    bool queued = false;   // listed in addQueue_
    int proxyBits = 0;     // the filter bits it entered the world with
    int layer = 0;
    std::uint32_t group = 0;
    std::int32_t dynamicSlot = -1;
    float mass = 1.0f;
    void* user = nullptr;
    bool offset = false;        // the Bullet body sits at the one collider's centre
    btVector3 center{0, 0, 0};  // that centre in the object's frame (scaled)
    std::optional<btRigidBody> rb;
    btCollisionShape* root = nullptr;  // a shared primitive, or the compound in Shapes
};

// What a step never reads, kept beside the bodies so Bullet's passes over them stay dense.
struct PhysicsWorld::Shapes {
    std::unique_ptr<btCompoundShape> compound;  // its children are shared primitives
    std::vector<btCollisionShape*> children;
    std::vector<RayPrimitive> prims;  // the shapes again, for exact casts
};

// A touching body pair. Only key and manifold are known for every pair; handles and the
// trigger flag are looked up ("resolved") when the pair has something to report, so the
// per-step scan reads Bullet's manifolds and not the bodies behind them.
struct PhysicsWorld::Pair {
    std::uint64_t key = 0;
    const btPersistentManifold* manifold = nullptr;
    BodyHandle a, b;  // a has the lower index
    bool resolved = false;
    bool trigger = false;
    bool announced = false;  // only trigger pairs get announced
    // Tells which of the manifold's two surfaces and child indices belong to a, since Bullet's
    // order of bodies need not follow the slot order.
    bool aIsBody0 = true;
};

struct PhysicsWorld::Touch {
    std::uint64_t key = 0;
    const btPersistentManifold* manifold = nullptr;
};

// The broadphase looks for new pairs around every proxy that moved. A body that is
// neither dynamic nor heard can only pair with one that is; while the world holds none of
// those, that search cannot find anything the filter would keep, so it is skipped.
class PhysicsWorld::Broadphase final : public GridBroadphase {
public:
    int partners = 0;  // bodies in the world that are dynamic or heard
    int rays = 0;      // casts since the last step

    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override {
        if (partners > 0 || (proxy->m_collisionFilterGroup & (kDynamicBit | kHeardBit)) != 0) {
            Move(proxy, aabbMin, aabbMax, dispatcher, true, kPairedPrediction);
            return;
        }
        // Moves the proxy's box without its pair search.
        ++quietMoves_;
        Move(proxy, aabbMin, aabbMax, dispatcher, false, stretch_ ? kQuietPrediction : 0);
    }

    // Once a step, before the pairs are looked for.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override {
        // With no pairs to find, a quiet box stretched ahead of its motion spares most
        // re-filing but hands rays more candidates: worth it unless casts outnumber the moves.
        stretch_ = 2 * rays <= 3 * quietMoves_;
        rays = 0;
        quietMoves_ = 0;
        GridBroadphase::calculateOverlappingPairs(dispatcher);
    }

private:
    // How far ahead of a proxy's motion its box reaches, in half its size. A little reach
    // spares most re-filing and pair searches of a walking crowd for a few more near pairs
    // (which skip the narrow phase); quiet proxies have no pairs to pay for.
    static constexpr btScalar kPairedPrediction = 0.25f;
    static constexpr btScalar kQuietPrediction = 0.5f;
    int quietMoves_ = 0;
    bool stretch_ = false;
};

// Bullet derives every kinematic body's velocity each step from its last two poses, with a
// rotation difference (matrix inverse, quaternion, acos) even when the body only slid or
// stood still. Most of ours never turn: an unchanged rotation gives zero angular velocity
// directly, the linear part is the same quotient Bullet computes.
class PhysicsWorld::DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void saveKinematicState(btScalar timeStep) override {
        if (timeStep == btScalar(0)) return;
        // Type changes re-add the body, so the non-static list is current.
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (!body.isKinematicObject() || body.getActivationState() == ISLAND_SLEEPING) continue;
            const btTransform& now = body.getWorldTransform();
            const btTransform& was = body.getInterpolationWorldTransform();
            if (!(now.getBasis() == was.getBasis())) {
                body.saveKinematicState(timeStep);
                continue;
            }
            const btVector3 linear = (now.getOrigin() - was.getOrigin()) / timeStep;
            body.setLinearVelocity(linear);
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setInterpolationLinearVelocity(linear);
            body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
            body.setInterpolationWorldTransform(now);
        }
    }

    // A body that cannot turn and does not spin only slides: its pose ahead is its position
    // moved along, where Bullet would also run the rotation through a quaternion and back.
    static bool Slides(const btRigidBody& body) {
        return body.getAngularFactor().isZero() && body.getAngularVelocity().isZero();
    }
    static void SlideAhead(const btRigidBody& body, btScalar timeStep, btTransform& out) {
        out = body.getWorldTransform();
        out.setOrigin(out.getOrigin() + body.getLinearVelocity() * timeStep);
    }

    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (body.isStaticOrKinematicObject()) continue;
            body.applyDamping(timeStep);  // velocities are integrated in the solver
            if (Slides(body))
                SlideAhead(body, timeStep, body.getInterpolationWorldTransform());
            else
                body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
        }
    }

    // Predictive contacts come only from bodies with continuous collision; Bullet still
    // works out every body's pose ahead to find that out.
    void createPredictiveContacts(btScalar timeStep) override {
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() != 0)
                createPredictiveContactsInternal(&body, 1, timeStep);
            else
                body->setHitFraction(1.f);
        }
    }

    void integrateTransforms(btScalar timeStep) override {
        if (m_applySpeculativeContactRestitution) {
            btDiscreteDynamicsWorld::integrateTransforms(timeStep);
            return;
        }
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            // Bodies with continuous collision keep Bullet's integration with its motion clamp.
            if (!Slides(*body) || (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() != 0)) {
                integrateTransformsInternal(&body, 1, timeStep);
                continue;
            }
            body->setHitFraction(1.f);
            if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
            btTransform ahead;
            SlideAhead(*body, timeStep, ahead);
            body->proceedToTransform(ahead);
        }
    }
};

// Contacts start within a pair's breaking threshold, the smaller of the two shapes' (a share
// of each one's size). Every box carries the default threshold on each side, so when one
// shape is small enough and the boxes are apart, the pair cannot touch: the narrow phase
// need not run unless it still holds points to drop.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) { setNearCallback(&Near); }

    static bool Snug(const btCollisionShape& shape) {
        return shape.getContactBreakingThreshold(gContactBreakingThreshold) <= 2 * gContactBreakingThreshold;
    }

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const btBroadphaseProxy& a = *pair.m_pProxy0;
        const btBroadphaseProxy& b = *pair.m_pProxy1;
        if (((a.m_collisionFilterGroup | b.m_collisionFilterGroup) & kSnugBit) != 0 &&
            !TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
            if (!pair.m_algorithm) return;
            btManifoldArray& held = static_cast<Dispatcher&>(dispatcher).held_;
            held.resize(0);
            pair.m_algorithm->getAllContactManifolds(held);
            bool points = false;
            for (int i = 0; i < held.size() && !points; ++i) points = held[i]->getNumContacts() > 0;
            if (!points) return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    btManifoldArray held_;  // scratch
};

class PhysicsWorld::Filter : public btOverlapFilterCallback {
public:
    explicit Filter(const PhysicsWorld& w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const int a = p0->m_collisionFilterGroup, b = p1->m_collisionFilterGroup;
        if (((a | b) & kShapelessBit) != 0) return false;
        if ((a & b & kStaticBit) != 0) return false;
        // Without a dynamic side a pair only reports; nobody to report to, no pair.
        if (((a | b) & (kDynamicBit | kHeardBit)) == 0) return false;
        if (!world_.LayersCollide(a & kLayerBits, b & kLayerBits)) return false;
        if ((a & b & kGroupedBit) == 0) return true;
        // Only live bodies are in Bullet's world.
        return world_.PairAllowed(Of(*static_cast<const btCollisionObject*>(p0->m_clientObject)),
                                  Of(*static_cast<const btCollisionObject*>(p1->m_clientObject)));
    }

private:
    const PhysicsWorld& world_;
};

// The broadphase finds the candidates along the ray; the shapes are tested exactly here.
class PhysicsWorld::RayProbe final : public btBroadphaseRayCallback {
public:
    RayProbe(const PhysicsWorld& world, Vector3 from, Vector3 dir, float length, std::uint32_t mask, bool triggers)
        : world_(world), from_(ToBt(from)), dir_(ToBt(dir)), best_(length), mask_(mask), triggers_(triggers) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir_[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir_[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // The broadphase offers boxes grown for motion; the proxy's own box is a cheaper first test.
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar entry;
        if (!btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, entry, 0.0f, best_)) return true;
        const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Body& b = Of(o);
        if (b.shapeless || (b.trigger && !triggers_) || ((mask_ >> b.layer) & 1u) == 0) return true;
        const btTransform& t = o.getWorldTransform();
        const btMatrix3x3& basis = t.getBasis();
        const Vector3 localFrom = FromBt((from_ - t.getOrigin()) * basis);
        const Vector3 localDir = FromBt(dir_ * basis);
        const std::vector<RayPrimitive>& prims = world_.ShapesOf(b.index).prims;
        for (std::size_t i = 0; i < prims.size(); ++i) {
            const RayPrimitive& p = prims[i];
            float d;
            Vector3 n;
            if (RaycastPrimitive(p, localFrom - p.center, localDir, best_, d, n) && (!body || d < best_)) {
                best_ = d;
                m_lambda_max = d;  // nothing beyond the nearest hit can matter
                normal = FromBt(basis * ToBt(n));
                body = &b;
                shapeIndex = static_cast<int>(i);
            }
        }
        return true;
    }

    float Distance() const { return best_; }

    const Body* body = nullptr;
    int shapeIndex = 0;
    Vector3 normal;

private:
    const PhysicsWorld& world_;
    btVector3 from_, dir_;
    float best_;
    std::uint32_t mask_;
    bool triggers_;
};

PhysicsWorld::PhysicsWorld() {
    shapes_ = std::make_unique<ShapeCache>();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get());
    capsuleBox_ = std::make_unique<CapsuleBoxCollision>();
    capsuleBox_->Register(*dispatcher_);
    auto broadphase = std::make_unique<Broadphase>();
    grid_ = broadphase.get();
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<LinearContactSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<Filter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static bodies are re-boxed by hand when moved; the rest are active anyway.
    world_->setForceUpdateAllAabbs(false);
    for (std::uint32_t& row : layerMatrix_) row = 0xFFFFFFFFu;
}

PhysicsWorld::~PhysicsWorld() {
    for (std::uint32_t i = 1; i < slotCount_; ++i) {
        Body& b = Slot(i);
        if (!b.rb) continue;
        TakeOut(b);
        b.rb.reset();
        ReleaseShape(b);
    }
    chunks_.clear();
}

// The high bits of the index pick the chunk and the low bits the place in it, which needs
// kChunkSize to equal 1 << kChunkBits. Adding a chunk moves no existing Body, and Bullet's user
// pointers depend on that.
PhysicsWorld::Body& PhysicsWorld::Slot(std::uint32_t index) const {
    return chunks_[index >> kChunkBits][index & (kChunkSize - 1)];
}

PhysicsWorld::Shapes& PhysicsWorld::ShapesOf(std::uint32_t index) const {
    return shapeChunks_[index >> kChunkBits][index & (kChunkSize - 1)];
}

PhysicsWorld::Body& PhysicsWorld::Of(const btCollisionObject& o) { return *static_cast<Body*>(o.getUserPointer()); }

// A handle goes stale when its slot is freed or reused: {5, 12} finds nothing once slot 5 holds
// generation 13. Callers answer the null with a no-op or a neutral value, so a stale handle cannot
// reach the slot's new body.
PhysicsWorld::Body* PhysicsWorld::Get(BodyHandle h) {
    if (h.index == 0 || h.index >= slotCount_) return nullptr;
    Body& b = Slot(h.index);
    return (b.rb && b.generation == h.generation) ? &b : nullptr;
}

const PhysicsWorld::Body* PhysicsWorld::Get(BodyHandle h) const { return const_cast<PhysicsWorld*>(this)->Get(h); }

bool PhysicsWorld::IsValid(BodyHandle h) const { return Get(h) != nullptr; }

void* PhysicsWorld::User(BodyHandle h) const {
    const Body* b = Get(h);
    return b ? b->user : nullptr;
}

bool PhysicsWorld::PairAllowed(const Body& a, const Body& b) const {
    if (a.shapeless || b.shapeless) return false;
    if (a.group != 0 && a.group == b.group) return false;
    if (a.type == BodyType::Static && b.type == BodyType::Static) return false;
    // Without a dynamic side a pair only reports; nobody to report to, no pair.
    if (a.type != BodyType::Dynamic && b.type != BodyType::Dynamic && !a.listens && !b.listens && !a.trigger &&
        !b.trigger)
        return false;
    return LayersCollide(a.layer, b.layer);
}

void PhysicsWorld::BuildShape(Body& b, std::span<const ShapeDesc> shapes, Vector3 scale) {
    // The new shapes are taken before the old ones go, so an unchanged size keeps its shape.
    btCollisionShape* root = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<btCollisionShape*> children;
    Shapes& cold = ShapesOf(b.index);
    cold.prims.clear();  // keeps its capacity: slots are reused
    b.offset = false;
    b.center = btVector3(0, 0, 0);
    if (shapes.empty()) {
        // A body without colliders still moves; it just touches nothing.
        root = shapes_->AcquirePlaceholder();
    } else if (shapes.size() == 1) {
        // One collider needs no compound: an off-centre one moves the Bullet body to its
        // centre instead (Position and the poses we hand out subtract it again).
        root = shapes_->Acquire(shapes[0], scale);
        const Vector3 c = Vector3::Scale(shapes[0].center, scale);
        if (c != Vector3::Zero() && Finite(c)) {
            b.offset = true;
            b.center = ToBt(c);
        }
        cold.prims.push_back(PrimitiveOf(*root, btVector3(0, 0, 0)));
    } else {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
        for (const ShapeDesc& d : shapes) {
            btCollisionShape* child = shapes_->Acquire(d, scale);
            btTransform local = btTransform::getIdentity();
            Vector3 c = Vector3::Scale(d.center, scale);
            local.setOrigin(Finite(c) ? ToBt(c) : btVector3(0, 0, 0));
            compound->addChildShape(local, child);
            children.push_back(child);
            cold.prims.push_back(PrimitiveOf(*child, local.getOrigin()));
        }
        root = compound.get();
    }
    ReleaseShape(b);
    b.shapeless = shapes.empty();
    b.root = root;
    cold.compound = std::move(compound);
    cold.children = std::move(children);
}

btTransform PhysicsWorld::BodyPose(const Body& b, Vector3 position, Quaternion rotation) {
    btTransform t(ToBt(rotation), ToBt(position));
    if (b.offset) t.setOrigin(t.getOrigin() + t.getBasis() * b.center);
    return t;
}

Vector3 PhysicsWorld::ObjectPosition(const Body& b, const btTransform& t) {
    if (!b.offset) return FromBt(t.getOrigin());
    return FromBt(t.getOrigin() - t.getBasis() * b.center);
}

void PhysicsWorld::ReleaseShape(Body& b) {
    Shapes& cold = ShapesOf(b.index);
    if (cold.compound) {
        for (btCollisionShape* c : cold.children) shapes_->Release(c);
        cold.children.clear();
        cold.compound.reset();
    } else {
        shapes_->Release(b.root);
    }
    b.root = nullptr;
}

void PhysicsWorld::ApplyType(Body& b) {
    btRigidBody& rb = *b.rb;
    int flags =
        rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.trigger || b.shapeless) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    switch (b.type) {
        case BodyType::Static:
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
            rb.setCollisionFlags(flags);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyType::Kinematic:
            // setMassProps(0) marks a body static; a kinematic one must not be (Bullet
            // would leave it out of its moving bodies and never derive its velocity).
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.setCollisionFlags(flags);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyType::Dynamic: {
            btVector3 inertia(0, 0, 0);
            float mass = (std::isfinite(b.mass) && b.mass > 1e-4f) ? b.mass : 1e-4f;
            b.root->calculateLocalInertia(mass, inertia);
            rb.setMassProps(mass, inertia);
            rb.setCollisionFlags(flags);
            rb.updateInertiaTensor();
            rb.forceActivationState(ACTIVE_TAG);
            rb.activate(true);
            break;
        }
    }
    ApplyFreeze(rb, b.freezeRotation);
    if (b.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(world_->getGravity());
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    if (b.type == BodyType::Dynamic)
        AddDynamic(b);
    else
        RemoveDynamic(b);
}

// A body that cannot turn has no gyroscopic effect either: the solver need not work it out.
void PhysicsWorld::ApplyFreeze(btRigidBody& rb, bool freeze) {
    rb.setAngularFactor(freeze ? 0.0f : 1.0f);
    if (freeze)
        rb.setFlags(rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    else
        rb.setFlags(rb.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

void PhysicsWorld::AddDynamic(Body& b) {
    if (b.dynamicSlot >= 0) return;
    b.dynamicSlot = static_cast<std::int32_t>(dynamic_.size());
    dynamic_.push_back(b.index);
}

void PhysicsWorld::RemoveDynamic(Body& b) {
    if (b.dynamicSlot < 0) return;
    // The last entry fills the gap: taking slot 4 out of {4, 7, 9} leaves {9, 7}. The body may
    // itself be the last entry, so its own -1 is written after the moved entry's new place.
    std::uint32_t last = dynamic_.back();
    dynamic_[static_cast<std::size_t>(b.dynamicSlot)] = last;
    Slot(last).dynamicSlot = b.dynamicSlot;
    dynamic_.pop_back();
    b.dynamicSlot = -1;
}

// A new or changed body enters Bullet's world at the next step or query, once, however
// many settings changed in between: every add and remove walks Bullet's pair cache.
void PhysicsWorld::AddToWorld(Body& b) {
    if (b.queued) return;
    b.queued = true;
    addQueue_.push_back(b.index);
}

void PhysicsWorld::TakeOut(Body& b) {
    if (!b.inWorld) return;
    world_->removeRigidBody(&*b.rb);
    b.inWorld = false;
    if ((b.proxyBits & (kDynamicBit | kHeardBit)) != 0) --grid_->partners;
    if ((b.proxyBits & kHeardBit) != 0) --heard_;
}

void PhysicsWorld::RefreshAabb(Body& b) {
    if (b.inWorld) world_->updateSingleAabb(&*b.rb);
}

void PhysicsWorld::Flush() {
    for (std::uint32_t slot : addQueue_) {
        Body& b = Slot(slot);
        b.queued = false;
        if (b.generation == 0 || !b.rb || b.inWorld) continue;
        int bits = kBodyBit | (b.layer & kLayerBits);
        if (b.type == BodyType::Static) bits |= kStaticBit;
        if (b.type == BodyType::Dynamic) bits |= kDynamicBit;
        if (b.listens || b.trigger) bits |= kHeardBit;
        if (b.shapeless) bits |= kShapelessBit;
        if (b.group != 0) bits |= kGroupedBit;
        if (Dispatcher::Snug(*b.root)) bits |= kSnugBit;
        b.proxyBits = bits;
        if ((bits & (kDynamicBit | kHeardBit)) != 0) ++grid_->partners;
        if ((bits & kHeardBit) != 0) ++heard_;
        world_->addRigidBody(&*b.rb, bits, -1);
        if (b.type == BodyType::Static) b.rb->forceActivationState(ISLAND_SLEEPING);
        world_->updateSingleAabb(&*b.rb);
        b.inWorld = true;
    }
    addQueue_.clear();
}

void PhysicsWorld::Readd(Body& b) {
    // Removing drops Bullet's pairs; adding finds the overlaps again at once, so a pair
    // that keeps touching is not reported as new.
    TakeOut(b);
    ApplyType(b);
    AddToWorld(b);
}

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc, std::span<const ShapeDesc> shapes) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slotCount_++;
        if ((slot >> kChunkBits) >= chunks_.size()) {
            chunks_.push_back(std::make_unique<Body[]>(kChunkSize));
            shapeChunks_.push_back(std::make_unique<Shapes[]>(kChunkSize));
            const ChunkStart start{reinterpret_cast<std::uintptr_t>(chunks_.back().get()),
                                   static_cast<std::uint32_t>(chunks_.size() - 1)};
            chunkOrder_.insert(
                std::upper_bound(chunkOrder_.begin(), chunkOrder_.end(), start,
                                 [](const ChunkStart& x, const ChunkStart& y) { return x.address < y.address; }),
                start);
        }
    }
    Body& b = Slot(slot);
    b.index = slot;
    b.type = desc.type;
    b.trigger = desc.isTrigger;
    b.layer = (desc.layer >= 0 && desc.layer < kLayerCount) ? desc.layer : 0;
    b.mass = desc.mass;
    b.useGravity = desc.useGravity;
    b.freezeRotation = desc.freezeRotation;
    b.group = desc.group;
    b.listens = desc.listens;
    b.user = desc.user;
    b.dynamicSlot = -1;
    b.generation = nextGeneration_++;
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    BuildShape(b, shapes, desc.scale);

    const btTransform t = BodyPose(b, Finite(desc.position) ? desc.position : Vector3::Zero(),
                                   Finite(desc.rotation) ? desc.rotation.Normalized() : Quaternion::Identity());
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.root);
    info.m_startWorldTransform = t;
    b.rb.emplace(info);
    b.rb->setUserIndex(static_cast<int>(slot));
    b.rb->setUserIndex2(static_cast<int>(b.generation));
    b.rb->setUserPointer(&b);
    ApplyType(b);
    AddToWorld(b);
    ++liveCount_;
    return BodyHandle{slot, b.generation};
}

void PhysicsWorld::DestroyBody(BodyHandle h, std::vector<WorldContactEvent>* exitsOut) {
    Body* b = Get(h);
    if (!b) return;
    ClearPairs(h, exitsOut);
    RemoveDynamic(*b);
    TakeOut(*b);
    b->rb.reset();
    ReleaseShape(*b);
    b->generation = 0;
    b->user = nullptr;
    freeSlots_.push_back(h.index);
    --liveCount_;
}

void PhysicsWorld::ClearPairs(BodyHandle h, std::vector<WorldContactEvent>* exitsOut) {
    if (!Get(h)) return;
    // Announced trigger pairs get an exit for the other side.
    auto it = std::remove_if(touching_.begin(), touching_.end(), [&](const Pair& p) {
        // The two halves of the key are the body indices, so a match needs no look at the bodies.
        // remove_if keeps the remaining pairs in order, which the merge in CollectContacts and the
        // search in MarkAnnounced depend on.
        if ((p.key >> 32) != h.index && (p.key & 0xFFFFFFFFu) != h.index) return false;
        if (exitsOut && p.resolved && p.trigger && p.announced) {
            WorldContactEvent e;
            e.kind = PairEvent::Exit;
            e.trigger = true;
            e.a = p.a;
            e.b = p.b;
            e.userA = User(p.a);
            e.userB = User(p.b);
            exitsOut->push_back(e);
        }
        return true;
    });
    touching_.erase(it, touching_.end());
}

void PhysicsWorld::SetShapes(BodyHandle h, std::span<const ShapeDesc> shapes, Vector3 scale) {
    Body* b = Get(h);
    if (!b) return;
    TakeOut(*b);
    const btVector3 oldCenter = b->offset ? b->center : btVector3(0, 0, 0);
    BuildShape(*b, shapes, scale);
    const btVector3 newCenter = b->offset ? b->center : btVector3(0, 0, 0);
    if (newCenter != oldCenter) {
        // The object stays where it is; the Bullet body follows the new centre.
        btTransform t = b->rb->getWorldTransform();
        const btVector3 shift = t.getBasis() * (newCenter - oldCenter);
        t.setOrigin(t.getOrigin() + shift);
        b->rb->setWorldTransform(t);
        btTransform it = b->rb->getInterpolationWorldTransform();
        it.setOrigin(it.getOrigin() + shift);
        b->rb->setInterpolationWorldTransform(it);
    }
    b->rb->setCollisionShape(b->root);
    ApplyType(*b);
    AddToWorld(*b);
}

void PhysicsWorld::SetType(BodyHandle h, BodyType type) {
    Body* b = Get(h);
    if (!b || b->type == type) return;
    b->type = type;
    Readd(*b);
}

BodyType PhysicsWorld::Type(BodyHandle h) const {
    const Body* b = Get(h);
    return b ? b->type : BodyType::Static;
}

void PhysicsWorld::SetLayer(BodyHandle h, int layer) {
    Body* b = Get(h);
    if (!b) return;
    layer = (layer >= 0 && layer < kLayerCount) ? layer : 0;
    if (b->layer == layer) return;
    b->layer = layer;
    Readd(*b);
}

void PhysicsWorld::SetTrigger(BodyHandle h, bool trigger) {
    Body* b = Get(h);
    if (!b || b->trigger == trigger) return;
    b->trigger = trigger;
    Readd(*b);
}

void PhysicsWorld::SetListens(BodyHandle h, bool listens) {
    Body* b = Get(h);
    if (!b || b->listens == listens) return;
    b->listens = listens;
    Readd(*b);
}

void PhysicsWorld::SetMass(BodyHandle h, float mass) {
    Body* b = Get(h);
    if (!b) return;
    b->mass = mass;
    // A dynamic body needs new inertia at once and is woken by this. Other types just keep the
    // value for when they turn dynamic.
    if (b->type == BodyType::Dynamic) ApplyType(*b);
}

void PhysicsWorld::SetUseGravity(BodyHandle h, bool on) {
    Body* b = Get(h);
    if (!b || b->useGravity == on) return;
    b->useGravity = on;
    ApplyType(*b);
}

void PhysicsWorld::SetFreezeRotation(BodyHandle h, bool freeze) {
    Body* b = Get(h);
    if (!b) return;
    b->freezeRotation = freeze;
    ApplyFreeze(*b->rb, freeze);
    if (freeze) b->rb->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::SetPose(BodyHandle h, Vector3 position, Quaternion rotation) {
    Body* b = Get(h);
    if (!b || !Finite(position) || !Finite(rotation)) return;
    const btTransform t = BodyPose(*b, position, rotation.Normalized());
    b->rb->setWorldTransform(t);
    b->rb->setInterpolationWorldTransform(t);
    if (b->type == BodyType::Dynamic) b->rb->activate(true);
    RefreshAabb(*b);
}

void PhysicsWorld::MoveBody(BodyHandle h, Vector3 position, Quaternion rotation) {
    Body* b = Get(h);
    if (!b || !Finite(position) || !Finite(rotation)) return;
    const btTransform t = BodyPose(*b, position, rotation.Normalized());
    b->rb->setWorldTransform(t);
    switch (b->type) {
        case BodyType::Kinematic:
            // The interpolation transform still holds the last pose: Bullet derives the
            // body's velocity from the difference when the step begins.
            break;
        case BodyType::Dynamic:
            b->rb->setInterpolationWorldTransform(t);
            b->rb->activate(true);
            break;
        case BodyType::Static:
            b->rb->setInterpolationWorldTransform(t);
            RefreshAabb(*b);
            break;
    }
}

void PhysicsWorld::MoveBodyPosition(BodyHandle h, Vector3 position) {
    Body* b = Get(h);
    if (!b || !Finite(position)) return;
    btTransform t = b->rb->getWorldTransform();
    t.setOrigin(b->offset ? ToBt(position) + t.getBasis() * b->center : ToBt(position));
    b->rb->setWorldTransform(t);
    if (b->type == BodyType::Kinematic) return;
    b->rb->setInterpolationWorldTransform(t);
    if (b->type == BodyType::Dynamic)
        b->rb->activate(true);
    else
        RefreshAabb(*b);
}

Vector3 PhysicsWorld::Position(BodyHandle h) const {
    const Body* b = Get(h);
    return b ? ObjectPosition(*b, b->rb->getWorldTransform()) : Vector3::Zero();
}

Quaternion PhysicsWorld::Rotation(BodyHandle h) const {
    const Body* b = Get(h);
    return b ? FromBt(b->rb->getWorldTransform().getRotation()) : Quaternion::Identity();
}

bool PhysicsWorld::Pose(BodyHandle h, Vector3& position, Quaternion& rotation) const {
    const Body* b = Get(h);
    if (!b) {
        position = Vector3::Zero();
        rotation = Quaternion::Identity();
        return false;
    }
    const btTransform& t = b->rb->getWorldTransform();
    position = ObjectPosition(*b, t);
    rotation = FromBt(t.getRotation());
    return true;
}

void* PhysicsWorld::MovedPose(BodyHandle h, Vector3& position, Quaternion& rotation, bool& turns) const {
    const Body* b = Get(h);
    if (!b) return nullptr;
    const btTransform& t = b->rb->getWorldTransform();
    position = ObjectPosition(*b, t);
    turns = !b->freezeRotation;
    if (turns) rotation = FromBt(t.getRotation());
    return b->user;
}

Vector3 PhysicsWorld::Velocity(BodyHandle h) const {
    const Body* b = Get(h);
    return b ? FromBt(b->rb->getLinearVelocity()) : Vector3::Zero();
}

void PhysicsWorld::SetVelocity(BodyHandle h, Vector3 v) {
    Body* b = Get(h);
    // Bullet derives a kinematic body's velocity from its moves and static bodies have none, so
    // only dynamic ones accept a value.
    if (!b || !Finite(v) || b->type != BodyType::Dynamic) return;
    b->rb->setLinearVelocity(ToBt(v));
    // Bullet does not integrate a sleeping body, so without this the new velocity would have no
    // effect until something else woke it.
    b->rb->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(BodyHandle h) const {
    const Body* b = Get(h);
    return b ? FromBt(b->rb->getAngularVelocity()) : Vector3::Zero();
}

void PhysicsWorld::SetAngularVelocity(BodyHandle h, Vector3 v) {
    Body* b = Get(h);
    if (!b || !Finite(v) || b->type != BodyType::Dynamic) return;
    b->rb->setAngularVelocity(ToBt(v));
    b->rb->activate(true);
}

void PhysicsWorld::ApplyImpulse(BodyHandle h, Vector3 impulse) {
    Body* b = Get(h);
    if (!b || !Finite(impulse) || b->type != BodyType::Dynamic) return;
    // Changes the velocity at once by impulse / mass: an impulse of 10 on mass 2 adds 5 units/s.
    b->rb->applyCentralImpulse(ToBt(impulse));
    b->rb->activate(true);
}

void PhysicsWorld::ApplyForce(BodyHandle h, Vector3 force) {
    Body* b = Get(h);
    if (!b || !Finite(force) || b->type != BodyType::Dynamic) return;
    // Adds to a total that Bullet applies over the next step and then clears. A force of 10 on
    // mass 2 over 0.02 s adds 0.1 units/s.
    b->rb->applyCentralForce(ToBt(force));
    b->rb->activate(true);
}

bool PhysicsWorld::IsAwake(BodyHandle h) const {
    const Body* b = Get(h);
    return b && b->type == BodyType::Dynamic && b->rb->isActive();
}

Bounds PhysicsWorld::GetBounds(BodyHandle h) const {
    const Body* b = Get(h);
    if (!b) return {};
    btVector3 mn, mx;
    b->root->getAabb(b->rb->getWorldTransform(), mn, mx);
    if (!b->shapeless) return Bounds::FromMinMax(FromBt(mn), FromBt(mx));
    // The placeholder's box says nothing about the object, so a body without colliders reports an
    // empty box at its position.
    Vector3 p = FromBt(b->rb->getWorldTransform().getOrigin());
    return Bounds{p, Vector3::Zero()};
}

void PhysicsWorld::SetGravity(Vector3 g) {
    if (!Finite(g)) return;
    world_->setGravity(ToBt(g));
    // Bullet's own setGravity passes over sleeping bodies, so they are updated here. Kinematic and
    // static bodies are left out because ApplyType reads the current gravity if they turn dynamic.
    for (std::uint32_t i = 1; i < slotCount_; ++i) {
        Body& b = Slot(i);
        if (b.rb && b.useGravity && b.type == BodyType::Dynamic) b.rb->setGravity(ToBt(g));
    }
}

Vector3 PhysicsWorld::Gravity() const { return FromBt(world_->getGravity()); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        // Both rows change, so the answer does not depend on the order of the layers: for 8 and 10
        // these are bit 10 of row 8 and bit 8 of row 10.
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
    // Existing pairs were filtered under the old matrix: rebuild the broadphase pairs of
    // the bodies on those layers.
    for (std::uint32_t i = 1; i < slotCount_; ++i) {
        Body& body = Slot(i);
        if (body.rb && (body.layer == a || body.layer == b)) Readd(body);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return ((layerMatrix_[a] >> b) & 1u) != 0;
}

void PhysicsWorld::Step(float dt) {
    events_.clear();
    points_.clear();
    moved_.clear();
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    Flush();
    // maxSubSteps 0: exactly one step of dt; the engine owns the fixed-step clock.
    world_->stepSimulation(dt, 0);
    for (std::uint32_t slot : dynamic_) {
        const Body& b = Slot(slot);
        if (b.rb->isActive()) moved_.push_back(BodyHandle{slot, b.generation});
    }
    CollectContacts();
}

// Finds the slot index of a Bullet object from its address alone, without reading the body. The
// object lies inside its Body, so its offset in the chunk divided by the size of a Body, rounded
// down, is its place: an offset of 5.3 bodies gives place 5. The result 0 means not found, and
// hint remembers the chunk for the next call.
std::uint32_t PhysicsWorld::IndexOf(const btCollisionObject* o, std::size_t& hint) const {
    const auto addr = reinterpret_cast<std::uintptr_t>(o);
    constexpr std::uintptr_t kChunkBytes = kChunkSize * sizeof(Body);
    // Neighbouring manifolds mostly name bodies of the same chunk: try the last one first.
    if (hint >= chunkOrder_.size() || addr < chunkOrder_[hint].address ||
        addr - chunkOrder_[hint].address >= kChunkBytes) {
        // The chunk holding o is the last one starting at or before it.
        auto it = std::upper_bound(chunkOrder_.begin(), chunkOrder_.end(), addr,
                                   [](std::uintptr_t v, const ChunkStart& c) { return v < c.address; });
        if (it == chunkOrder_.begin()) return 0;  // not one of ours
        hint = static_cast<std::size_t>(it - chunkOrder_.begin()) - 1;
        // The address lies past the end of the nearest chunk before it, so it belongs to no chunk.
        if (addr - chunkOrder_[hint].address >= kChunkBytes) return 0;
    }
    const ChunkStart& c = chunkOrder_[hint];
    return (c.chunk << kChunkBits) + static_cast<std::uint32_t>((addr - c.address) / sizeof(Body));
}

void PhysicsWorld::Resolve(Pair& p) const {
    const Body& b0 = Of(*p.manifold->getBody0());
    const Body& b1 = Of(*p.manifold->getBody1());
    // If body0 is slot 9 and body1 is slot 4, then a is slot 4 and this is false; contact points
    // are then read from body0's surface and the normal is turned round.
    p.aIsBody0 = b0.index < b1.index;
    const Body& a = p.aIsBody0 ? b0 : b1;
    const Body& b = p.aIsBody0 ? b1 : b0;
    p.a = BodyHandle{a.index, a.generation};
    p.b = BodyHandle{b.index, b.generation};
    p.trigger = a.trigger || b.trigger;
    p.resolved = true;
}

void PhysicsWorld::CollectContacts() {
    touches_.clear();
    std::size_t hint0 = 0, hint1 = 0;
    // With nobody listening and no trigger in the world, no touch can be heard.
    const int n = heard_ > 0 ? dispatcher_->getNumManifolds() : 0;
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        bool touching = false;
        for (int k = 0; k < count && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= kTouchDistance;
        if (!touching) continue;
        const std::uint32_t i0 = IndexOf(m->getBody0(), hint0);
        const std::uint32_t i1 = IndexOf(m->getBody1(), hint1);
        if (i0 == 0 || i1 == 0) continue;
        // Nobody hears this pair (a crowd pushing itself about): nothing to report or remember.
        // A listener that comes later re-enters its body, so it hears the pair's enter.
        if (((Slot(i0).proxyBits | Slot(i1).proxyBits) & kHeardBit) == 0) continue;
        touches_.push_back(Touch{PairKey(i0, i1), m});
    }
    // The dispatcher keeps its manifolds in a steady order, often sorted already.
    const auto byKey = [](const Touch& x, const Touch& y) { return x.key < y.key; };
    if (!std::is_sorted(touches_.begin(), touches_.end(), byKey)) std::sort(touches_.begin(), touches_.end(), byKey);
    // A compound body has one manifold per child pair: keep one entry per body pair.
    touches_.erase(
        std::unique(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
        touches_.end());

    auto emit = [&](PairEvent kind, const Pair& p) {
        WorldContactEvent e;
        e.kind = kind;
        e.trigger = p.trigger;
        e.a = p.a;
        e.b = p.b;
        e.userA = User(p.a);
        e.userB = User(p.b);
        if (kind == PairEvent::Enter && p.manifold) {
            const btPersistentManifold& m = *p.manifold;
            e.firstPoint = static_cast<std::uint32_t>(points_.size());
            for (int k = 0; k < m.getNumContacts(); ++k) {
                const btManifoldPoint& cp = m.getContactPoint(k);
                if (cp.getDistance() > kTouchDistance) continue;
                WorldContactPoint wp;
                // Bullet's normal points from body1 toward body0; ours from b toward a.
                if (p.aIsBody0) {
                    wp.point = FromBt(cp.getPositionWorldOnB());
                    wp.normal = FromBt(cp.m_normalWorldOnB);
                } else {
                    wp.point = FromBt(cp.getPositionWorldOnA());
                    wp.normal = -FromBt(cp.m_normalWorldOnB);
                }
                wp.separation = cp.getDistance();
                if (e.pointCount == 0) {
                    e.shapeA = p.aIsBody0 ? std::max(0, cp.m_index0) : std::max(0, cp.m_index1);
                    e.shapeB = p.aIsBody0 ? std::max(0, cp.m_index1) : std::max(0, cp.m_index0);
                }
                points_.push_back(wp);
                ++e.pointCount;
            }
        }
        events_.push_back(e);
    };

    current_.clear();
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < touches_.size()) {
        if (j == touches_.size() || (i < touching_.size() && touching_[i].key < touches_[j].key)) {
            const Pair& old = touching_[i++];
            if (old.announced && old.resolved && old.trigger) emit(PairEvent::Exit, old);
            continue;
        }
        Pair now;
        now.key = touches_[j].key;
        now.manifold = touches_[j].manifold;
        ++j;
        if (i == touching_.size() || now.key < touching_[i].key) {
            Resolve(now);
            emit(PairEvent::Enter, now);
        } else {
            now.announced = touching_[i++].announced;
            if (now.announced) {
                Resolve(now);
                if (now.trigger) emit(PairEvent::Stay, now);
            }
        }
        current_.push_back(now);
    }
    touching_.swap(current_);
}

// To be called after the Step that raised the Enter, when touching_ already holds that step's
// pairs. A trigger pair that is not marked raises neither Stay nor Exit, so no receiver gets an
// Exit without an Enter.
void PhysicsWorld::MarkAnnounced(BodyHandle a, BodyHandle b) {
    const std::uint64_t key = PairKey(a.index, b.index);
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    // A pair that has been cleared since the step is simply not found.
    if (it != touching_.end() && it->key == key && it->resolved && it->trigger) it->announced = true;
}

bool PhysicsWorld::Raycast(Vector3 from, Vector3 to, std::uint32_t layerMask, bool hitTriggers, WorldRayHit& hit) {
    if (!Finite(from) || !Finite(to)) return false;
    if (!addQueue_.empty()) Flush();
    const Vector3 d = to - from;
    const float len = d.Magnitude();
    if (!(len > 1e-6f)) return false;
    RayProbe probe(*this, from, d / len, len, layerMask, hitTriggers);
    ++grid_->rays;
    broadphase_->rayTest(ToBt(from), ToBt(to), probe);
    if (!probe.body) return false;
    const Body& b = *probe.body;
    hit.body = BodyHandle{b.index, b.generation};
    hit.shapeIndex = probe.shapeIndex;
    hit.distance = probe.Distance();
    hit.point = from + (d / len) * hit.distance;
    hit.normal = probe.normal.Normalized();
    return true;
}

}  // namespace Engine
