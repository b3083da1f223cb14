#pragma once
// A small headless level for the weapon, projectile and enemy tests: a fresh App on an
// 800 x 600 screen, a save folder of the test's own (kills pay coins, which are saved), the
// effect catalogue with every effect the level names, a disabled level controller that only
// publishes the current sector and counts kills, a player, an optional game screen with its
// hit marker, and factories for enemy and projectile templates built as the content does.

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

inline const char* const kEffectNames[] = {"FireEffect", "IceEffect",  "DirtEffect",  "AcidEffect",
                                           "CoinsDropEffect", "HitEffect", "MuzzleEffect"};

class LevelRunScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("trevane-runb-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        setenv("TREVANE_DATA_DIR", dataDir.c_str(), 1);
        ResetStatics();
        app = std::make_unique<Engine::App>(Engine::AppConfig{.headless = true, .width = 800, .height = 600});
        Engine::Input::SetScreenSize(800, 600);
        Engine::Random::InitState(1234);

        Olvesk::GameKit::SaveLoad::Init();
        Olvesk::GameKit::Settings::Vibration();  // take the stored record over
        Olvesk::GameKit::Settings::SetVibration(true);
        HapticTesting::Script(phone, HapticTesting::Phone{});
        Engine::AndroidBridge::SetCurrent(&phone);
        GameController::Init();
        GameController::SelectedWeapon = Olvesk::GameKit::WeaponTypes::Pistol;
        GameController::SelectedBooster = BoosterTypes::Fire;

        for (const char* name : kEffectNames) {
            GameObject* t = Engine::Templates::Create(name);
            t->AddComponent<Olvesk::GameKit::Effect>(0.0f, false);
            Engine::Resources::RegisterObject(std::string("Effects/") + name, t);
        }
        Olvesk::GameKit::DataBase::Init();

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
        Engine::AndroidBridge::SetCurrent(nullptr);
        app.reset();
        ResetStatics();
        std::filesystem::remove_all(dataDir);
        unsetenv("TREVANE_DATA_DIR");
    }

    static void ResetStatics() {
        Enemy::ResetRegistry();
        Trevane::Player::ResetStatics();
        Trevane::LevelController::ResetStatics();
        Trevane::GameUI::ResetStatics();
        GameController::ResetState();
        Olvesk::GameKit::SaveLoad::ResetState();
        Olvesk::GameKit::Settings::ResetState();
        Olvesk::GameKit::Haptic::Reset();
        Olvesk::GameKit::EffectSpawner::Reset();
        Olvesk::GameKit::DataBase::Reset();
        Olvesk::GameKit::Utils::ResetCameraCaches();
    }

    void Step(int frames = 1) { app->Run(frames, kFrame); }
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

    // An enemy as the content builds it: a kinematic body with a 1 x 2 x 1 box on "Entity",
    // a model (the animator) with a head and legs as its body parts, and a health-bar canvas.
    Enemy* EnemyTemplate() {
        GameObject* root = Engine::Templates::Create("Enemy");
        root->SetLayer(Engine::LayerMask::kEntity);
        auto* body = root->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto* box = root->AddComponent<Engine::BoxCollider>();
        box->SetSize({1, 2, 1});
        box->SetCenter({0, 1, 0});
        GameObject* model = GameObject::Create("Model", &root->GetTransform());
        auto* anim = model->AddComponent<Engine::Animator>();
        anim->SetRuntimeAnimatorController(controller);
        GameObject::Create("Head", &model->GetTransform())->GetTransform().SetLocalPosition({0, 1.7f, 0});
        GameObject::Create("Legs", &model->GetTransform())->GetTransform().SetLocalPosition({0, 0.4f, 0});
        GameObject* canvas = GameObject::Create("Canvas", &root->GetTransform());
        canvas->GetTransform().SetLocalPosition({0, 2.3f, 0});
        auto* fill = GameObject::Create("Fill", &canvas->GetTransform())->AddComponent<Engine::Image>();
        auto* enemy = root->AddComponent<Enemy>();
        enemy->rigid = body;
        enemy->coll = box;
        enemy->animator = anim;
        enemy->canvas = &canvas->GetTransform();
        enemy->healthbar = fill;
        enemy->outOfBounds = std::make_shared<Engine::Texture2D>(2, 2);
        return enemy;
    }

    Enemy* SpawnEnemy(Vector3 position, int sector = 0) {
        if (enemyTemplate == nullptr) enemyTemplate = EnemyTemplate();
        Enemy* e = Engine::Instantiate(*enemyTemplate, position, Quaternion::Identity());
        e->SetSector(sector);
        return e;
    }

    // A projectile as the content builds it: a kinematic sphere on a layer of its own, so the
    // aiming ray never stops on a shot in flight.
    Projectile* ProjectileTemplate(BoosterTypes type, float speed = 30.0f, float liveTime = 5.0f) {
        GameObject* root = Engine::Templates::Create("Shot");
        root->SetLayer(kShotLayer);
        auto* body = root->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        root->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        auto* p = root->AddComponent<Projectile>();
        p->rigid = body;
        p->type = type;
        p->speed = speed;
        p->liveTime = liveTime;
        p->hitEffect = "HitEffect";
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

    static constexpr int kShotLayer = 9;

    std::filesystem::path dataDir;
    std::unique_ptr<Engine::App> app;
    Engine::AndroidBridgeFake phone;
    std::shared_ptr<Engine::AnimatorController> controller;
    Trevane::LevelController* level = nullptr;
    Trevane::Player* player = nullptr;
    Trevane::GameUI* ui = nullptr;
    Enemy* enemyTemplate = nullptr;
};

}  // namespace LevelRunTest
