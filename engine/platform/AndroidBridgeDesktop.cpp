/*
 * Scripts the fake bridge into a phone of a chosen API level and plays its vibrations on a
 * gamepad. BuildWorld registers static fields and method handlers that depend on config_, so it
 * must run again after a config change, as SetConfig does. A call to vibrate runs a handler that
 * checks the arguments like Java overloads, works out strength and length, and passes them to
 * Rumble. Rumble sends them to the given output or else to RumbleGamepad, which opens a device
 * through SDL when first needed and keeps it.
 */
#include "engine/platform/AndroidBridgeDesktop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Engine {

namespace {

constexpr const char* VersionClass = "android.os.Build$VERSION";
constexpr const char* EffectClass = "android.os.VibrationEffect";
constexpr const char* VibratorClass = "android.os.SystemVibrator";

// The platform's values (android.os.VibrationEffect).
constexpr std::int32_t PlatformDefaultAmplitude = -1;
// These ids are both the values of the EFFECT_ fields and the cases of createPredefined.
constexpr std::int32_t EffectClick = 0;
constexpr std::int32_t EffectDoubleClick = 1;
constexpr std::int32_t EffectTick = 2;
constexpr std::int32_t EffectHeavyClick = 5;

// Picks out argument i if it holds exactly T, and otherwise fails as a Java overload lookup would.
// The index is tested first, so args[i] is never read out of range; the result refers into args
// and lives only as long.
template <class T>
const T& Arg(std::span<const JavaValue> args, std::size_t i, const char* method) {
    if (i >= args.size() || !std::holds_alternative<T>(args[i]))
        throw JavaException(std::string("java.lang.NoSuchMethodError: no overload of ") + method +
                            " for these arguments");
    return std::get<T>(args[i]);
}

void ExpectArgs(std::span<const JavaValue> args, std::size_t n, const char* method) {
    if (args.size() != n)
        throw JavaException(std::string("java.lang.NoSuchMethodError: no overload of ") + method + " with " +
                            std::to_string(args.size()) + " arguments");
}

float StrengthOf(std::int32_t amplitude) {
    // Tested before the clamp, which would turn -1 into 0 and silence it. Other values scale, so
    // 255 gives 1.0 and 80 about 0.31.
    if (amplitude == PlatformDefaultAmplitude) return AndroidBridgeDesktop::DefaultStrength;
    return static_cast<float>(std::clamp(amplitude, 0, 255)) / 255.0f;
}

}  // namespace

AndroidBridgeDesktop::AndroidBridgeDesktop() : AndroidBridgeDesktop(Config{}) {}

AndroidBridgeDesktop::AndroidBridgeDesktop(Config config, RumbleOutput output)
    : config_(config), output_(std::move(output)) {
    SetRecording(false);
    BuildWorld();
}

AndroidBridgeDesktop::~AndroidBridgeDesktop() {
    // After SDL_Quit the handles are already freed with their subsystem.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    // RumbleGamepad holds at most one of the two open.
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
}

AndroidBridgeDesktop::Config AndroidBridgeDesktop::ConfigFromEnvironment() {
    Config config;
    if (const char* level = std::getenv("TREVANE_ANDROID_API_LEVEL")) {
        char* end = nullptr;
        long value = std::strtol(level, &end, 10);
        // The whole text must be a number from 1 to 999: 33 is taken, while 33x, 0 and 1000 keep
        // the default level.
        if (end != level && *end == '\0' && value > 0 && value < 1000) config.apiLevel = static_cast<int>(value);
    }
    return config;
}

void AndroidBridgeDesktop::SetConfig(Config config) {
    // The handlers copy config values when built, so the new config must be stored before the
    // rebuild.
    config_ = config;
    BuildWorld();
}

// Goes through Rumble, so a given output receives it too.
void AndroidBridgeDesktop::DefaultVibration() { Rumble(1.0f, 400); }

