// Physics costs per fixed step: line casts in a busy scene, and explicit moves of many
// bodies through our layer against the same work done directly on Bullet. On a shared
// machine read BM_MovePosition_OursVsRaw's overhead_pct: it alternates the two scenes
// step by step, so load from other processes cancels out of the ratio.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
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
class LineCastScene {
public:
    LineCastScene() {
        MakeFloor();
        for (int i = 0; i < 200; ++i) {
            GameObject* box = GameObject::Create("Wall");
            box->GetTransform().SetPosition({(i % 20) * 6.0f - 60.0f, 1.0f, (i / 20) * 6.0f - 30.0f});
            box->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        }
        for (int i = 0; i < 1000; ++i) {
            GameObject* b = GameObject::Create("Mover");
            b->SetLayer(LayerMask::kEntity);
            b->GetTransform().SetPosition({(i % 40) * 3.0f - 60.0f + 1.5f, 0.5f, (i / 40) * 3.0f - 37.0f});
            b->AddComponent<SphereCollider>()->SetRadius(0.4f);
            auto* rb = b->AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
            movers_.push_back(rb);
        }
        sys_ = PhysicsSystem::Current();
        mask_ = LayerMask::GetMask("Default", "Entity");
    }

    [[gnu::noinline]] void Step() {
        const float dx = (tick_++ % 50 < 25) ? 0.02f : -0.02f;
        for (Rigidbody* rb : movers_) rb->MovePosition(rb->Position() + Vector3{dx, 0, 0});
        sys_->FixedStep(kStep);
        for (int i = 0; i < 1000; ++i) {
            const float x = (i % 40) * 3.0f - 60.0f;
            const float z = (i / 40) * 3.0f - 37.0f;
            hits_ += Physics::Linecast({x, 1.0f, z}, {x + 3.0f, 0.6f, z + 3.0f}, mask_) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits_);
    }

private:
    App app_;
    std::vector<Rigidbody*> movers_;
    PhysicsSystem* sys_ = nullptr;
    std::uint32_t mask_ = 0;
    int tick_ = 0;
    int hits_ = 0;
};

void BM_LineCastsPerStep(benchmark::State& state) {
    LineCastScene scene;
    for (auto _ : state) scene.Step();
    state.counters["casts/step"] = 1000;
}
BENCHMARK(BM_LineCastsPerStep)->Unit(benchmark::kMicrosecond);

// ---- 10,000 explicit moves per step on a floor ----

constexpr int kBodies = 10000;

Vector3 GridPos(int i) { return {(i % 100) * 1.5f - 75.0f, 0.5f, (i / 100) * 1.5f - 75.0f}; }

// Our layer: one component body per object, moved by MovePosition and stepped by the
// physics subsystem (pose write-back and contact reports included).
class OursScene {
public:
    explicit OursScene(bool kinematic) {
        MakeFloor();
        bodies_.reserve(kBodies);
        for (int i = 0; i < kBodies; ++i) {
            GameObject* b = GameObject::Create("Body");
            b->GetTransform().SetPosition(GridPos(i));
            b->AddComponent<BoxCollider>();
            auto* rb = b->AddComponent<Rigidbody>();
            rb->SetIsKinematic(kinematic);
            rb->SetFreezeRotation(true);
            bodies_.push_back(rb);
        }
        sys_ = PhysicsSystem::Current();
        for (int i = 0; i < 20; ++i) sys_->FixedStep(kStep);  // settle
    }

    // Kept out of line so a profiler can isolate one step.
    [[gnu::noinline]] void Step() {
        const float dx = (tick_++ % 50 < 25) ? 0.01f : -0.01f;
        for (Rigidbody* rb : bodies_) rb->MovePosition(rb->Position() + Vector3{dx, 0, 0});
        sys_->FixedStep(kStep);
    }

private:
    App app_;
    std::vector<Rigidbody*> bodies_;
    PhysicsSystem* sys_ = nullptr;
    int tick_ = 0;
};

void BM_MovePosition_Ours(benchmark::State& state) {
    const bool kinematic = state.range(0) != 0;
    OursScene scene(kinematic);
    for (auto _ : state) scene.Step();
    state.SetLabel(kinematic ? "kinematic" : "dynamic");
}
BENCHMARK(BM_MovePosition_Ours)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same scene straight on Bullet, set up the way a careful direct user would: one
// shared box shape, the bodies in one contiguous array, the same pair rule (a kinematic
// body pairs with static geometry, so it has contacts to report), poses read back each
// step and touching manifolds scanned, which is what reporting contacts takes at least.
struct KinematicStaticFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        return !(a->isStaticObject() && b->isStaticObject());
    }
};

