#pragma once
// Shared set-up for the joystick, tween, fade, event and game-screen tests: a fresh headless
// App on an 800 x 600 screen, a temporary save folder named by TREVANE_DATA_DIR, the flow
// started as the start sequence does, headless audio and a scripted phone that records
// vibrations. Helpers build UI elements and push pointer samples through Engine::Input.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <unistd.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidBridgeFake.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowStartup.h"
#include "flow/Settings.h"
#include "kit/Haptic.h"
#include "kit/HapticTestPhone.h"
#include "kit/SoundTestClips.h"

namespace ScreensTest {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("trevane-screens-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        ::setenv("TREVANE_DATA_DIR", dataDir.c_str(), 1);
        app = std::make_unique<Engine::App>(Engine::AppConfig{.headless = true, .width = 800, .height = 600});
        Engine::Input::SetScreenSize(800, 600);
        SoundTest::InstallHeadlessAudio();
        Olvesk::GameKit::FlowStartup::ResetAll();
        Olvesk::GameKit::FlowStartup::AfterCodeLoaded();
        Olvesk::GameKit::FlowStartup::BeforeFirstScene();
        Olvesk::GameKit::FlowStartup::AfterFirstScene();
        Olvesk::GameKit::Settings::SetVibration(true);
        Olvesk::GameKit::Haptic::Reset();
        HapticTesting::Script(phone, {});
        Engine::AndroidBridge::SetCurrent(&phone);
    }

    void TearDown() override {
        Olvesk::GameKit::Haptic::Reset();
        Engine::AndroidBridge::SetCurrent(nullptr);
        app.reset();
        Olvesk::GameKit::FlowStartup::ResetAll();
        ::unsetenv("TREVANE_DATA_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Step(int frames = 1, float dt = kFrame) { app->Run(frames, dt); }
    static void Push(Vector2 at, Engine::PointerPhase phase, int finger = 0) {
        Engine::Input::PushPointer(finger, at, phase);
    }

    Engine::Canvas* MakeCanvas(const char* name = "Canvas") {
        return GameObject::Create(name)->AddComponent<Engine::Canvas>();
    }
    // An image of the given size, pinned by its centre at an offset from its parent's centre.
    static Engine::Image* MakeImage(const std::string& name, Engine::Transform& parent, Vector2 size,
                                    Vector2 anchoredPosition = {}) {
        Engine::Image* image = GameObject::Create(name, &parent)->AddComponent<Engine::Image>();
        Engine::RectTransform& rt = image->GetRectTransform();
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(anchoredPosition);
        return image;
    }

    // Timed vibrations sent to the phone, as (ms, amplitude).
    std::vector<std::pair<long long, int>> Vibrations() const {
        std::vector<std::pair<long long, int>> out;
        for (const auto& call : phone.CallsOf("createOneShot"))
            if (call.args.size() == 2)
                out.emplace_back(std::get<std::int64_t>(call.args[0]), std::get<std::int32_t>(call.args[1]));
        return out;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine::App> app;
    Engine::AndroidBridgeFake phone;
    Engine::Log::Capture log;
};

}  // namespace ScreensTest
