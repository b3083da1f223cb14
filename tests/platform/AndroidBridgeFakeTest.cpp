// The scripted bridge reuses the storage of released handles and collected objects: a
// reference once released must stay dead when its storage serves a new one, recorded calls
// must read as before, and an unrecorded stream of calls must take nothing from the heap.
#include <gtest/gtest.h>

#include "engine/platform/AndroidBridgeFake.h"
#include "tests/support/CountingNew.h"

namespace {

using Engine::AndroidBridgeFake;
using Engine::JavaException;
using Engine::JavaRef;
using Engine::JavaValue;

constexpr const char* Effect = "android.os.VibrationEffect";
constexpr const char* Vibrator = "android.os.Vibrator";

// A phone with a vibrator object and an effect factory, as the haptics code uses them.
struct Phone {
    AndroidBridgeFake fake;
    JavaRef vibrator;
    JavaRef effectClass;
    long vibrations = 0;

    Phone() {
        // The class is defined with slashes and later looked up with dots. Both spellings must
        // reach the same class, or FindClass below would not find it.
        fake.DefineClass("android/os/VibrationEffect");
        fake.SetMethod(Effect, "createOneShot",
                       [](AndroidBridgeFake& f, JavaRef, std::span<const JavaValue> args) -> JavaValue {
                           return f.NewObject(Effect, args);
                       });
        // The handler captures this to count, so a Phone must stay at its address for as long as
        // its fake can be called; do not copy or move one. The count rises only after the argument
        // has proved to be a live effect, so a dead or wrong reference throws and leaves it
        // unchanged.
        fake.SetMethod(Vibrator, "vibrate",
                       [this](AndroidBridgeFake& f, JavaRef, std::span<const JavaValue> args) -> JavaValue {
                           if (!f.IsInstanceOf(std::get<JavaRef>(args[0]), Effect)) throw JavaException("no effect");
                           ++vibrations;
                           return {};
                       });
        vibrator = fake.NewObject(Vibrator);
        effectClass = fake.FindClass(Effect);
    }