class RawScene {
public:
    explicit RawScene(bool kinematic)
        : kinematic_(kinematic),
          dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &solver_, &config_),
          floorShape_(btVector3(200, 0.5f, 200)),
          floor_(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape_)),
          boxShape_(btVector3(0.5f, 0.5f, 0.5f)),
          bodies_(new std::optional<btRigidBody>[kBodies]) {
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        floor_.getWorldTransform().setOrigin(btVector3(0, -0.5f, 0));
        world_.addRigidBody(&floor_);
        for (int i = 0; i < kBodies; ++i) {
            btVector3 inertia(0, 0, 0);
            const float mass = kinematic ? 0.0f : 1.0f;
            if (!kinematic) boxShape_.calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &boxShape_, inertia);
            Vector3 p = GridPos(i);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            btRigidBody* body = &bodies_[static_cast<std::size_t>(i)].emplace(info);
            if (kinematic) {
                // Kinematic, not static (a zero mass sets the static flag).
                body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
                body->setActivationState(DISABLE_DEACTIVATION);
            }
            body->setAngularFactor(0.0f);
            world_.addRigidBody(body);
        }
        for (int i = 0; i < 20; ++i) world_.stepSimulation(kStep, 0);
        poses_.resize(kBodies);
    }

    ~RawScene() {
        for (int i = 0; i < kBodies; ++i) world_.removeRigidBody(&*bodies_[static_cast<std::size_t>(i)]);
        world_.removeRigidBody(&floor_);
    }

    [[gnu::noinline]] void Step() {
        const float dx = (tick_++ % 50 < 25) ? 0.01f : -0.01f;
        for (int i = 0; i < kBodies; ++i) {
            btRigidBody* b = &*bodies_[static_cast<std::size_t>(i)];
            btTransform t = b->getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(dx, 0, 0));
            b->setWorldTransform(t);
            if (!kinematic_) {
                b->setInterpolationWorldTransform(t);
                b->activate(true);
            }
        }
        world_.stepSimulation(kStep, 0);
        for (std::size_t i = 0; i < kBodies; ++i) poses_[i] = bodies_[i]->getWorldTransform();
        const int n = dispatcher_.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0.01f) {
                    ++touching_;
                    break;
                }
        }
        benchmark::DoNotOptimize(touching_);
        benchmark::DoNotOptimize(poses_.data());
    }

private:
    bool kinematic_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    KinematicStaticFilter filter_;
    btBoxShape floorShape_;
    btRigidBody floor_;
    btBoxShape boxShape_;
    std::unique_ptr<std::optional<btRigidBody>[]> bodies_;
    std::vector<btTransform> poses_;
    int tick_ = 0;
    int touching_ = 0;
};

void BM_MovePosition_RawBullet(benchmark::State& state) {
    const bool kinematic = state.range(0) != 0;
    RawScene scene(kinematic);
    for (auto _ : state) scene.Step();
    state.SetLabel(kinematic ? "kinematic" : "dynamic");
}
BENCHMARK(BM_MovePosition_RawBullet)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Both scenes side by side, one step of each in turn. Load from other processes hits both
// alike, so the ratio holds on a busy machine where the separate runs above drift apart.
// Time is our step; "overhead_pct" is the median over steps of ours / raw - 1.
void BM_MovePosition_OursVsRaw(benchmark::State& state) {
    const bool kinematic = state.range(0) != 0;
    OursScene ours(kinematic);
    RawScene raw(kinematic);
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    double rawTotal = 0.0;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        ours.Step();
        const Clock::time_point b = Clock::now();
        raw.Step();
        const Clock::time_point c = Clock::now();
        const double oursSeconds = std::chrono::duration<double>(b - a).count();
        const double rawSeconds = std::chrono::duration<double>(c - b).count();
        state.SetIterationTime(oursSeconds);
        rawTotal += rawSeconds;
        if (rawSeconds > 0.0) ratios.push_back(oursSeconds / rawSeconds);
    }
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
        state.counters["overhead_pct"] = (ratios[ratios.size() / 2] - 1.0) * 100.0;
    }
    state.counters["raw_us"] = benchmark::Counter(rawTotal * 1e6, benchmark::Counter::kAvgIterations);
    state.SetLabel(kinematic ? "kinematic" : "dynamic");
}
BENCHMARK(BM_MovePosition_OursVsRaw)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
