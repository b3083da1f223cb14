#pragma once
// A headless run of the game's content: a fresh App with the render and audio modules (no
// window, no device), the flow's start-up hooks and Content::Install, started at a chosen
// scene with a chosen saved progress in a temporary data folder. The log is captured so
// tests can insist on a run without error lines.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentInstall.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowStartup.h"
#include "flow/ProgressData.h"
#include "flow/SaveLoad.h"
#include "kit/DataBase.h"
#include "kit/EffectSpawner.h"
#include "kit/LanguageManager.h"
#include "kit/Performancer.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "screens/GameUI.h"

namespace ContentTest {

class ContentFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "trevane-content-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        ::setenv("TREVANE_DATA_DIR", dataDir_.c_str(), 1);
        ResetStatics();
        app_ = std::make_unique<Engine::App>();
        Engine::Input::SetScreenSize(kWidth, kHeight);
        Engine::AudioSubsystem::Install(true);
        Engine::RenderSubsystem::Install(nullptr);
        Engine::Random::InitState(1234);
    }

    void TearDown() override {
        app_.reset();
        ResetStatics();
        ::unsetenv("TREVANE_DATA_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // Puts a progress record in the save folder, as an earlier run would have left it.
    void SaveProgress(int level, int coins) {
        Olvesk::GameKit::SaveLoad::Init();
        Olvesk::GameKit::ProgressData progress;
        progress.Level = level;
        progress.Coins = coins;
        Olvesk::GameKit::SaveLoad::SaveProgress(progress);
        Olvesk::GameKit::FlowStartup::ResetAll();
    }

    // Every static of the game back to the start of a run.
    static void ResetStatics() {
        Olvesk::GameKit::FlowStartup::ResetAll();
        Olvesk::GameKit::DataBase::Reset();
        Olvesk::GameKit::EffectSpawner::Reset();
        Olvesk::GameKit::LanguageManager::Reset();
        Olvesk::GameKit::Performancer::ResetStatics();
        Trevane::Enemy::ResetRegistry();
        Trevane::Player::ResetStatics();
        Trevane::LevelController::ResetStatics();
        Trevane::GameUI::ResetStatics();
    }

    // The start sequence as the game runs it, with firstScene loaded first.
    void Start(int firstScene) {
        Olvesk::GameKit::FlowStartup::Register();
        Engine::Startup::AfterCodeLoaded().Add(&Olvesk::GameKit::DataBase::Init);
        Engine::Startup::AfterFirstScene().Add(&Olvesk::GameKit::LanguageManager::Init);
        Trevane::Content::Install();
        Engine::Startup::RunAll(firstScene);
    }

    void Run(int frames) { app_->Run(frames, kFrame); }

    // The middle of a UI element in screen pixels (overlay elements live in screen pixels).
    static Engine::Vector2 Centre(const Engine::GameObject& element) {
        Engine::Vector3 corners[4];
        element.GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // A finger tap in the middle of a UI element.
    void Tap(const Engine::GameObject& element) {
        const Engine::Vector2 centre = Centre(element);
        Engine::Input::PushPointer(0, centre, Engine::PointerPhase::Began);
        Engine::Input::PushPointer(0, centre, Engine::PointerPhase::Ended);
        Run(1);
    }

    int ActiveScene() const { return Engine::SceneManager::GetActiveScene().buildIndex; }

    std::string ErrorLines() const {
        std::string out;
        for (const Engine::LogLine& line : log_.Lines())
            if (line.level == Engine::LogLevel::Error) out += line.text + "\n";
        return out;
    }

    Engine::Log::Capture log_;
    std::string dataDir_;
    std::unique_ptr<Engine::App> app_;
};

}  // namespace ContentTest
