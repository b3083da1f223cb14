#pragma once

// AndroidBridge: the engine's narrow door to Android's Java classes.
//
// Kit services that need the platform (the vibrator) speak only this interface:
// open a class by its Java name ("android.os.Build$VERSION"), read static fields,
// call static and instance methods by name with typed arguments, and release the
// references they were given. Overloads are picked by the implementation from the
// argument types (int32 -> int, int64 -> long, string -> String, JavaRef -> any
// object type the referenced object is an instance of).
//
// Ownership: every JavaRef returned (classes, objects, object results) belongs to the
// caller until it is passed to Release. A reference stays valid across frames.
// Failures (missing class/field/method, a Java exception) throw JavaException.
//
// Three implementations: the JNI bridge on Android (engine/platform/android), the
// desktop device (a simulated phone whose vibrations rumble a gamepad) and the
// scripted fake for tests, which records every call.
//
// Current() is the bridge in use: whatever SetCurrent installed, otherwise the
// platform's default (JNI on Android, the desktop device elsewhere). Main thread only.

#include "engine/platform/AndroidBridgeTypes.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class AndroidBridge {
public:
    // The engine's player activity and its static field holding the running activity.
    static constexpr const char* PlayerActivityClass = "org.libsdl.app.SDLActivity";
    static constexpr const char* CurrentActivityField = "mSingleton";

    virtual ~AndroidBridge() = default;

    // A class by its Java binary name, dots or slashes ("android.os.VibrationEffect").
    virtual JavaRef FindClass(std::string_view className) = 0;
    virtual JavaValue GetStaticField(JavaRef cls, std::string_view field) = 0;
    virtual JavaValue CallStatic(JavaRef cls, std::string_view method, std::span<const JavaValue> args) = 0;
    virtual JavaValue Call(JavaRef object, std::string_view method, std::span<const JavaValue> args) = 0;
    // Gives a reference back. Releasing none is allowed and does nothing.
    virtual void Release(JavaRef ref) = 0;

    // The engine's plain short device vibration, outside any Java class (no-op by default).
    virtual void DefaultVibration() {}

    // Typed shortcuts; a result of another type throws JavaException.
    std::int32_t GetStaticInt(JavaRef cls, std::string_view field);
    JavaRef GetStaticObject(JavaRef cls, std::string_view field);
    JavaValue CallStatic(JavaRef cls, std::string_view method, std::initializer_list<JavaValue> args);
    JavaValue Call(JavaRef object, std::string_view method, std::initializer_list<JavaValue> args);
    bool CallBool(JavaRef object, std::string_view method, std::initializer_list<JavaValue> args = {});
    JavaRef CallObject(JavaRef object, std::string_view method, std::initializer_list<JavaValue> args = {});
    JavaRef CallStaticObject(JavaRef cls, std::string_view method, std::initializer_list<JavaValue> args = {});

    static AndroidBridge& Current();
    // Installs a bridge that the caller keeps alive; nullptr returns to the platform default.
    static void SetCurrent(AndroidBridge* bridge);
};

}  // namespace Engine
