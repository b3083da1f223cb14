#pragma once
// Base of the screens' fixtures: a fresh headless App, a temporary save folder named by
// TREVANE_DATA_DIR, the flow started as the start sequence does, headless audio and a
// scripted phone that records vibrations. Everything is undone in TearDown.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/core/App.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidBridgeFake.h"
#include "flow/FlowStartup.h"
#include "flow/Settings.h"
#include "kit/Haptic.h"
#include "kit/HapticTestPhone.h"
#include "kit/SoundTestClips.h"

namespace ScreensTest {

class FlowAppFixture : public ::testing::Test {
protected:
    // `prefix` names the save folder; one folder per test so parallel runs never share one.
    void StartApp(const std::string& prefix, const Engine::AppConfig& config) {
        dataDir =
            std::filesystem::temp_directory_path() /
            (prefix + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        ::setenv("TREVANE_DATA_DIR", dataDir.c_str(), 1);
        app = std::make_unique<Engine::App>(config);
        SoundTest::InstallHeadlessAudio();
        StartFlow();
        Olvesk::GameKit::Settings::SetVibration(true);
        HapticTesting::Script(phone, {});
        Engine::AndroidBridge::SetCurrent(&phone);
    }

    void TearDown() override {
        app.reset();  // and with it every static; the vibrator's references go back to the phone
        Engine::AndroidBridge::SetCurrent(nullptr);
        ::unsetenv("TREVANE_DATA_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // The flow's start-up hooks, as the start sequence runs them around the first scene.
    static void StartFlow() {
        Olvesk::GameKit::FlowStartup::AfterCodeLoaded();
        Olvesk::GameKit::FlowStartup::BeforeFirstScene();
        Olvesk::GameKit::FlowStartup::AfterFirstScene();
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine::App> app;
    Engine::AndroidBridgeFake phone;
};

}  // namespace ScreensTest
