#pragma once

// Haptic: the kit's vibration service (static members only).
//
// Drives the Android system vibrator through Engine::AndroidBridge::Current(), picking
// by the device's API level: a plain timed vibration (25 and lower), a timed vibration
// with an amplitude (26 and higher), predefined platform effects (29 and higher).
// Every request is dropped before any bridge call while Settings::Vibration() is off.
//
// The first request made with vibration on reads the device once (API level, vibrator
// service, effect class and constants); the references it keeps live for the run.
// A bridge failure ends the request with one error line and leaves the service
// uninitialised, so the next request tries again; nothing is thrown to callers.

#include "kit/ImpactStyle.h"

#include "engine/platform/AndroidBridgeTypes.h"

#include <cstdint>
#include <functional>

namespace Engine {
class AndroidBridge;
}

namespace Olvesk::GameKit {

class Haptic {
public:
    class PredefinedEffect {
    public:
        enum class Effects { Click = 0, DoubleClick = 1, HeavyClick = 2, Tick = 3 };

        // The platform's effect ids; 0 until initialisation reads them (API level 29+).
        static inline int EFFECT_CLICK = 0;
        static inline int EFFECT_DOUBLE_CLICK = 0;
        static inline int EFFECT_HEAVY_CLICK = 0;
        static inline int EFFECT_TICK = 0;

        // Click, DoubleClick, HeavyClick map to their ids; anything else to EFFECT_TICK.
        static int GetEffect(Effects effect);
    };

    // A timed vibration of ms milliseconds. amplitude: 1..255, 0 for the platform's
    // default strength, -1 for full strength (other values are clamped).
    static void Vibrate(std::int64_t ms, int amplitude, ImpactStyle iosFeedback);
    // A predefined effect; where the device has none, notSupported is called instead.
    static void VibratePredefined(PredefinedEffect::Effects effect, std::function<void()> notSupported = {});

    // Whether the device has been read (for diagnostics and tests).
    static bool Initialized();
    // Gives every kept reference back and returns to the uninitialised state.
    static void ResetStatics();

private:
    struct State {
        int apiLevel = 1;
        Engine::JavaRef vibrator;
        Engine::JavaRef vibrationEffectClass;
        bool initialized = false;
        int defaultAmplitude = 255;
        Engine::AndroidBridge* bridge = nullptr;  // the bridge the references came from
    };
    static State& S();

    static bool SupportVibration();
    static bool SupportPredefined();
    static Engine::AndroidBridge& Bridge();
    static void Initialize();
    static bool HasVibrator();
    static bool HasAmplitudeEffect();
    static void AndroidVibrate(std::int64_t ms, int amplitude);
    static void AndroidVibrateLegacy(std::int64_t ms);
    static void AndroidPredefinedVibrate(PredefinedEffect::Effects effectId);
    // The engine's plain short device vibration: no setting, no Java call. Unused.
    static void Temp();
};

}  // namespace Olvesk::GameKit
