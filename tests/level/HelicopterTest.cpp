// Helicopter: rotors turn about their own axes by bladesSpeed x scaled frame time.

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "level/Helicopter.h"

namespace {

using Engine::Quaternion;

// Adds up the frame times its Update sees, the same frames the rotors turn in.
class ClockProbe : public Engine::ComponentT<ClockProbe> {
public:
    float elapsed = 0.0f;
    void Update() override { elapsed += Engine::Time::DeltaTime(); }
};

TEST(Helicopter, SpinsBothRotorsAboutTheirOwnAxes) {
    Engine::App app;
    Engine::GameObject* body = Engine::GameObject::Create("Helicopter");
    auto* clock = body->AddComponent<ClockProbe>();
    auto* heli = body->AddComponent<Trevane::Helicopter>();
    Engine::Transform& main = Engine::GameObject::Create("Main", &body->GetTransform())->GetTransform();
    Engine::Transform& tail = Engine::GameObject::Create("Tail", &body->GetTransform())->GetTransform();
    // The tail rotor is mounted sideways: its own x axis is not the world's.
    const Quaternion tailMount = Quaternion::Euler(0, 90, 0);
    tail.SetLocalRotation(tailMount);
    heli->bladesMain = &main;
    heli->bladesSecondary = &tail;
    heli->bladesSpeed = 120.0f;

    Engine::Time::SetTimeScale(0.5f);
    app.Run(30, 1.0f / 60.0f);
    const float turned = 120.0f * clock->elapsed;
    ASSERT_GT(turned, 25.0f);  // about 29-30 frames of 1/120 s of game time

    EXPECT_TRUE(Quaternion::ApproximatelySame(main.LocalRotation(), Quaternion::Euler(0, turned, 0), 0.05f));
    EXPECT_TRUE(
        Quaternion::ApproximatelySame(tail.LocalRotation(), tailMount * Quaternion::Euler(turned, 0, 0), 0.05f));
}

TEST(Helicopter, MissingRotorsAreSkipped) {
    Engine::App app;
    Engine::GameObject::Create("Helicopter")->AddComponent<Trevane::Helicopter>()->bladesSpeed = 90.0f;
    app.Run(3);
}

}  // namespace
