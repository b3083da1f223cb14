// Physics costs per fixed step: line casts in a busy scene, and explicit moves of many
// bodies through our layer against the same work done directly on Bullet.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

constexpr float kStep = 0.02f;

GameObject* MakeFloor() {
    GameObject* floor = GameObject::Create("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    return floor;
}

// 1,000 line casts per step against 200 static boxes and 1,000 moving bodies.
void BM_LineCastsPerStep(benchmark::State& state) {
    App app;
    MakeFloor();
    for (int i = 0; i < 200; ++i) {
        GameObject* box = GameObject::Create("Wall");
        box->GetTransform().SetPosition({(i % 20) * 6.0f - 60.0f, 1.0f, (i / 20) * 6.0f - 30.0f});
        box->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    }
    std::vector<Rigidbody*> movers;
    for (int i = 0; i < 1000; ++i) {
        GameObject* b = GameObject::Create("Mover");
        b->SetLayer(LayerMask::kEntity);
        b->GetTransform().SetPosition({(i % 40) * 3.0f - 60.0f + 1.5f, 0.5f, (i / 40) * 3.0f - 37.0f});
        b->AddComponent<SphereCollider>()->SetRadius(0.4f);
        auto* rb = b->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        movers.push_back(rb);
    }
    PhysicsSystem* sys = PhysicsSystem::Current();
    const std::uint32_t mask = LayerMask::GetMask("Default", "Entity");
    int tick = 0;
    int hits = 0;
    for (auto _ : state) {
        const float dx = (tick++ % 50 < 25) ? 0.02f : -0.02f;
        for (Rigidbody* rb : movers) rb->MovePosition(rb->Position() + Vector3{dx, 0, 0});
        sys->FixedStep(kStep);
        for (int i = 0; i < 1000; ++i) {
            const float x = (i % 40) * 3.0f - 60.0f;
            const float z = (i / 40) * 3.0f - 37.0f;
            hits += Physics::Linecast({x, 1.0f, z}, {x + 3.0f, 0.6f, z + 3.0f}, mask) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["casts/step"] = 1000;
}
BENCHMARK(BM_LineCastsPerStep)->Unit(benchmark::kMicrosecond);

// ---- 10,000 explicit moves per step on a floor ----

constexpr int kBodies = 10000;

Vector3 GridPos(int i) { return {(i % 100) * 1.5f - 75.0f, 0.5f, (i / 100) * 1.5f - 75.0f}; }

void BM_MovePosition_Ours(benchmark::State& state) {
    const bool kinematic = state.range(0) != 0;
    App app;
    MakeFloor();
    std::vector<Rigidbody*> bodies;
    bodies.reserve(kBodies);
    for (int i = 0; i < kBodies; ++i) {
        GameObject* b = GameObject::Create("Body");
        b->GetTransform().SetPosition(GridPos(i));
        b->AddComponent<BoxCollider>();
        auto* rb = b->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetFreezeRotation(true);
        bodies.push_back(rb);
    }
    PhysicsSystem* sys = PhysicsSystem::Current();
    for (int i = 0; i < 20; ++i) sys->FixedStep(kStep);  // settle
    int tick = 0;
    for (auto _ : state) {
        const float dx = (tick++ % 50 < 25) ? 0.01f : -0.01f;
        for (Rigidbody* rb : bodies) rb->MovePosition(rb->Position() + Vector3{dx, 0, 0});
        sys->FixedStep(kStep);
    }
    state.SetLabel(kinematic ? "kinematic" : "dynamic");
}
BENCHMARK(BM_MovePosition_Ours)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same scene straight on Bullet: same shapes, the same pair rule (a kinematic body
// pairs with static geometry, so it has contacts to report), poses read back each step
// and touching manifolds scanned, which is what reporting contacts takes at least.
struct KinematicStaticFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        return !(a->isStaticObject() && b->isStaticObject());
    }
};

void BM_MovePosition_RawBullet(benchmark::State& state) {
    const bool kinematic = state.range(0) != 0;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    KinematicStaticFilter filter;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);

    btBoxShape floorShape(btVector3(200, 0.5f, 200));
    btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
    floor.getWorldTransform().setOrigin(btVector3(0, -0.5f, 0));
    world.addRigidBody(&floor);

    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kBodies; ++i) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        btVector3 inertia(0, 0, 0);
        const float mass = kinematic ? 0.0f : 1.0f;
        if (!kinematic) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        Vector3 p = GridPos(i);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        if (kinematic) {
            // Kinematic, not static (a zero mass sets the static flag).
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        body->setAngularFactor(0.0f);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    for (int i = 0; i < 20; ++i) world.stepSimulation(kStep, 0);
    std::vector<btTransform> poses(kBodies);
    int tick = 0;
    int touching = 0;
    for (auto _ : state) {
        const float dx = (tick++ % 50 < 25) ? 0.01f : -0.01f;
        for (auto& b : bodies) {
            btTransform t = b->getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(dx, 0, 0));
            b->setWorldTransform(t);
            if (!kinematic) {
                b->setInterpolationWorldTransform(t);
                b->activate(true);
            }
        }
        world.stepSimulation(kStep, 0);
        for (int i = 0; i < kBodies; ++i) poses[static_cast<std::size_t>(i)] = bodies[static_cast<std::size_t>(i)]->getWorldTransform();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0.01f) {
                    ++touching;
                    break;
                }
        }
    }
    benchmark::DoNotOptimize(touching);
    benchmark::DoNotOptimize(poses.data());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(&floor);
    state.SetLabel(kinematic ? "kinematic" : "dynamic");
}
BENCHMARK(BM_MovePosition_RawBullet)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