void AndroidBridgeDesktop::BuildWorld() {
    const int api = config_.apiLevel;

    SetStaticField(VersionClass, "SDK_INT", std::int32_t{api});

    JavaRef vibrator = NewObject(VibratorClass);
    Adopt(vibrator);
    // The vibrator becomes item 0 of the activity's data, where getSystemService looks for it.
    JavaRef activity = NewObject(PlayerActivityClass, {vibrator});
    SetStaticField(PlayerActivityClass, CurrentActivityField, activity);

    SetMethod(PlayerActivityClass, "getSystemService",
              [](AndroidBridgeFake& fake, JavaRef self, std::span<const JavaValue> args) -> JavaValue {
                  ExpectArgs(args, 1, "getSystemService");
                  if (Arg<std::string>(args, 0, "getSystemService") != "vibrator") return JavaRef{};
                  return fake.HandOut(fake.ObjectData(self).at(0));
              });

    const bool hasVibrator = config_.hasVibrator;
    SetMethod(VibratorClass, "hasVibrator",
              [hasVibrator](AndroidBridgeFake&, JavaRef, std::span<const JavaValue> args) -> JavaValue {
                  ExpectArgs(args, 0, "hasVibrator");
                  return hasVibrator;
              });

    SetMethod(VibratorClass, "vibrate",
              [this, api](AndroidBridgeFake& fake, JavaRef, std::span<const JavaValue> args) -> JavaValue {
                  ExpectArgs(args, 1, "vibrate");
                  // A 64-bit integer is the legacy timed form: it plays at DefaultStrength for up
                  // to 60000 ms, and zero or less plays nothing. The cap also keeps the length
                  // within 32 bits.
                  if (std::holds_alternative<std::int64_t>(args[0])) {
                      std::int64_t ms = std::get<std::int64_t>(args[0]);
                      if (ms > 0)
                          Rumble(DefaultStrength, static_cast<std::uint32_t>(std::min<std::int64_t>(ms, 60000)));
                      return {};
                  }
                  JavaRef effect = Arg<JavaRef>(args, 0, "vibrate");
                  // An effect made under a higher level may still be held after SetConfig, so the
                  // level is tested here too.
                  if (api < 26 || !fake.IsInstanceOf(effect, EffectClass))
                      throw JavaException("java.lang.NoSuchMethodError: no overload of vibrate for this object");
                  const std::vector<JavaValue>& data = fake.ObjectData(effect);
                  // Effects store length first, then amplitude, as createOneShot and
                  // createPredefined build them; no length there exceeds 60000, so the cast loses
                  // nothing.
                  Rumble(StrengthOf(std::get<std::int32_t>(data.at(1))),
                         static_cast<std::uint32_t>(std::get<std::int64_t>(data.at(0))));
                  return {};
              });

    if (api < 26) {
        // A rebuild from a higher level would otherwise leave the effect class behind. The
        // vibrator class itself stays, so its hasAmplitudeControl is replaced by one that throws.
        RemoveClass(EffectClass);
        SetMethod(VibratorClass, "hasAmplitudeControl",
                  [](AndroidBridgeFake&, JavaRef, std::span<const JavaValue>) -> JavaValue {
                      throw JavaException("java.lang.NoSuchMethodError: hasAmplitudeControl needs API level 26");
                  });
        return;
    }

    const bool amplitudeControl = config_.hasAmplitudeControl;
    SetMethod(VibratorClass, "hasAmplitudeControl",
              [amplitudeControl](AndroidBridgeFake&, JavaRef, std::span<const JavaValue> args) -> JavaValue {
                  ExpectArgs(args, 0, "hasAmplitudeControl");
                  return amplitudeControl;
              });

    RemoveClass(EffectClass);  // drop fields of a higher level set before
    SetStaticField(EffectClass, "DEFAULT_AMPLITUDE", PlatformDefaultAmplitude);
    SetMethod(EffectClass, "createOneShot",
              [](AndroidBridgeFake& fake, JavaRef, std::span<const JavaValue> args) -> JavaValue {
                  ExpectArgs(args, 2, "createOneShot");
                  std::int64_t ms = Arg<std::int64_t>(args, 0, "createOneShot");
                  std::int32_t amplitude = Arg<std::int32_t>(args, 1, "createOneShot");
                  if (ms <= 0) throw JavaException("java.lang.IllegalArgumentException: timing must be positive");
                  // 0 and 256 are refused, while -1 passes as the default amplitude and stays
                  // unresolved until vibrate calls StrengthOf.
                  if (amplitude != PlatformDefaultAmplitude && (amplitude < 1 || amplitude > 255))
                      throw JavaException(
                          "java.lang.IllegalArgumentException: amplitude must either be "
                          "DEFAULT_AMPLITUDE, or between 1 and 255 inclusive");
                  return fake.NewObject(EffectClass, {std::min<std::int64_t>(ms, 60000), amplitude});
              });

    // Levels 26 to 28 have one-shot effects but no predefined ones.
    if (api < 29) return;

    SetStaticField(EffectClass, "EFFECT_CLICK", EffectClick);
    SetStaticField(EffectClass, "EFFECT_DOUBLE_CLICK", EffectDoubleClick);
    SetStaticField(EffectClass, "EFFECT_TICK", EffectTick);
    SetStaticField(EffectClass, "EFFECT_HEAVY_CLICK", EffectHeavyClick);
    SetMethod(EffectClass, "createPredefined",
              [](AndroidBridgeFake& fake, JavaRef, std::span<const JavaValue> args) -> JavaValue {
                  ExpectArgs(args, 1, "createPredefined");
                  // Each predefined effect as a short one-shot: length and strength.
                  switch (Arg<std::int32_t>(args, 0, "createPredefined")) {
                      case EffectClick: return fake.NewObject(EffectClass, {std::int64_t{20}, std::int32_t{150}});
                      case EffectDoubleClick: return fake.NewObject(EffectClass, {std::int64_t{60}, std::int32_t{150}});
                      case EffectTick: return fake.NewObject(EffectClass, {std::int64_t{10}, std::int32_t{80}});
                      case EffectHeavyClick: return fake.NewObject(EffectClass, {std::int64_t{30}, std::int32_t{255}});
                      default: throw JavaException("java.lang.IllegalArgumentException: unknown effect id");
                  }
              });
}

