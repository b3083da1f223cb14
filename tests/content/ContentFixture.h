#pragma once
// A headless run of the game's content on the harness: a fresh Session (App, render and
// audio modules without a window or device, a data folder of its own, a captured log),
// started at a chosen scene with a chosen saved progress.

#include <gtest/gtest.h>

#include <memory>
#include <string>

// What the tests of this folder use besides the session.
#include "content/ContentInstall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowStartup.h"
#include "flow/ProgressData.h"
#include "flow/SaveLoad.h"
#include "harness/Session.h"
#include "kit/DataBase.h"
#include "kit/LanguageManager.h"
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

    void SetUp() override { MakeSession(); }
    void TearDown() override { session_.reset(); }

    // A new session (the old one ends first), e.g. with a window.
    void MakeSession(Trevane::Harness::SessionConfig config = {}) {
        session_.reset();
        config.width = kWidth;
        config.height = kHeight;
        session_ = std::make_unique<Trevane::Harness::Session>(config);
    }

    Trevane::Harness::Session& Session() { return *session_; }

    // Puts a progress record in the save folder, as an earlier run would have left it.
    void SaveProgress(int level, int coins) { session_->SaveProgress(level, coins); }
    // The start sequence as the game runs it, with firstScene loaded first.
    void Start(int firstScene) { session_->Start(firstScene); }
    void Run(int frames) { session_->StepFrames(frames); }

    static Engine::Vector2 Centre(const Engine::GameObject& element) {
        return Trevane::Harness::Session::Centre(element);
    }
    // A finger tap in the middle of a UI element, and the frame that reads it.
    void Tap(const Engine::GameObject& element) {
        session_->Tap(Centre(element));
        Run(1);
    }

    int ActiveScene() const { return Trevane::Harness::Session::ActiveScene(); }
    std::string ErrorLines() const { return session_->ErrorLines(); }
    const Engine::Log::Capture& Log() const { return session_->Log(); }

    std::unique_ptr<Trevane::Harness::Session> session_;
};

}  // namespace ContentTest
