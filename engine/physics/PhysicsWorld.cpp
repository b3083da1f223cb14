#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Tiny primitives would turn Bullet's margins inside out; keep a floor.
constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

float Clean(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }

std::unique_ptr<btCollisionShape> MakePrimitive(const ShapeDesc& d, Vector3 scale) {
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            btVector3 half(Clean(d.size.x * s.x) * 0.5f, Clean(d.size.y * s.y) * 0.5f,
                           Clean(d.size.z * s.z) * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // Margin must stay inside the box (Bullet shrinks the core by it).
            float minHalf = std::min({half.x(), half.y(), half.z()});
            box->setMargin(std::min(kDefaultMargin, minHalf * 0.5f));
            return box;
        }
        case ShapeDesc::Kind::Sphere: {
            float r = Clean(d.radius * std::max({s.x, s.y, s.z}));
            return std::make_unique<btSphereShape>(r);
        }
        case ShapeDesc::Kind::Capsule: {
            int axis = (d.direction >= 0 && d.direction <= 2) ? d.direction : 1;
            float axisScale = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
            float radialScale = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float r = Clean(d.radius * radialScale);
            float total = std::isfinite(d.height) ? std::fabs(d.height) * axisScale : 0.0f;
            float cyl = std::max(0.0f, total - 2.0f * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

}  // namespace

struct PhysicsWorld::Body {
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCollisionShape> root;
    std::vector<std::unique_ptr<btCollisionShape>> children;  // when root is a compound
    BodyType type = BodyType::Static;
    bool trigger = false;
    bool shapeless = false;
    int layer = 0;
    float mass = 1.0f;
    bool useGravity = true;
    bool freezeRotation = false;
    std::uint32_t group = 0;
    std::uint32_t generation = 0;
    std::int32_t dynamicSlot = -1;
    void* user = nullptr;
};

struct PhysicsWorld::Pair {
    std::uint64_t key = 0;
    BodyHandle a, b;  // a has the lower index
    bool trigger = false;
    bool announced = false;
    const btPersistentManifold* manifold = nullptr;
    bool aIsBody0 = true;
};

class PhysicsWorld::Filter : public btOverlapFilterCallback {
public:
    explicit Filter(const PhysicsWorld& w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const Body* a = world_.Get(BodyHandle{static_cast<std::uint32_t>(o0->getUserIndex()),
                                              static_cast<std::uint32_t>(o0->getUserIndex2())});
        const Body* b = world_.Get(BodyHandle{static_cast<std::uint32_t>(o1->getUserIndex()),
                                              static_cast<std::uint32_t>(o1->getUserIndex2())});
        if (!a || !b) return false;
        return world_.PairAllowed(*a, *b);
    }

private:
    const PhysicsWorld& world_;
};

class PhysicsWorld::RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const PhysicsWorld& w, const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), world_(w), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Body* b = world_.Get(BodyHandle{static_cast<std::uint32_t>(o->getUserIndex()),
                                              static_cast<std::uint32_t>(o->getUserIndex2())});
        if (!b || b->shapeless) return false;
        if (b->trigger && !triggers_) return false;
        return ((mask_ >> b->layer) & 1u) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        shapeIndex = (r.m_localShapeInfo && r.m_localShapeInfo->m_triangleIndex >= 0)
                         ? r.m_localShapeInfo->m_triangleIndex
                         : 0;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    int shapeIndex = 0;

private:
    const PhysicsWorld& world_;
    std::uint32_t mask_;
    bool triggers_;
};

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    filter_ = std::make_unique<Filter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static bodies are re-boxed by hand when moved; the rest are active anyway.
    world_->setForceUpdateAllAabbs(false);
    bodies_.emplace_back();  // slot 0 means none
    for (std::uint32_t& row : layerMatrix_) row = 0xFFFFFFFFu;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_)
        if (b && b->rb) world_->removeRigidBody(b->rb.get());
    bodies_.clear();
}

PhysicsWorld::Body* PhysicsWorld::Get(BodyHandle h) {
    if (h.index == 0 || h.index >= bodies_.size()) return nullptr;
    Body* b = bodies_[h.index].get();
    return (b && b->generation == h.generation) ? b : nullptr;
}