void AndroidBridgeDesktop::Rumble(float strength, std::uint32_t ms) {
    if (output_)
        output_(strength, ms);
    else
        RumbleGamepad(strength, ms);
}

void AndroidBridgeDesktop::RumbleGamepad(float strength, std::uint32_t ms) {
    // Only windowed runs own input devices; headless runs stay silent.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        // Handles from before a shutdown of the subsystem were freed with it.
        controller_ = nullptr;
        joystick_ = nullptr;
        // No controller support means no rumble; the call gives up without an exception.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    }

    // Runs after the reset above, so SDL is not handed a handle freed with its subsystem. An
    // unplugged device is closed here, and the search below looks for another in the same call.
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (joystick_ && !SDL_JoystickGetAttached(joystick_)) {
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }
    if (!controller_ && !joystick_) {
        // Takes the first device that opens; if an open fails, both handles stay null and the loop
        // moves on.
        for (int i = 0; i < SDL_NumJoysticks() && !controller_ && !joystick_; ++i) {
            if (SDL_IsGameController(i))
                controller_ = SDL_GameControllerOpen(i);
            else
                joystick_ = SDL_JoystickOpen(i);
        }
    }

    // Full strength is 65535, so 0.6 becomes 39321; both motors get the same value.
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    if (controller_)
        SDL_GameControllerRumble(controller_, motor, motor, ms);
    else if (joystick_)
        SDL_JoystickRumble(joystick_, motor, motor, ms);
}

}  // namespace Engine
