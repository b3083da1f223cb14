/*
 * Turns vibration requests into Java calls on the platform's vibrator objects. Both public
 * requests follow one path: check the setting, run Initialize, confirm a vibrator, then pick the
 * call by API level. One static State holds what Initialize read, and Bridge() empties it when the
 * engine's current bridge has changed, so Initialize has to run before the helpers that use the
 * stored references. Java exceptions pass up through those helpers and are caught in the two
 * requests.
 */
#include "kit/Haptic.h"

#include "engine/core/Statics.h"
#include "flow/Settings.h"

#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidBridgeScopedRef.h"

#include <algorithm>
#include <string>

namespace Olvesk::GameKit {

namespace {

constexpr const char* VersionClass = "android.os.Build$VERSION";
constexpr const char* EffectClass = "android.os.VibrationEffect";

// The ids live outside State, so each place that clears State must call this too.
void ForgetEffectIds() {
    Haptic::PredefinedEffect::EFFECT_CLICK = 0;
    Haptic::PredefinedEffect::EFFECT_DOUBLE_CLICK = 0;
    Haptic::PredefinedEffect::EFFECT_HEAVY_CLICK = 0;
    Haptic::PredefinedEffect::EFFECT_TICK = 0;
}

void ReportBridgeFailure(const Engine::JavaException& e) {
    Engine::Log::Error(std::string("Haptic: vibration request failed: ") + e.what());
}

}  // namespace

int Haptic::PredefinedEffect::GetEffect(Effects effect) {
    switch (effect) {
        case Effects::Click: return EFFECT_CLICK;
        case Effects::DoubleClick: return EFFECT_DOUBLE_CLICK;
        case Effects::HeavyClick: return EFFECT_HEAVY_CLICK;
        default: return EFFECT_TICK;
    }
}

Haptic::State& Haptic::S() {
    static State state;
    static const bool owned = Engine::Statics::Register(&Haptic::ResetStatics);
    (void)owned;
    return state;
}

// Until a device is read apiLevel is 1 and both checks answer false. Level 26 is the first to pass
// this one, 29 the first to pass both.
bool Haptic::SupportVibration() { return S().apiLevel > 25; }
bool Haptic::SupportPredefined() { return S().apiLevel > 28; }
bool Haptic::Initialized() { return S().initialized; }

// Before the first initialisation s.bridge is null and nothing is dropped. State is assigned in
// place, so references to it held by callers stay valid, though their contents may have been
// cleared.
Engine::AndroidBridge& Haptic::Bridge() {
    Engine::AndroidBridge& current = Engine::AndroidBridge::Current();
    State& s = S();
    if (s.bridge && s.bridge != &current) {
        // The references belong to a bridge that is no longer in use (it may be gone):
        // drop them unreleased and read the new device on this request.
        s = State{};
        ForgetEffectIds();
    }
    return current;
}

void Haptic::ResetStatics() {
    State& s = S();
    // References are released only through the bridge that made them, and only while it is still
    // the current one; otherwise they are just forgotten.
    if (s.bridge && s.bridge == &Engine::AndroidBridge::Current()) {
        s.bridge->Release(s.vibrator);
        s.bridge->Release(s.vibrationEffectClass);
    }
    s = State{};
    ForgetEffectIds();
}

void Haptic::Initialize() {
    Engine::AndroidBridge& bridge = Bridge();  // first: a new bridge means a new device
    State& s = S();
    if (s.initialized) return;

    {
        // Stored straight away because SupportVibration and SupportPredefined below read it. If a
        // later step throws, initialized is still false and the next request reads the level
        // again.
        Engine::AndroidBridgeScopedRef version(bridge, bridge.FindClass(VersionClass));
        s.apiLevel = bridge.GetStaticInt(version.Get(), "SDK_INT");
    }

    // Kept in scoped references until the end, so a failure halfway gives them back.
    Engine::AndroidBridgeScopedRef activityClass(bridge, bridge.FindClass(Engine::AndroidBridge::PlayerActivityClass));
    Engine::AndroidBridgeScopedRef activity(
        bridge, bridge.GetStaticObject(activityClass.Get(), Engine::AndroidBridge::CurrentActivityField));
    Engine::AndroidBridgeScopedRef vibrator(bridge, {});
    if (activity)
        vibrator = Engine::AndroidBridgeScopedRef(
            bridge, bridge.CallObject(activity.Get(), "getSystemService", {std::string("vibrator")}));

    // Stays empty below level 26, where the effect class does not exist and must not be looked up.
    Engine::AndroidBridgeScopedRef effectClass(bridge, {});
    int defaultAmplitude = s.defaultAmplitude;
    if (SupportVibration()) {
        effectClass = Engine::AndroidBridgeScopedRef(bridge, bridge.FindClass(EffectClass));
        defaultAmplitude = std::clamp(bridge.GetStaticInt(effectClass.Get(), "DEFAULT_AMPLITUDE"), 1, 255);
    }
    if (SupportPredefined()) {
        // The four ids are read into locals first, so an exception on one of them leaves the
        // public ids unchanged instead of half updated.
        const int click = bridge.GetStaticInt(effectClass.Get(), "EFFECT_CLICK");
        const int doubleClick = bridge.GetStaticInt(effectClass.Get(), "EFFECT_DOUBLE_CLICK");
        const int heavyClick = bridge.GetStaticInt(effectClass.Get(), "EFFECT_HEAVY_CLICK");
        const int tick = bridge.GetStaticInt(effectClass.Get(), "EFFECT_TICK");
        PredefinedEffect::EFFECT_CLICK = click;
        PredefinedEffect::EFFECT_DOUBLE_CLICK = doubleClick;
        PredefinedEffect::EFFECT_HEAVY_CLICK = heavyClick;
        PredefinedEffect::EFFECT_TICK = tick;
    }

    // Nothing from here on calls Java. Take moves the references out of their scoped owners into
    // State, and initialized is set last, once the rest is in place.
    s.vibrator = vibrator.Take();
    s.vibrationEffectClass = effectClass.Take();
    s.defaultAmplitude = defaultAmplitude;
    s.bridge = &bridge;
    s.initialized = true;
    // activity and activityClass are released here.
}

bool Haptic::HasVibrator() {
    State& s = S();
    // The reference is empty when no activity was found; answering here avoids a Java call on
    // nothing.
    if (!s.vibrator) return false;
    return Bridge().CallBool(s.vibrator, "hasVibrator");
}

bool Haptic::HasAmplitudeEffect() {
    // The order matters: hasAmplitudeControl exists only from API level 26, so the level is tested
    // before the call.
    return HasVibrator() && SupportVibration() && Bridge().CallBool(S().vibrator, "hasAmplitudeControl");
}

void Haptic::Vibrate(std::int64_t ms, int amplitude, ImpactStyle /*iosFeedback*/) {
    if (!Settings::Vibration()) return;
    try {
        Initialize();
        if (!HasVibrator()) return;
        if (!SupportVibration()) {
            AndroidVibrateLegacy(ms);  // no amplitude before API level 26
            return;
        }
        // Full strength is kept for a device without amplitude control. With it, 30 is sent as 30,
        // 400 becomes 255, -7 is clamped to -1 and so becomes 255, and 0 takes the amplitude
        // stored by Initialize.
        int send = 255;
        if (HasAmplitudeEffect()) {
            const int clamped = std::clamp(amplitude, -1, 255);
            send = clamped == -1 ? 255 : clamped == 0 ? S().defaultAmplitude : clamped;
        }
        AndroidVibrate(ms, send);
    } catch (const Engine::JavaException& e) {
        ReportBridgeFailure(e);
    }
}

void Haptic::VibratePredefined(PredefinedEffect::Effects effect, std::function<void()> notSupported) {
    if (!Settings::Vibration()) return;
    bool fallBack = false;
    try {
        Initialize();
        if (!HasVibrator()) return;
        if (SupportPredefined())
            AndroidPredefinedVibrate(effect);
        else
            fallBack = true;
    } catch (const Engine::JavaException& e) {
        ReportBridgeFailure(e);
        return;
    }
    // Run outside the try block, so what the callback throws is not reported as a bridge failure.
    // A failed request has already returned and does not fall back.
    if (fallBack && notSupported) notSupported();
}

void Haptic::AndroidVibrate(std::int64_t ms, int amplitude) {
    Engine::AndroidBridge& bridge = Bridge();
    State& s = S();
    // The Java method takes a long and an int, hence the explicit widths. The effect object is
    // needed only for the call below and is released on return.
    Engine::AndroidBridgeScopedRef effect(bridge, bridge.CallStaticObject(s.vibrationEffectClass, "createOneShot",
                                                                          {std::int64_t{ms}, std::int32_t{amplitude}}));
    bridge.Call(s.vibrator, "vibrate", {effect.Get()});
}

void Haptic::AndroidVibrateLegacy(std::int64_t ms) { Bridge().Call(S().vibrator, "vibrate", {std::int64_t{ms}}); }

void Haptic::AndroidPredefinedVibrate(PredefinedEffect::Effects effectId) {
    // Reached only after Initialize on level 29 or higher, so the effect class and the ids have
    // been read.
    Engine::AndroidBridge& bridge = Bridge();
    State& s = S();
    Engine::AndroidBridgeScopedRef effect(
        bridge, bridge.CallStaticObject(s.vibrationEffectClass, "createPredefined",
                                        {std::int32_t{PredefinedEffect::GetEffect(effectId)}}));
    bridge.Call(s.vibrator, "vibrate", {effect.Get()});
}

void Haptic::Temp() { Engine::AndroidBridge::Current().DefaultVibration(); }

}  // namespace Olvesk::GameKit
