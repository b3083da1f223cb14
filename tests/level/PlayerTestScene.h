#pragma once
// A small level scene for the level-controller and player tests: a headless app on its virtual
// clock, the progress store in a folder of this test run, and every static of the level run
// back at its start values afterwards.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/platform/AndroidBridge.h"
#include "flow/GameController.h"
#include "flow/SaveLoad.h"
#include "flow/Settings.h"
#include "kit/Haptic.h"
#include "level/Enemy.h"
#include "level/Generator.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "screens/GameUI.h"

namespace PlayerTestScene {

inline std::filesystem::path DataDir() {
    return std::filesystem::temp_directory_path() / ("trevane-levelrun-test-" + std::to_string(getpid()));
}

// Puts the progress store in a folder of this run, with this level index taken over.
inline void UseLevelIndex(int level) {
    const std::filesystem::path dir = DataDir();
    std::filesystem::create_directories(dir);
    setenv("TREVANE_DATA_DIR", dir.string().c_str(), 1);
    Olvesk::GameKit::SaveLoad::Init();
    Olvesk::GameKit::ProgressData progress;
    progress.Level = level;
    Olvesk::GameKit::SaveLoad::SaveProgress(progress);
    Olvesk::GameKit::SaveLoad::Init();
    Olvesk::GameKit::GameController::Init();
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseLevelIndex(0);
        app.emplace();
        Engine::Random::InitState(1234);
        Olvesk::GameKit::GameController::SelectedWeapon = Olvesk::GameKit::WeaponTypes::Pistol;
        Olvesk::GameKit::GameController::SelectedBooster = Olvesk::GameKit::BoosterTypes::Fire;
    }

    void TearDown() override {
        app.reset();  // and with it every static of the run
        Engine::AndroidBridge::SetCurrent(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(DataDir(), ignored);
        unsetenv("TREVANE_DATA_DIR");
    }

    // A player standing at pos, facing +z.
    Trevane::Player* MakePlayer(Engine::Vector3 pos = {}) {
        Engine::GameObject* go = Engine::GameObject::Create("Player");
        go->GetTransform().SetPosition(pos);
        Trevane::Player* p = go->AddComponent<Trevane::Player>();
        p->camAngles = {-30.0f, 30.0f};
        return p;
    }

    // An enemy that neither walks nor attacks, so it only stands where it is put.
    Trevane::Enemy* MakeEnemy(Engine::Vector3 pos, int sector) {
        Engine::GameObject* go = Engine::GameObject::Create("Enemy");
        go->GetTransform().SetPosition(pos);
        Trevane::Enemy* e = go->AddComponent<Trevane::Enemy>();
        e->SetSector(sector);
        e->maxSpeed = 0.0f;
        e->attackDist = 0.0f;
        return e;
    }

    // A generator with two buildings, a plank and three regular enemies plus the boss.
    Trevane::Generator* MakeGenerator() {
        Trevane::Generator* g = Engine::GameObject::Create("Generator")->AddComponent<Trevane::Generator>();
        g->entrance = &Engine::GameObject::Create("Entrance")->GetTransform();
        g->helicopter = &Engine::GameObject::Create("Helicopter")->GetTransform();
        for (const char* name : {"BuildingA", "BuildingB"}) g->buildings.push_back(Engine::Templates::Create(name));
        g->planks.push_back(Engine::Templates::Create("Plank"));
        for (const char* name : {"Enemy0", "Enemy1", "Enemy2", "Enemy3", "Boss"}) {
            Trevane::Enemy* e = Engine::Templates::Create(name)->AddComponent<Trevane::Enemy>();
            e->maxSpeed = 0.0f;
            e->attackDist = 0.0f;
            g->enemies.push_back(e);
        }
        return g;
    }

    std::optional<Engine::App> app;
};

}  // namespace PlayerTestScene
