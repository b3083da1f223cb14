#pragma once
// A scripted phone on the fake bridge for the haptics tests, and a fixture that puts
// it in place with vibration switched on in a fresh save folder.

#include "kit/Haptic.h"

#include "flow/SaveLoad.h"
#include "flow/Settings.h"

#include "engine/core/App.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidBridgeFake.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace HapticTesting {

struct Phone {
    int api = 30;
    bool activity = true;  // a running activity in the player's static field
    bool service = true;   // getSystemService("vibrator") answers
    bool hasVibrator = true;
    bool amplitudeControl = true;
    int defaultAmplitude = -1;  // the platform's DEFAULT_AMPLITUDE
};

constexpr const char* Vibrator = "android.os.SystemVibrator";
constexpr const char* Effect = "android.os.VibrationEffect";

inline void Script(Engine::AndroidBridgeFake& fake, const Phone& p) {
    using Engine::JavaRef;
    using Engine::JavaValue;
    fake.SetStaticField("android.os.Build$VERSION", "SDK_INT", std::int32_t{p.api});

    JavaRef vibrator = fake.NewObject(Vibrator);
    fake.Adopt(vibrator);
    fake.SetStaticField(Engine::AndroidBridge::PlayerActivityClass, Engine::AndroidBridge::CurrentActivityField,
                        p.activity ? fake.NewObject(Engine::AndroidBridge::PlayerActivityClass) : JavaRef{});
    const bool service = p.service;
    fake.SetMethod(Engine::AndroidBridge::PlayerActivityClass, "getSystemService",
                   [service, vibrator](Engine::AndroidBridgeFake& f, JavaRef, std::span<const JavaValue> args) {
                       const bool asked = args.size() == 1 && args[0] == JavaValue{std::string("vibrator")};
                       return service && asked ? f.HandOut(vibrator) : JavaValue{JavaRef{}};
                   });
    fake.SetResult(Vibrator, "hasVibrator", p.hasVibrator);
    fake.SetResult(Vibrator, "hasAmplitudeControl", p.amplitudeControl);
    fake.SetResult(Vibrator, "vibrate", JavaValue{});

    fake.SetStaticField(Effect, "DEFAULT_AMPLITUDE", std::int32_t{p.defaultAmplitude});
    fake.SetStaticField(Effect, "EFFECT_CLICK", std::int32_t{0});
    fake.SetStaticField(Effect, "EFFECT_DOUBLE_CLICK", std::int32_t{1});
    fake.SetStaticField(Effect, "EFFECT_TICK", std::int32_t{2});
    fake.SetStaticField(Effect, "EFFECT_HEAVY_CLICK", std::int32_t{5});
    for (const char* factory : {"createOneShot", "createPredefined"})
        fake.SetMethod(Effect, factory, [](Engine::AndroidBridgeFake& f, JavaRef, std::span<const JavaValue> args) {
            return JavaValue{f.NewObject(Effect, std::vector<JavaValue>(args.begin(), args.end()))};
        });
}

class HapticFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir =
            std::filesystem::temp_directory_path() / ("trevane-haptic-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        setenv("TREVANE_DATA_DIR", dataDir.c_str(), 1);
        app = std::make_unique<Engine::App>();
        Olvesk::GameKit::SaveLoad::Init();       // the start-up hook: the save folder and its defaults
        Olvesk::GameKit::Settings::Vibration();  // take the stored record over first
        Olvesk::GameKit::Settings::SetVibration(true);
        Engine::AndroidBridge::SetCurrent(&fake);
    }
    void TearDown() override {
        app.reset();  // and with it every static; the vibrator's references go back to the fake
        Engine::AndroidBridge::SetCurrent(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    // Changes the scripted answers only: recorded calls stay, and so does whatever Haptic has
    // already read.
    void UsePhone(const Phone& phone) { Script(fake, phone); }

    // The arguments of the n-th call of a method.
    std::vector<Engine::JavaValue> ArgsOf(const char* method, std::size_t n = 0) const {
        auto calls = fake.CallsOf(method);
        return n < calls.size() ? calls[n].args : std::vector<Engine::JavaValue>{};
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine::App> app;
    Engine::AndroidBridgeFake fake;
};

}  // namespace HapticTesting
