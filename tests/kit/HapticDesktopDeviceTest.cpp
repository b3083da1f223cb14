// The desktop device: a simulated phone whose vibrations become gamepad rumble.

#include "HapticTestPhone.h"

#include "engine/core/Log.h"
#include "engine/platform/AndroidBridgeDesktop.h"

#include <vector>

namespace {

using Engine::AndroidBridgeDesktop;
using Olvesk::GameKit::Haptic;
using Olvesk::GameKit::ImpactStyle;
using Effects = Haptic::PredefinedEffect::Effects;

struct Rumble {
    float strength;
    std::uint32_t ms;
};

class HapticDesktopDevice : public HapticTesting::HapticFixture {
protected:
    void Use(AndroidBridgeDesktop::Config config) {
        Haptic::ResetStatics();
        rumbles.clear();
        device = std::make_unique<AndroidBridgeDesktop>(config, [this](float strength, std::uint32_t ms) {
            rumbles.push_back({strength, ms});
        });
        Engine::AndroidBridge::SetCurrent(device.get());
    }
    void TearDown() override {
        HapticFixture::TearDown();  // the App goes while the device is still current
        device.reset();
    }

    std::unique_ptr<AndroidBridgeDesktop> device;
    std::vector<Rumble> rumbles;
};

TEST_F(HapticDesktopDevice, RumbleStrengthFollowsTheAmplitudeSent) {
    struct Case {
        int api;
        bool amplitudeControl;
        int amplitude;
        float strength;
    };
    const Case cases[] = {
        {30, true, 255, 1.0f},
        {30, true, 51, 0.2f},
        {30, false, 10, 1.0f},                                  // no amplitude control: 255
        {25, true, 10, AndroidBridgeDesktop::DefaultStrength},  // the legacy call has no amplitude
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("API " + std::to_string(c.api) + ", amplitude " + std::to_string(c.amplitude));
        Use({.apiLevel = c.api, .hasAmplitudeControl = c.amplitudeControl});
        Haptic::Vibrate(40, c.amplitude, ImpactStyle::Medium);
        ASSERT_EQ(rumbles.size(), 1u);
        EXPECT_NEAR(rumbles[0].strength, c.strength, 1e-4f);
        EXPECT_EQ(rumbles[0].ms, 40u);
    }
}

TEST_F(HapticDesktopDevice, PredefinedEffectsFromApiLevel29AndTheFallbackBelow) {
    Use({.apiLevel = 29});
    bool fallback = false;
    Haptic::VibratePredefined(Effects::HeavyClick, [&] { fallback = true; });
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_FLOAT_EQ(rumbles[0].strength, 1.0f);
    EXPECT_FALSE(fallback);

    Use({.apiLevel = 27});
    Haptic::VibratePredefined(Effects::HeavyClick, [&] { fallback = true; });
    EXPECT_TRUE(rumbles.empty());
    EXPECT_TRUE(fallback);
}

TEST_F(HapticDesktopDevice, RejectsWhatThePlatformRejects) {
    Engine::Log::Capture log;
    Use({.apiLevel = 30});
    Haptic::Vibrate(0, 100, ImpactStyle::Light);  // a one-shot must last
    EXPECT_TRUE(rumbles.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "IllegalArgumentException"), 1u);

    Use({.apiLevel = 30, .hasVibrator = false});
    Haptic::Vibrate(50, 100, ImpactStyle::Light);
    EXPECT_TRUE(rumbles.empty());
}

TEST_F(HapticDesktopDevice, ALongRunOfVibrationsKeepsTheDeviceFlat) {
    // A round of play vibrates on every click, hit and shot; the desktop device lives for
    // the whole run, so what each vibration creates must go again.
    Use({.apiLevel = 30});
    Haptic::Vibrate(10, 10, ImpactStyle::Light);
    Haptic::VibratePredefined(Effects::Click);
    const std::size_t objects = device->ObjectCount();
    const std::size_t refs = device->LiveRefs();  // the vibrator and the effect class, kept for the run
    for (int round = 0; round < 1000; ++round) {
        Haptic::Vibrate(10, 10, ImpactStyle::Light);
        Haptic::Vibrate(20, 0, ImpactStyle::Medium);
        Haptic::VibratePredefined(Effects::Tick);
    }
    EXPECT_EQ(device->ObjectCount(), objects);
    EXPECT_EQ(device->LiveRefs(), refs);
    EXPECT_EQ(rumbles.size(), 2u + 3000u);
}

}  // namespace
