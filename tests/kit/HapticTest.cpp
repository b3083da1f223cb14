// Haptic over the scripted fake bridge: which Java calls each API level gets, the
// amplitude sent, the switched-off path, initialisation and bridge failures.

#include "HapticTestPhone.h"

#include "engine/core/Log.h"

namespace {

using namespace HapticTesting;
using Engine::JavaRef;
using Engine::JavaValue;
using Olvesk::GameKit::Haptic;
using Olvesk::GameKit::ImpactStyle;
using Olvesk::GameKit::Settings;
using Effects = Haptic::PredefinedEffect::Effects;

using HapticService = HapticFixture;

// Vibration off is a different outcome from an effect the device can't play: the caller's fallback
// stays silent too, while an old API level would run it.
TEST_F(HapticService, VibrationOffMakesNoBridgeCallAtAll) {
    UsePhone({});
    // SetUp switched vibration on, so the test has to switch it off itself.
    Settings::SetVibration(false);
    bool fallbackCalled = false;

    Haptic::Vibrate(10, 10, ImpactStyle::Light);
    Haptic::VibratePredefined(Effects::Click, [&] { fallbackCalled = true; });

    EXPECT_TRUE(fake.Calls().empty());
    EXPECT_FALSE(fallbackCalled);
    EXPECT_FALSE(Haptic::Initialized()) << "initialisation must not run while vibration is off";

    // Switching it back on needs no call: the next request reads the device.
    Settings::SetVibration(true);
    Haptic::Vibrate(10, 10, ImpactStyle::Light);
    EXPECT_TRUE(Haptic::Initialized());
    // Exactly one shot shows that the two requests made while off were dropped, not queued for
    // later.
    EXPECT_EQ(fake.CountCalls("createOneShot"), 1);
}

// Each row starts from a fresh service and checks both the amplitude rule and the Java overload
// used. With amplitude control, 1 to 255 pass unchanged, 300 and -5 become 255, and 0 asks for the
// platform default, which is then clamped: 77 stays 77, 400 becomes 255 and -1 becomes 1.
TEST_F(HapticService, TimedVibrationByApiLevelAndAmplitude) {
    struct Case {
        int api;
        bool amplitudeControl;
        int defaultAmplitude;
        int amplitude;
        int sent;  // -1: the legacy timed call, no amplitude at all
    };
    const Case cases[] = {
        {25, true, -1, 128, -1},   // no effect objects before API level 26
        {26, false, -1, 10, 255},  // no amplitude control: full strength
        {28, true, -1, 300, 255}, {28, true, -1, -5, 255}, {28, true, -1, -1, 255}, {28, true, -1, 128, 128},
        {33, true, -1, 1, 1},     {28, true, -1, 0, 1},  // the platform default (-1) clamped to 1..255
        {30, true, 77, 0, 77},    {30, true, 400, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("API " + std::to_string(c.api) + ", amplitude " + std::to_string(c.amplitude));
        // The API level is read once and kept, so without this reset each row would run with the
        // first row's level.
        Haptic::ResetStatics();
        // The fake's call record builds up across rows; the counts below hold only if it starts
        // empty.
        fake.ClearCalls();
        UsePhone({.api = c.api, .amplitudeControl = c.amplitudeControl, .defaultAmplitude = c.defaultAmplitude});

        Haptic::Vibrate(12, c.amplitude, ImpactStyle::Heavy);

        auto vibrates = fake.CallsOf("vibrate");
        // Fatal, because the checks below index the first call.
        ASSERT_EQ(vibrates.size(), 1u);
        if (c.sent < 0) {
            // JavaValue compares the type as well as the number, so a 32-bit 12 would fail here.
            // The legacy call takes a 64-bit duration.
            EXPECT_EQ(vibrates[0].args, (std::vector<JavaValue>{std::int64_t{12}}));
            EXPECT_EQ(fake.CountCalls("createOneShot"), 0);
            EXPECT_EQ(fake.CountCalls("android.os.VibrationEffect"), 0) << "the effect class is not opened";
        } else {
            EXPECT_EQ(ArgsOf("createOneShot"), (std::vector<JavaValue>{std::int64_t{12}, std::int32_t{c.sent}}));
            ASSERT_EQ(vibrates[0].args.size(), 1u);
            // The recorded argument is only a handle. Once the service has released the effect,
            // the fake no longer knows a class for it and answers with an empty name.
            EXPECT_EQ(fake.ClassOf(std::get<JavaRef>(vibrates[0].args[0])), "") << "the effect was released";
        }
    }
}

TEST_F(HapticService, EveryEffectObjectIsReleasedAndOnlyTheVibratorAndClassAreKept) {
    UsePhone({.api = 30});
    // Three rounds over both kinds of request, so a reference leaked per request would push the
    // count above two.
    for (int i = 0; i < 3; ++i) {
        Haptic::Vibrate(10, 20, ImpactStyle::Light);
        Haptic::VibratePredefined(Effects::Click);
    }
    // Kept for the run: the vibrator and android.os.VibrationEffect.
    EXPECT_EQ(fake.LiveRefs(), 2u);
    EXPECT_EQ(fake.BadReleases(), 0);
    // The kept references belong to the service's statics, and resetting them has to hand both
    // back.
    Haptic::ResetStatics();
    EXPECT_EQ(fake.LiveRefs(), 0u);
}

// API level 29 is the boundary: at 28 the tick runs the fallback, from 29 the effect id is read
// from the platform class and passed to createPredefined.
TEST_F(HapticService, PredefinedEffectsByApiLevel) {
    struct Case {
        int api;
        Effects effect;
        int platformId;  // -1: the fallback runs instead
    };
    const Case cases[] = {
        {25, Effects::Click, -1}, {26, Effects::HeavyClick, -1},    {28, Effects::Tick, -1},
        {29, Effects::Click, 0},  {29, Effects::DoubleClick, 1},    {29, Effects::HeavyClick, 5},
        {34, Effects::Tick, 2},   {34, static_cast<Effects>(7), 2},  // anything else plays the tick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("API " + std::to_string(c.api) + ", effect " + std::to_string(static_cast<int>(c.effect)));
        Haptic::ResetStatics();
        fake.ClearCalls();
        UsePhone({.api = c.api});
        // A counter and not a flag, so a fallback that ran twice would show.
        int fallbacks = 0;

        Haptic::VibratePredefined(c.effect, [&] { ++fallbacks; });

        if (c.platformId < 0) {
            EXPECT_EQ(fallbacks, 1);
            EXPECT_EQ(fake.CountCalls("createPredefined"), 0);
            EXPECT_EQ(fake.CountCalls("vibrate"), 0);
            EXPECT_EQ(fake.CountCalls("EFFECT_CLICK"), 0) << "effect ids are read only from API level 29";
        } else {
            EXPECT_EQ(fallbacks, 0);
            EXPECT_EQ(ArgsOf("createPredefined"), (std::vector<JavaValue>{std::int32_t{c.platformId}}));
            EXPECT_EQ(fake.CountCalls("vibrate"), 1);
        }
    }

    // Without a fallback, an older device simply does nothing.
    Haptic::ResetStatics();
    fake.ClearCalls();
    UsePhone({.api = 28});
    // The fallback argument may be left out, and the service must cope with having nothing to run.
    Haptic::VibratePredefined(Effects::Click);
    EXPECT_EQ(fake.CountCalls("vibrate"), 0);
}

// The API level, the service and the default amplitude are looked up once and kept, but the
// hardware questions are put again for each request.
TEST_F(HapticService, InitialisesOnceAndAsksForTheVibratorEveryRequest) {
    UsePhone({.api = 30});
    Haptic::Vibrate(10, 10, ImpactStyle::Light);
    Haptic::Vibrate(20, 20, ImpactStyle::Light);

    EXPECT_EQ(fake.CountCalls("android.os.Build$VERSION"), 1);
    EXPECT_EQ(fake.CountCalls("getSystemService"), 1);
    EXPECT_EQ(fake.CountCalls("DEFAULT_AMPLITUDE"), 1);
    // hasVibrator for the request and again for the amplitude test, each time.
    EXPECT_EQ(fake.CountCalls("hasVibrator"), 4);
    // One amplitude question per request, so two here; hasVibrator is asked twice per request,
    // which makes four.
    EXPECT_EQ(fake.CountCalls("hasAmplitudeControl"), 2);
    EXPECT_EQ(ArgsOf("getSystemService"), (std::vector<JavaValue>{std::string("vibrator")}));
}

TEST_F(HapticService, NoActivityNoServiceOrNoHardwareNeverVibrates) {
    // Each phone lacks one thing and keeps the defaults for the rest, so API level 30 would
    // otherwise allow both kinds of request.
    const Phone phones[] = {{.activity = false}, {.service = false}, {.hasVibrator = false}};
    for (const Phone& phone : phones) {
        Haptic::ResetStatics();
        fake.ClearCalls();
        UsePhone(phone);
        bool fallbackCalled = false;

        Haptic::Vibrate(10, 10, ImpactStyle::Light);
        EXPECT_TRUE(Haptic::Initialized()) << "still marked initialised";
        // The second request proves that a phone without a vibrator is settled after the first
        // look, unlike a bridge failure, which is tried again.
        Haptic::Vibrate(10, 10, ImpactStyle::Light);
        Haptic::VibratePredefined(Effects::Click, [&] { fallbackCalled = true; });

        EXPECT_EQ(fake.CountCalls("vibrate"), 0);
        EXPECT_EQ(fake.CountCalls("android.os.Build$VERSION"), 1) << "and not read again";
        // The fallback stands in for an effect the API level lacks, not for absent hardware.
        EXPECT_FALSE(fallbackCalled);
    }
}

TEST_F(HapticService, BridgeFailureIsLoggedOnceAndInitialisationRetried) {
    Engine::Log::Capture log;
    UsePhone({.api = 30});
    // This has to come after UsePhone, whose script defines the effect class again; the second
    // UsePhone below relies on that to repair the phone.
    fake.RemoveClass("android.os.VibrationEffect");

    Haptic::Vibrate(10, 10, ImpactStyle::Light);
    EXPECT_FALSE(Haptic::Initialized());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(fake.LiveRefs(), 0u) << "what the failed attempt held is given back";

    UsePhone({.api = 30});
    Haptic::Vibrate(10, 10, ImpactStyle::Light);
    EXPECT_TRUE(Haptic::Initialized());
    // One read per attempt: the failed attempt got as far as the API level before the class lookup
    // threw, and the retry starts from the beginning.
    EXPECT_EQ(fake.CountCalls("android.os.Build$VERSION"), 2);
    EXPECT_EQ(fake.CountCalls("vibrate"), 1);
}

TEST_F(HapticService, EffectIsReleasedWhenVibrateFails) {
    Engine::Log::Capture log;
    UsePhone({.api = 30});
    // Replaces the working vibrate that UsePhone has just scripted, so the order of the two
    // matters. The effect object already exists when this throws, which is the moment a reference
    // could leak.
    fake.SetMethod(Vibrator, "vibrate",
                   [](Engine::AndroidBridgeFake&, JavaRef, std::span<const JavaValue>) -> JavaValue {
                       throw Engine::JavaException("java.lang.SecurityException: no VIBRATE permission");
                   });

    Haptic::Vibrate(10, 10, ImpactStyle::Light);
    // The predefined path creates its effect separately, so it needs its own check; with the timed
    // request that makes the two errors counted below.
    Haptic::VibratePredefined(Effects::Tick);

    EXPECT_EQ(fake.LiveRefs(), 2u) << "only the vibrator and the effect class stay";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "VIBRATE permission"), 2u);
    // A failed vibrate doesn't undo the initialisation, unlike a failure while the classes are
    // being looked up.
    EXPECT_TRUE(Haptic::Initialized());
}

}  // namespace
