// The JNI bridge against stub Android classes (tests/kit/java) in an embedded JVM,
// and the haptics service driven through it end to end.

#include <gtest/gtest.h>

#if defined(TREVANE_JNI_STUB_CLASSES)

#include "kit/Haptic.h"

#include "flow/SaveLoad.h"
#include "flow/Settings.h"

#include "engine/core/App.h"
#include "engine/platform/AndroidBridgeScopedRef.h"
#include "engine/platform/android/AndroidBridgeJni.h"

#include <jni.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using Engine::AndroidBridgeJni;
using Engine::JavaException;
using Engine::JavaRef;
using Engine::JavaValue;

// One VM per process: made on first use and kept to the end.
JavaVM* Vm() {
    // The initialiser of a local static runs once, even with several threads. The VM is never
    // destroyed, because a process can't create a second one after DestroyJavaVM, and later tests
    // need it.
    static JavaVM* vm = [] {
        // The option array stores only a pointer to this text, so the string has to live until
        // JNI_CreateJavaVM has returned.
        std::string classPath = std::string("-Djava.class.path=") + TREVANE_JNI_STUB_CLASSES;
        JavaVMOption options[3] = {};
        options[0].optionString = classPath.data();
        // optionString is a plain char pointer, hence the casts on literals. This option makes the
        // VM check the arguments and state of JNI calls, so misuse by the bridge is reported.
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        // Keeps the VM from installing some of its signal handlers, such as the one for an
        // interrupt, in the test process.
        options[2].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // On success the calling thread is attached as the VM's main thread. On failure the null
        // result is kept as well, and each test then fails in SetUp; the cast gives both returns
        // the same type, as the lambda needs.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

// Each test gets its own bridge on the shared VM. The fixture holds one reference, the stub world,
// and anything else a test leaves unreleased fails the count in TearDown.
class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Vm(), nullptr) << "the embedded JVM did not start";
        bridge = std::make_unique<AndroidBridgeJni>(Vm());
        world = bridge->FindClass("trevane.stub.StubWorld");
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when the assertion in SetUp stopped it early, and then
        // there is no bridge to check.
        if (bridge) {
            // The fixture's own reference goes first, or the count could not reach zero.
            bridge->Release(world);
            EXPECT_EQ(bridge->LiveRefs(), 0u) << "every reference handed out must be released";
        }
    }

    // Sets the stub platform up: API level, a running activity, the vibrator service,
    // vibration hardware, amplitude control.
    void Device(int api, bool activity = true, bool service = true, bool present = true, bool amplitude = true) {
        // The explicit 32-bit type matters, since the bridge chooses the Java method by the type
        // of each argument.
        bridge->CallStatic(world, "setUp", {std::int32_t{api}, activity, service, present, amplitude});
    }
    // std::get throws when the call returns anything but text, so a wrong return type fails the
    // test.
    std::string TakeLog() { return std::get<std::string>(bridge->CallStatic(world, "takeLog", {})); }

    std::unique_ptr<AndroidBridgeJni> bridge;
    JavaRef world;
};

TEST_F(JniBridge, ReadsPublicAndNonPublicStaticFields) {
    Device(27);
    // The scoped references give their handles back at the end of the test body, before TearDown
    // counts what is left.
    Engine::AndroidBridgeScopedRef version(*bridge, bridge->FindClass("android.os.Build$VERSION"));
    EXPECT_EQ(bridge->GetStaticInt(version.Get(), "SDK_INT"), 27);

    // The slash form of a class name must work like the dotted one used above.
    Engine::AndroidBridgeScopedRef effect(*bridge, bridge->FindClass("android/os/VibrationEffect"));
    EXPECT_EQ(bridge->GetStaticInt(effect.Get(), "DEFAULT_AMPLITUDE"), -1);
    EXPECT_EQ(bridge->GetStaticInt(effect.Get(), "EFFECT_HEAVY_CLICK"), 5);

    // SDL's activity keeps the running activity in a protected static field.
    Engine::AndroidBridgeScopedRef activityClass(*bridge, bridge->FindClass("org.libsdl.app.SDLActivity"));
    Engine::AndroidBridgeScopedRef activity(*bridge, bridge->GetStaticObject(activityClass.Get(), "mSingleton"));
    EXPECT_TRUE(activity);
    Device(27, /*activity*/ false);
    // The activity read earlier is still held by its scoped reference; only the static field has
    // become null. The empty result needs no release.
    EXPECT_FALSE(bridge->GetStaticObject(activityClass.Get(), "mSingleton")) << "a null field reads as none";

    EXPECT_EQ(std::get<std::string>(bridge->GetStaticField(world, "greeting")), "héllo");
}

