/*
 * Builds small scenes from GameObjects through the engine's own component calls and advances them
 * by whole frames. A test derives from PhysicsFixture, places colliders with Box and Ball, lets
 * the engine run with Steps, and then reads the outcome from casts or from a Recorder added to one
 * of the objects. Recorder turns a message into a counter, a log line and a call of its callback,
 * so a test can check how many messages came, in what order, or act while one is being delivered.
 */
#pragma once
// A fresh App per test plus small builders and a recorder of contact messages.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsTest {

using namespace Engine;

// Counts every message its object receives and remembers the last collision.
class Recorder : public ComponentT<Recorder> {
public:
    int collisionEnters = 0, triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    Collision lastCollision;
    std::vector<std::string> log;
    std::function<void(Recorder&)> onAny;  // runs inside every message

    void OnCollisionEnter(const Collision& c) override {
        // The counter and the log are updated before onAny runs, so a callback that reads them
        // finds the current message already included. The other handlers keep the same order.
        ++collisionEnters;
        lastCollision = c;
        // One log for all kinds of message keeps their order relative to each other, which the
        // separate counters cannot show. An entry reads like "collision:Wall", with the name of
        // the other object.
        log.push_back("collision:" + c.gameObject->Name());
        if (onAny) onAny(*this);
    }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        log.push_back("enter:" + other.GetGameObject().Name());
        if (onAny) onAny(*this);
    }
    void OnTriggerStay(Collider& other) override {
        ++triggerStays;
        log.push_back("stay:" + other.GetGameObject().Name());
        if (onAny) onAny(*this);
    }
    void OnTriggerExit(Collider& other) override {
        ++triggerExits;
        log.push_back("exit:" + other.GetGameObject().Name());
        if (onAny) onAny(*this);
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    App app;

    // One frame of exactly one fixed step.
    void Steps(int n) { app.Run(n, kStep); }

    // Adds no Rigidbody, so a cast that hits this box reports a null rigidbody. Layer and position
    // are set before the collider is added, so the collider joins an object that is already in
    // place.
    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(pos);
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return go;
    }
    // Gravity is off unless asked for, so a non-kinematic ball does not start falling during
    // Steps.
    GameObject* Ball(const std::string& name, Vector3 pos, float radius, bool kinematic, bool gravity = false) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return go;
    }
};

// The tolerance holds for each axis and not for the distance: an offset of 0.0009 on all three
// axes passes, although the points are about 0.0016 apart. A NaN component fails, because its
// comparison is false.
inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-3f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

}  // namespace PhysicsTest