const PhysicsWorld::Body* PhysicsWorld::Get(BodyHandle h) const {
    return const_cast<PhysicsWorld*>(this)->Get(h);
}

bool PhysicsWorld::IsValid(BodyHandle h) const { return Get(h) != nullptr; }

void* PhysicsWorld::User(BodyHandle h) const {
    const Body* b = Get(h);
    return b ? b->user : nullptr;
}

bool PhysicsWorld::PairAllowed(const Body& a, const Body& b) const {
    if (a.shapeless || b.shapeless) return false;
    if (a.group != 0 && a.group == b.group) return false;
    if (a.type == BodyType::Static && b.type == BodyType::Static) return false;
    return LayersCollide(a.layer, b.layer);
}

void PhysicsWorld::BuildShape(Body& b, std::span<const ShapeDesc> shapes, Vector3 scale) {
    b.children.clear();
    b.shapeless = shapes.empty();
    if (shapes.empty()) {
        // A body without colliders still moves; it just touches nothing.
        b.root = std::make_unique<btSphereShape>(kMinExtent);
        return;
    }
    if (shapes.size() == 1 && shapes[0].center == Vector3::Zero()) {
        b.root = MakePrimitive(shapes[0], scale);
        return;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
    for (const ShapeDesc& d : shapes) {
        auto child = MakePrimitive(d, scale);
        btTransform local = btTransform::getIdentity();
        Vector3 c = Vector3::Scale(d.center, scale);
        local.setOrigin(Finite(c) ? ToBt(c) : btVector3(0, 0, 0));
        compound->addChildShape(local, child.get());
        b.children.push_back(std::move(child));
    }
    b.root = std::move(compound);
}

void PhysicsWorld::ApplyType(Body& b) {
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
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
    rb.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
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

void PhysicsWorld::AddDynamic(Body& b) {
    if (b.dynamicSlot >= 0) return;
    b.dynamicSlot = static_cast<std::int32_t>(dynamic_.size());
    dynamic_.push_back(static_cast<std::uint32_t>(b.rb->getUserIndex()));
}

void PhysicsWorld::RemoveDynamic(Body& b) {
    if (b.dynamicSlot < 0) return;
    std::uint32_t last = dynamic_.back();
    dynamic_[static_cast<std::size_t>(b.dynamicSlot)] = last;
    bodies_[last]->dynamicSlot = b.dynamicSlot;
    dynamic_.pop_back();
    b.dynamicSlot = -1;
}

void PhysicsWorld::Readd(Body& b) {
    // Removing drops Bullet's pairs; re-adding finds the overlaps again at once, so a
    // pair that keeps touching is not reported as new.
    world_->removeRigidBody(b.rb.get());
    ApplyType(b);
    world_->addRigidBody(b.rb.get());
    if (b.type == BodyType::Static) b.rb->forceActivationState(ISLAND_SLEEPING);
    world_->updateSingleAabb(b.rb.get());
}

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc, std::span<const ShapeDesc> shapes) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    auto body = std::make_unique<Body>();
    Body& b = *body;
    b.type = desc.type;
    b.trigger = desc.isTrigger;
    b.layer = (desc.layer >= 0 && desc.layer < kLayerCount) ? desc.layer : 0;
    b.mass = desc.mass;
    b.useGravity = desc.useGravity;
    b.freezeRotation = desc.freezeRotation;
    b.group = desc.group;
    b.user = desc.user;
    b.generation = nextGeneration_++;
    BuildShape(b, shapes, desc.scale);

    btTransform t = btTransform::getIdentity();
    if (Finite(desc.position)) t.setOrigin(ToBt(desc.position));
    if (Finite(desc.rotation)) t.setRotation(ToBt(desc.rotation.Normalized()));
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.root.get());
    info.m_startWorldTransform = t;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(static_cast<int>(slot));
    b.rb->setUserIndex2(static_cast<int>(b.generation));
    bodies_[slot] = std::move(body);
    ApplyType(b);
    world_->addRigidBody(b.rb.get());
    if (b.type == BodyType::Static) b.rb->forceActivationState(ISLAND_SLEEPING);
    world_->updateSingleAabb(b.rb.get());
    ++liveCount_;
    return BodyHandle{slot, b.generation};
}

