#pragma once
// A small headless level for the weapon, projectile and enemy tests, on the harness: a Session
// on an 800 x 600 screen with every template and start-up hook of the game but no scene (its
// data folder takes the saved coins kills pay), a disabled level controller that only
// publishes the current sector and counts kills, a player, an optional game screen with its
// hit marker, and the content's own enemy and shot templates. Their designer numbers are set
// back to the components' defaults, so these tests follow the code, not the balance tuning.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "flow/GameController.h"
#include "flow/SaveLoad.h"
#include "flow/Settings.h"
#include "harness/ContentTemplates.h"
#include "harness/Session.h"
#include "kit/DataBase.h"
#include "kit/Effect.h"
#include "kit/EffectSpawner.h"
#include "kit/HapticTestPhone.h"
#include "kit/UtilsCamera.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "level/Projectile.h"
#include "screens/GameUI.h"

namespace LevelRunTest {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Trevane::Enemy;
using Trevane::Projectile;

class LevelRunScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        session = std::make_unique<Trevane::Harness::Session>(
            Trevane::Harness::SessionConfig{.width = 800, .height = 600, .seed = 1234});
        HapticTesting::Script(phone, HapticTesting::Phone{});
        Engine::AndroidBridge::SetCurrent(&phone);
        session->BuildBare();
        Olvesk::GameKit::Settings::SetVibration(true);
        GameController::SelectedWeapon = Olvesk::GameKit::WeaponTypes::Pistol;
        GameController::SelectedBooster = BoosterTypes::Fire;

        // Published on creation; kept disabled so its routine never overwrites the sector.
        level = GameObject::Create("Level")->AddComponent<Trevane::LevelController>();
        level->SetEnabled(false);
        player = GameObject::Create("Player")->AddComponent<Trevane::Player>();

        controller = std::make_shared<Engine::AnimatorController>();
        controller->AddFloat("Speed");
        for (const char* trigger : {"Attack_0", "Attack_1", "Death_0", "Death_1", "Death_2", "Death_3", "Fire"})
            controller->AddTrigger(trigger);
    }

    void TearDown() override {
        session.reset();
        Engine::AndroidBridge::SetCurrent(nullptr);
    }

    void Step(int frames = 1) { session->StepFrames(frames); }
    // Runs frames until at least `seconds` of game time have passed.
    void RunFor(float seconds) {
        const float end = Engine::Time::GameTime() + seconds;
        while (Engine::Time::GameTime() < end) Step();
    }

    void StartGame() { GameController::StartGame(); }
    void SetSector(int sector) { level->SetCurrentSector(sector); }

    Engine::Camera* MakeCamera(Vector3 position, Vector3 forward) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetForward(forward);
        return go->AddComponent<Engine::Camera>();
    }

    // A game screen with only its hit marker wired up, published on its first frame.
    Engine::Image* MakeGameScreen() {
        GameObject* go = GameObject::Create("GameUI");
        Engine::Image* marker = GameObject::Create("HitMarker", &go->GetTransform())->AddComponent<Engine::Image>();
        ui = go->AddComponent<Trevane::GameUI>();
        ui->hitMarker = marker;
        return marker;
    }

    // A static box on the Default layer.
    GameObject* MakeWall(Vector3 center, Vector3 size, const char* tag = nullptr) {
        GameObject* go = GameObject::Create("Wall");
        if (tag != nullptr) go->SetTag(tag);
        go->GetTransform().SetPosition(center);
        go->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return go;
    }

    // The content's weakest enemy (capsule on "Entity", model with its animator and body parts,
    // health bar, marker) with the component's default numbers.
    Enemy* EnemyTemplate() {
        Enemy* enemy = Trevane::Harness::EnemyTemplate(0);
        EXPECT_NE(enemy, nullptr);
        const Enemy defaults;
        enemy->maxHP = defaults.maxHP;
        enemy->coins = defaults.coins;
        enemy->maxSpeed = defaults.maxSpeed;
        enemy->attackDist = defaults.attackDist;
        enemy->walkDistance = defaults.walkDistance;
        enemy->damage = defaults.damage;
        return enemy;
    }

    Enemy* SpawnEnemy(Vector3 position, int sector = 0) {
        if (enemyTemplate == nullptr) enemyTemplate = EnemyTemplate();
        Enemy* e = Engine::Instantiate(*enemyTemplate, position, Quaternion::Identity());
        e->SetSector(sector);
        return e;
    }

    // The content's shot of a booster (a kinematic sphere on the "Projectile" layer, so the
    // aiming ray never stops on a shot in flight, and its impact effect) with the given flight.
    Projectile* ProjectileTemplate(BoosterTypes type, float speed = 30.0f, float liveTime = 5.0f) {
        Projectile* p = Trevane::Harness::ProjectileTemplate(type);
        EXPECT_NE(p, nullptr);
        p->speed = speed;
        p->liveTime = liveTime;
        return p;
    }

    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> out;
        Engine::FindObjectsOfType<T>(out);
        return out;
    }
    static std::vector<Olvesk::GameKit::Effect*> EffectsNamed(const std::string& name) {
        std::vector<Olvesk::GameKit::Effect*> out;
        for (Olvesk::GameKit::Effect* e : All<Olvesk::GameKit::Effect>())
            if (e->GetGameObject().Name().rfind(name, 0) == 0) out.push_back(e);
        return out;
    }

    std::unique_ptr<Trevane::Harness::Session> session;
    Engine::AndroidBridgeFake phone;
    std::shared_ptr<Engine::AnimatorController> controller;
    Trevane::LevelController* level = nullptr;
    Trevane::Player* player = nullptr;
    Trevane::GameUI* ui = nullptr;
    Enemy* enemyTemplate = nullptr;
};

}  // namespace LevelRunTest