TEST_F(JniBridge, PicksOverloadsByArgumentTypes) {
    EXPECT_EQ(bridge->CallStatic(world, "twice", {std::int32_t{21}}), JavaValue{std::int32_t{42}});
    // 2^40 doesn't fit in 32 bits, so getting 2^41 back proves that the overload for long ran, not
    // the one for int used above.
    EXPECT_EQ(bridge->CallStatic(world, "twice", {std::int64_t{1} << 40}), JavaValue{std::int64_t{1} << 41});
    EXPECT_EQ(bridge->CallStatic(world, "echo", {std::string("Türkçe")}), JavaValue{std::string("Türkçe")});

    Device(29);
    Engine::AndroidBridgeScopedRef activityClass(*bridge, bridge->FindClass("org.libsdl.app.SDLActivity"));
    Engine::AndroidBridgeScopedRef activity(*bridge, bridge->GetStaticObject(activityClass.Get(), "mSingleton"));
    Engine::AndroidBridgeScopedRef vibrator(
        *bridge, bridge->CallObject(activity.Get(), "getSystemService", {std::string("vibrator")}));
    // Fatal, because a null vibrator would only make each call below throw.
    ASSERT_TRUE(vibrator);
    EXPECT_TRUE(bridge->CallBool(vibrator.Get(), "hasVibrator"));

    Engine::AndroidBridgeScopedRef effectClass(*bridge, bridge->FindClass("android.os.VibrationEffect"));
    // The factory returns a subclass: the object argument must still match vibrate(VibrationEffect).
    Engine::AndroidBridgeScopedRef effect(
        *bridge, bridge->CallStaticObject(effectClass.Get(), "createOneShot", {std::int64_t{15}, std::int32_t{99}}));
    // Two overloads share this name: an effect object selects one and a 64-bit duration the other.
    // The log below tells them apart as vibrate(oneShot(15,99)) and vibrate(7).
    bridge->Call(vibrator.Get(), "vibrate", {effect.Get()});
    bridge->Call(vibrator.Get(), "vibrate", {std::int64_t{7}});
    EXPECT_EQ(TakeLog(), "getSystemService(vibrator);hasVibrator;vibrate(oneShot(15,99));vibrate(7)");
}

TEST_F(JniBridge, TextCrossesWholeBeyondTheBasicPlaneAndWithNulBytes) {
    // JNI's modified UTF-8 cannot carry these as the game holds them; the bridge must.
    const struct {
        // std::string and not a C string, since the row with a NUL byte needs its length of 3; a
        // plain pointer would end after the first letter.
        std::string sent;
        // Differs from the sent text only for malformed input: 0xFF and a 0xC3 without its second
        // byte give one U+FFFD each, while the three bytes of the surrogate give a single one.
        std::string received;
    } cases[] = {
        {"ok 👍", "ok 👍"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"日本語 ไทย", "日本語 ไทย"},
        {"", ""},
        {"bad \xff\xc3 end", "bad \xEF\xBF\xBD\xEF\xBF\xBD end"},  // not UTF-8: U+FFFD each
        {"\xed\xa0\x80", "\xEF\xBF\xBD"},                          // an encoded surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bridge->CallStatic(world, "echo", {c.sent}), JavaValue{c.received}) << c.sent;
    }
}

