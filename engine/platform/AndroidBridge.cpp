/*
 * Implements the typed shortcuts on top of the virtual calls, and the choice of the bridge in use.
 * The call shortcuts pass their arguments on as a span, and the typed ones then unwrap the
 * JavaValue or throw JavaException. Current prefers the installed bridge and builds the platform's
 * default on first need.
 */
#include "engine/platform/AndroidBridge.h"

#include <memory>
#include <vector>

#if defined(__ANDROID__)
#include "engine/platform/android/AndroidBridgeJni.h"
#else
#include "engine/platform/AndroidBridgeDesktop.h"
#endif

namespace Engine {

namespace {

template <class T>
T Expect(const JavaValue& value, std::string_view what) {
    // The stored type must match exactly: an int64 is not narrowed for a caller asking for int32.
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw JavaException(std::string(what) + ": unexpected result " + DescribeJavaValue(value));
}

struct BridgeSlot {
    // Not owned; whoever installs it must uninstall it before destroying it.
    AndroidBridge* installed = nullptr;
    std::unique_ptr<AndroidBridge> platformDefault;
};

BridgeSlot& Slot() {
    static BridgeSlot slot;
    return slot;
}

}  // namespace

std::int32_t AndroidBridge::GetStaticInt(JavaRef cls, std::string_view field) {
    return Expect<std::int32_t>(GetStaticField(cls, field), field);
}

JavaRef AndroidBridge::GetStaticObject(JavaRef cls, std::string_view field) {
    JavaValue v = GetStaticField(cls, field);
    // An empty value becomes an empty reference here, not the exception Expect would throw.
    if (std::holds_alternative<std::monostate>(v)) return {};
    return Expect<JavaRef>(v, field);
}

JavaValue AndroidBridge::CallStatic(JavaRef cls, std::string_view method, std::initializer_list<JavaValue> args) {
    // The span views the caller's temporary list, so it must not be kept past the call.
    return CallStatic(cls, method, std::span<const JavaValue>(args.begin(), args.size()));
}

JavaValue AndroidBridge::Call(JavaRef object, std::string_view method, std::initializer_list<JavaValue> args) {
    return Call(object, method, std::span<const JavaValue>(args.begin(), args.size()));
}

bool AndroidBridge::CallBool(JavaRef object, std::string_view method, std::initializer_list<JavaValue> args) {
    return Expect<bool>(Call(object, method, args), method);
}

JavaRef AndroidBridge::CallObject(JavaRef object, std::string_view method, std::initializer_list<JavaValue> args) {
    JavaValue v = Call(object, method, args);
    if (std::holds_alternative<std::monostate>(v)) return {};
    return Expect<JavaRef>(v, method);
}

JavaRef AndroidBridge::CallStaticObject(JavaRef cls, std::string_view method, std::initializer_list<JavaValue> args) {
    JavaValue v = CallStatic(cls, method, args);
    if (std::holds_alternative<std::monostate>(v)) return {};
    return Expect<JavaRef>(v, method);
}

AndroidBridge& AndroidBridge::Current() {
    BridgeSlot& slot = Slot();
    if (slot.installed) return *slot.installed;
    if (!slot.platformDefault) {
#if defined(__ANDROID__)
        slot.platformDefault = AndroidBridgeJni::FromSdl();
#else
        slot.platformDefault = std::make_unique<AndroidBridgeDesktop>(AndroidBridgeDesktop::ConfigFromEnvironment());
#endif
    }
    return *slot.platformDefault;
}

// A default built earlier stays alive meanwhile, so returning to it brings back the same object
// and its state.
void AndroidBridge::SetCurrent(AndroidBridge* bridge) { Slot().installed = bridge; }

}  // namespace Engine