void PhysicsWorld::DestroyBody(BodyHandle h, std::vector<WorldContactEvent>* exitsOut) {
    Body* b = Get(h);
    if (!b) return;
    ClearPairs(h, exitsOut);
    RemoveDynamic(*b);
    world_->removeRigidBody(b->rb.get());
    bodies_[h.index].reset();
    freeSlots_.push_back(h.index);
    --liveCount_;
}

void PhysicsWorld::ClearPairs(BodyHandle h, std::vector<WorldContactEvent>* exitsOut) {
    if (!Get(h)) return;
    // Announced trigger pairs get an exit for the other side.
    auto it = std::remove_if(touching_.begin(), touching_.end(), [&](const Pair& p) {
        if (p.a != h && p.b != h) return false;
        if (exitsOut && p.trigger && p.announced) {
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
    world_->removeRigidBody(b->rb.get());
    BuildShape(*b, shapes, scale);
    b->rb->setCollisionShape(b->root.get());
    ApplyType(*b);
    world_->addRigidBody(b->rb.get());
    if (b->type == BodyType::Static) b->rb->forceActivationState(ISLAND_SLEEPING);
    world_->updateSingleAabb(b->rb.get());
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

void PhysicsWorld::SetMass(BodyHandle h, float mass) {
    Body* b = Get(h);
    if (!b) return;
    b->mass = mass;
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
    b->rb->setAngularFactor(freeze ? 0.0f : 1.0f);
    if (freeze) b->rb->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::SetPose(BodyHandle h, Vector3 position, Quaternion rotation) {
    Body* b = Get(h);
    if (!b || !Finite(position) || !Finite(rotation)) return;
    btTransform t(ToBt(rotation.Normalized()), ToBt(position));
    b->rb->setWorldTransform(t);
    b->rb->setInterpolationWorldTransform(t);
    if (b->type == BodyType::Dynamic) b->rb->activate(true);
    world_->updateSingleAabb(b->rb.get());
}

void PhysicsWorld::MoveBody(BodyHandle h, Vector3 position, Quaternion rotation) {
    Body* b = Get(h);
    if (!b || !Finite(position) || !Finite(rotation)) return;
    btTransform t(ToBt(rotation.Normalized()), ToBt(position));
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
            world_->updateSingleAabb(b->rb.get());
            break;
    }
}

void PhysicsWorld::MoveBodyPosition(BodyHandle h, Vector3 position) {
    Body* b = Get(h);
    if (!b || !Finite(position)) return;
    btTransform t = b->rb->getWorldTransform();
    t.setOrigin(ToBt(position));
    b->rb->setWorldTransform(t);
    if (b->type == BodyType::Kinematic) return;
    b->rb->setInterpolationWorldTransform(t);
    if (b->type == BodyType::Dynamic)
        b->rb->activate(true);
    else
        world_->updateSingleAabb(b->rb.get());
}

Vector3 PhysicsWorld::Position(BodyHandle h) const {
    const Body* b = Get(h);
    return b ? FromBt(b->rb->getWorldTransform().getOrigin()) : Vector3::Zero();
}

Quaternion PhysicsWorld::Rotation(BodyHandle h) const {
    const Body* b = Get(h);
    return b ? FromBt(b->rb->getWorldTransform().getRotation()) : Quaternion::Identity();
}

Vector3 PhysicsWorld::Velocity(BodyHandle h) const {
    const Body* b = Get(h);
    return b ? FromBt(b->rb->getLinearVelocity()) : Vector3::Zero();
}

void PhysicsWorld::SetVelocity(BodyHandle h, Vector3 v) {
    Body* b = Get(h);
    if (!b || !Finite(v) || b->type != BodyType::Dynamic) return;
    b->rb->setLinearVelocity(ToBt(v));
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
    b->rb->applyCentralImpulse(ToBt(impulse));
    b->rb->activate(true);
}

void PhysicsWorld::ApplyForce(BodyHandle h, Vector3 force) {
    Body* b = Get(h);
    if (!b || !Finite(force) || b->type != BodyType::Dynamic) return;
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
    Vector3 p = FromBt(b->rb->getWorldTransform().getOrigin());
    return Bounds{p, Vector3::Zero()};
}

void PhysicsWorld::SetGravity(Vector3 g) {
    if (!Finite(g)) return;
    world_->setGravity(ToBt(g));
    for (auto& b : bodies_)
        if (b && b->useGravity && b->type == BodyType::Dynamic) b->rb->setGravity(ToBt(g));
}

Vector3 PhysicsWorld::Gravity() const { return FromBt(world_->getGravity()); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
    // Existing pairs were filtered under the old matrix: rebuild the broadphase pairs of
    // the bodies on those layers.
    for (auto& body : bodies_)
        if (body && (body->layer == a || body->layer == b)) Readd(*body);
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
    // maxSubSteps 0: exactly one step of dt; the engine owns the fixed-step clock.
    world_->stepSimulation(dt, 0);
    for (std::uint32_t slot : dynamic_) {
        const Body& b = *bodies_[slot];
        if (b.rb->isActive()) moved_.push_back(BodyHandle{slot, b.generation});
    }
    CollectContacts();
}

void PhysicsWorld::CollectContacts() {
    current_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        bool touching = false;
        for (int k = 0; k < count && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= kTouchDistance;
        if (!touching) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        BodyHandle h0{static_cast<std::uint32_t>(o0->getUserIndex()), static_cast<std::uint32_t>(o0->getUserIndex2())};
        BodyHandle h1{static_cast<std::uint32_t>(o1->getUserIndex()), static_cast<std::uint32_t>(o1->getUserIndex2())};
        const Body* b0 = Get(h0);
        const Body* b1 = Get(h1);
        if (!b0 || !b1) continue;
        Pair p;
        p.key = PairKey(h0.index, h1.index);
        p.aIsBody0 = h0.index < h1.index;
        p.a = p.aIsBody0 ? h0 : h1;
        p.b = p.aIsBody0 ? h1 : h0;
        p.trigger = b0->trigger || b1->trigger;
        p.manifold = m;
        current_.push_back(p);
    }
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // A compound body has one manifold per child pair: keep one entry per body pair.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());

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

    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < current_.size()) {
        if (j == current_.size() || (i < touching_.size() && touching_[i].key < current_[j].key)) {
            const Pair& old = touching_[i++];
            if (old.trigger && old.announced) emit(PairEvent::Exit, old);
        } else if (i == touching_.size() || current_[j].key < touching_[i].key) {
            emit(PairEvent::Enter, current_[j++]);
        } else {
            Pair& now = current_[j++];
            now.announced = touching_[i++].announced;
            if (now.trigger && now.announced) emit(PairEvent::Stay, now);
        }
    }
    touching_.swap(current_);
}

void PhysicsWorld::MarkAnnounced(BodyHandle a, BodyHandle b) {
    const std::uint64_t key = PairKey(a.index, b.index);
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    if (it != touching_.end() && it->key == key) it->announced = true;
}

bool PhysicsWorld::Raycast(Vector3 from, Vector3 to, std::uint32_t layerMask, bool hitTriggers,
                           WorldRayHit& hit) const {
    if (!Finite(from) || !Finite(to)) return false;
    const Vector3 d = to - from;
    const float len = d.Magnitude();
    if (!(len > 1e-6f)) return false;
    RayCallback cb(*this, ToBt(from), ToBt(to), layerMask, hitTriggers);
    world_->rayTest(ToBt(from), ToBt(to), cb);
    if (!cb.hasHit() || !cb.m_collisionObject) return false;
    const btCollisionObject* o = cb.m_collisionObject;
    hit.body = BodyHandle{static_cast<std::uint32_t>(o->getUserIndex()), static_cast<std::uint32_t>(o->getUserIndex2())};
    hit.shapeIndex = cb.shapeIndex;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = cb.m_closestHitFraction * len;
    return true;
}

}  // namespace Engine