    // The caller owns the returned reference and has to release it. The effect lives until its
    // last handle goes.
    JavaRef OneShot(std::int64_t ms, std::int32_t amplitude) {
        return fake.CallStaticObject(effectClass, "createOneShot", {ms, amplitude});
    }
    void Vibrate(std::int64_t ms, std::int32_t amplitude) {
        const JavaRef effect = OneShot(ms, amplitude);
        fake.Call(vibrator, "vibrate", {effect});
        // Without this release each vibration would leave one live reference and one object
        // behind, and the counts that the tests compare would grow.
        fake.Release(effect);
    }
};

TEST(AndroidBridgeFake, ReleasedReferencesStayDeadWhenTheirStorageIsReused) {
    Phone phone;
    AndroidBridgeFake& fake = phone.fake;
    // Counted after Phone is set up, so its own objects are part of the baseline and only the
    // effects made below change the number.
    const std::size_t objects = fake.ObjectCount();

    const JavaRef first = phone.OneShot(10, 20);
    fake.Release(first);
    EXPECT_EQ(fake.ObjectCount(), objects) << "the effect went with its last handle";

    const JavaRef second = fake.NewObject(Vibrator, {std::int32_t{7}});  // takes the freed storage
    // The two references must differ although they share storage. If they were equal, the calls on
    // the dead one below would reach the new object.
    EXPECT_NE(second, first);
    EXPECT_EQ(fake.ClassOf(first), "");
    EXPECT_FALSE(fake.IsInstanceOf(first, Effect));
    EXPECT_THROW(fake.Call(first, "vibrate", {}), JavaException);
    // A second release is counted rather than thrown, and it must not touch the object that now
    // uses the storage. The checks on second that follow would fail if it did.
    fake.Release(first);
    EXPECT_EQ(fake.BadReleases(), 1) << "a second release of the same reference";

    EXPECT_EQ(fake.ClassOf(second), Vibrator);
    // The effect held two arguments, 10 and 20. Exactly one value, 7, shows that the reused
    // storage was emptied before it was filled again.
    EXPECT_EQ(fake.ObjectData(second), (std::vector<JavaValue>{std::int32_t{7}})) << "nothing left of the effect";
    fake.Release(second);
    EXPECT_EQ(fake.ObjectCount(), objects);
    EXPECT_EQ(fake.LiveRefs(), 2u) << "the vibrator and the effect class";
}

TEST(AndroidBridgeFake, ManyObjectsAtOnceAllGoAndComeBackIntact) {
    Phone phone;
    AndroidBridgeFake& fake = phone.fake;
    const std::size_t objects = fake.ObjectCount();
    // The first round makes the storage grow to 100 objects at once, and the later rounds run on
    // what it released. Each effect carries its own duration, 1 to 100, so two effects that shared
    // storage would show up as a wrong value at some index.
    for (int round = 0; round < 3; ++round) {
        std::vector<JavaRef> effects;
        for (std::int64_t ms = 1; ms <= 100; ++ms) effects.push_back(phone.OneShot(ms, 1));
        EXPECT_EQ(fake.ObjectCount(), objects + 100);
        for (std::size_t i = 0; i < effects.size(); ++i)
            EXPECT_EQ(fake.ObjectData(effects[i]).at(0), JavaValue{static_cast<std::int64_t>(i + 1)});
        for (JavaRef e : effects) fake.Release(e);
        EXPECT_EQ(fake.ObjectCount(), objects);
    }
    EXPECT_EQ(fake.BadReleases(), 0);
}

TEST(AndroidBridgeFake, RecordedCallsNameClassMethodAndArguments) {
    Phone phone;
    AndroidBridgeFake& fake = phone.fake;
    // Drops what the Phone constructor recorded, so the indexes below start at the first call of
    // Vibrate.
    fake.ClearCalls();
    phone.Vibrate(30, 40);
    const auto& calls = fake.Calls();
    // One vibration makes three entries: the static call that creates the effect, the call on the
    // vibrator, and the release.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "CallStatic");
    EXPECT_EQ(calls[0].target, Effect);
    EXPECT_EQ(calls[0].name, "createOneShot");
    // The recorded arguments keep their integer widths, 64 bits for the duration and 32 for the
    // amplitude. A value of another width would not compare equal.
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{std::int64_t{30}, std::int32_t{40}}));
    EXPECT_EQ(calls[1].op, "Call");
    EXPECT_EQ(calls[1].target, Vibrator);
    EXPECT_EQ(calls[1].name, "vibrate");
    ASSERT_EQ(calls[2].op, "Release");
    EXPECT_EQ(calls[2].target, Effect);
    EXPECT_EQ(calls[2].name, "");
    EXPECT_EQ(calls[2].args, calls[1].args) << "the effect that was vibrated";

    fake.SetRecording(false);
    phone.Vibrate(30, 40);
    EXPECT_EQ(fake.Calls().size(), 3u);
    // Turning recording off stops only the log. The second vibration still ran its handler, so the
    // count is 2 while the calls stay at 3.
    EXPECT_EQ(phone.vibrations, 2);
}

TEST(AndroidBridgeFake, UnrecordedVibrationsTakeNothingFromTheHeap) {
    Phone phone;
    phone.fake.SetRecording(false);
    for (int i = 0; i < 10; ++i) phone.Vibrate(10, 10);  // warm-up: the first effects leave spare storage

    const long before = g_allocations.load();
    // Durations run from 10 to 1009 and amplitudes go round from 1 to 255, so the result does not
    // rest on repeating the same arguments.
    for (int i = 0; i < 1000; ++i) phone.Vibrate(10 + i, 1 + i % 255);
    // The difference is taken before anything else in the test can allocate, so it covers just the
    // loop. A single allocation in any of the 1000 rounds makes it fail.
    EXPECT_EQ(g_allocations.load() - before, 0);
    // 10 warm-up vibrations and 1000 measured ones: each must have reached the handler, or zero
    // allocations would prove nothing.
    EXPECT_EQ(phone.vibrations, 1010);
    EXPECT_EQ(phone.fake.LiveRefs(), 2u);
}

}  // namespace