TEST_F(JniBridge, FailuresBecomeJavaExceptionsAndLeaveTheVmUsable) {
    // Looked up once outside the cases, so a row that uses it can fail only in the call it is
    // about.
    Engine::AndroidBridgeScopedRef effectClass(*bridge, bridge->FindClass("android.os.VibrationEffect"));
    struct Case {
        const char* what;
        std::function<void()> run;
        // Only a fragment is compared, enough to show that the message names the class, member or
        // Java exception concerned.
        const char* message;
    };
    // The wrong argument type row passes a 64-bit 1 to a method that exists for an int: the bridge
    // must refuse it, not narrow it.
    const Case cases[] = {
        {"missing class", [&] { bridge->FindClass("android.os.NoSuchThing"); }, "NoSuchThing"},
        {"missing field", [&] { bridge->GetStaticInt(effectClass.Get(), "EFFECT_NOPE"); }, "EFFECT_NOPE"},
        {"missing method", [&] { bridge->CallStatic(effectClass.Get(), "createTwoShots", {}); }, "createTwoShots"},
        {"wrong argument type", [&] { bridge->CallStatic(effectClass.Get(), "createPredefined", {std::int64_t{1}}); },
         "createPredefined"},
        {"thrown by Java",
         [&] {
             // The stub rejects an amplitude of 0, so this exception starts in Java code and not
             // in the bridge's own lookup.
             bridge->CallStatic(effectClass.Get(), "createOneShot", {std::int64_t{10}, std::int32_t{0}});
         },
         "IllegalArgumentException"},
        {"null receiver", [&] { bridge->Call(JavaRef{}, "hasVibrator", {}); }, "null"},
    };
    // The rows run back to back on one thread and one bridge. An exception left pending by one row
    // would disturb the JNI calls of the next, so the order itself tests the clean-up.
    for (const Case& c : cases) {
        try {
            c.run();
            // Records a failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const JavaException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // Nothing stays pending in the VM.
    EXPECT_EQ(bridge->CallStatic(world, "twice", {std::int32_t{2}}), JavaValue{std::int32_t{4}});
}

// The haptics service end to end over JNI, vibration switched on in a fresh save folder.
class JniHaptics : public JniBridge {
protected:
    void SetUp() override {
        // The base comes first, because the bridge it makes is installed as the current one below.
        JniBridge::SetUp();
        // The process id keeps parallel test runs apart. The tests of this fixture share the path
        // within a process, so it is emptied before and after each one.
        dataDir = std::filesystem::temp_directory_path() / ("trevane-jni-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
        // Set before the app and the save system start, so that they find the fresh folder; the
        // last argument replaces a value already in the environment.
        setenv("TREVANE_DATA_DIR", dataDir.c_str(), 1);
        app = std::make_unique<Engine::App>();
        Olvesk::GameKit::SaveLoad::Init();
        Olvesk::GameKit::Settings::Vibration();
        Olvesk::GameKit::Settings::SetVibration(true);
        // Passes a bare pointer, and the fixture keeps ownership. It must be cleared again before
        // the bridge is destroyed.
        Engine::AndroidBridge::SetCurrent(bridge.get());
    }
    void TearDown() override {
        app.reset();  // with every static: the vibrator and the effect class go back to the bridge
        Engine::AndroidBridge::SetCurrent(nullptr);
        std::filesystem::remove_all(dataDir);
        // The base goes last: its count of zero references holds only after the statics have
        // returned theirs.
        JniBridge::TearDown();
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine::App> app;
};

// Compares the whole Java log, so an extra, missing or reordered call fails. A one-shot from API
// level 26 asks hasVibrator twice, the second time as part of the amplitude test; a predefined
// effect asks once.
TEST_F(JniHaptics, EachApiLevelGetsItsOwnJavaCalls) {
    using Olvesk::GameKit::Haptic;
    using Olvesk::GameKit::ImpactStyle;
    using Effects = Haptic::PredefinedEffect::Effects;
    struct Case {
        int api;
        bool amplitudeControl;
        std::function<void(bool& fallback)> request;
        const char* javaLog;
        bool fallback;
    };
    const auto timed = [](int amplitude) {
        // Captures the amplitude by value, because the parameter is gone by the time the returned
        // request runs.
        return [amplitude](bool&) { Haptic::Vibrate(10, amplitude, ImpactStyle::Light); };
    };
    const auto predefined = [](Effects e) {
        // The effect is copied for the same reason. The flag is a reference to the loop's local,
        // which is read right after the request returns.
        return [e](bool& fallback) { Haptic::VibratePredefined(e, [&fallback] { fallback = true; }); };
    };
    const Case cases[] = {
        {25, true, timed(128), "getSystemService(vibrator);hasVibrator;vibrate(10)", false},
        {28, true, timed(128),
         "getSystemService(vibrator);hasVibrator;hasVibrator;hasAmplitudeControl;"
         "vibrate(oneShot(10,128))",
         false},
        {28, false, timed(128),
         "getSystemService(vibrator);hasVibrator;hasVibrator;hasAmplitudeControl;"
         "vibrate(oneShot(10,255))",
         false},
        {30, true, timed(0),
         "getSystemService(vibrator);hasVibrator;hasVibrator;hasAmplitudeControl;"
         "vibrate(oneShot(10,1))",
         false},
        {28, true, predefined(Effects::HeavyClick), "getSystemService(vibrator);hasVibrator", true},
        {29, true, predefined(Effects::HeavyClick), "getSystemService(vibrator);hasVibrator;vibrate(predefined(5))",
         false},
        {31, true, predefined(Effects::Tick), "getSystemService(vibrator);hasVibrator;vibrate(predefined(2))", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("API " + std::to_string(c.api) + ": " + c.javaLog);
        // Drops the vibrator and API level kept from the previous row, which is why each expected
        // log starts with getSystemService again.
        Haptic::ResetStatics();
        Device(c.api, true, true, true, c.amplitudeControl);
        bool fallback = false;
        c.request(fallback);
        EXPECT_EQ(TakeLog(), c.javaLog);
        EXPECT_EQ(fallback, c.fallback);
        // At API level 25 the effect class is never opened, which leaves the stub world and the
        // vibrator: two references instead of three.
        EXPECT_EQ(bridge->LiveRefs(), c.api > 25 ? 3u : 2u) << "the stub world, the vibrator, the effect class";
    }
}

TEST_F(JniHaptics, WithoutAnActivityNothingEverVibrates) {
    using Olvesk::GameKit::Haptic;
    // Without an activity there is no object to ask for the service, so not even getSystemService
    // reaches the log, on the first request or the second.
    Device(30, /*activity*/ false);
    Haptic::Vibrate(10, 10, Olvesk::GameKit::ImpactStyle::Light);
    Haptic::Vibrate(10, 10, Olvesk::GameKit::ImpactStyle::Light);
    EXPECT_TRUE(Haptic::Initialized());
    EXPECT_EQ(TakeLog(), "");
}

}  // namespace

#else

// A skipped test keeps the gap visible in the results. It can reuse the suite name of the fixture
// above only because the two branches are never compiled together: GoogleTest rejects a suite that
// mixes TEST and TEST_F.
TEST(JniBridge, NeedsAJdk) {
    GTEST_SKIP() << "no JDK was found when the build was configured: the JNI bridge is not built on this "
                    "machine, so its embedded-JVM tests cannot run";
}

#endif
