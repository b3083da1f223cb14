#pragma once

// AndroidBridgeDesktop: a simulated Android phone for desktop runs.
//
// It answers the few platform classes the kit uses (android.os.Build$VERSION, the
// player activity, the vibrator service, android.os.VibrationEffect) for a chosen API
// level, with the platform's constants and argument checks, and turns every vibration
// into gamepad rumble: strength from the amplitude (1..255), length in milliseconds.
//
// Rumble goes to the first connected game controller (or plain joystick) through
// SDL2, and only once SDL's video is up, so headless runs and tests never open input
// devices. A rumble output can be given instead (tests, other sinks).
// The desktop device keeps no call log (unlike the test fake it is built on).

#include "engine/platform/AndroidBridgeFake.h"

#include <cstdint>
#include <functional>

struct _SDL_GameController;
struct _SDL_Joystick;

namespace Engine {

class AndroidBridgeDesktop : public AndroidBridgeFake {
public:
    struct Config {
        int apiLevel = 30;
        bool hasVibrator = true;
        bool hasAmplitudeControl = true;  // only offered from API level 26, as on phones
    };
    // strength 0..1, duration in milliseconds.
    using RumbleOutput = std::function<void(float strength, std::uint32_t ms)>;

    // Strength of the platform's "default amplitude" and of the legacy timed vibration.
    static constexpr float DefaultStrength = 0.6f;

    AndroidBridgeDesktop();
    explicit AndroidBridgeDesktop(Config config, RumbleOutput output = {});
    ~AndroidBridgeDesktop() override;

    // Defaults, with the API level taken from TREVANE_ANDROID_API_LEVEL when set.
    static Config ConfigFromEnvironment();

    const Config& GetConfig() const { return config_; }
    // Rebuilds the simulated classes; references handed out before stay valid as objects.
    void SetConfig(Config config);

    void DefaultVibration() override;

private:
    void BuildWorld();
    void Rumble(float strength, std::uint32_t ms);
    void RumbleGamepad(float strength, std::uint32_t ms);

    Config config_;
    RumbleOutput output_;
    _SDL_GameController* controller_ = nullptr;
    _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace Engine
