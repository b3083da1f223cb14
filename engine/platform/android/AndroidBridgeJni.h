#pragma once

// AndroidBridgeJni: the Android bridge over JNI.
//
// Names are resolved at run time through Java reflection, so callers give only a class
// name, a member name and typed arguments: public methods are matched by name, static
// flag, argument count and argument types (an object argument matches any parameter
// type it is an instance of); static fields are looked up public first, then declared.
// Resolved methods are cached per class.
//
// Every object handed out is a JNI global reference, valid across frames and threads'
// native frames, until Release. Pending Java exceptions are cleared and rethrown as
// JavaException with the exception's text. The bridge works on the thread that calls
// it, attaching that thread to the VM when needed.

#include "engine/platform/AndroidBridge.h"

#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AndroidBridgeJni : public AndroidBridge {
public:
    explicit AndroidBridgeJni(JavaVM* vm);
    ~AndroidBridgeJni() override;

    AndroidBridgeJni(const AndroidBridgeJni&) = delete;
    AndroidBridgeJni& operator=(const AndroidBridgeJni&) = delete;

#if defined(__ANDROID__)
    // The bridge over the VM that SDL's activity runs in.
    static std::unique_ptr<AndroidBridgeJni> FromSdl();
#endif

    using AndroidBridge::Call;
    using AndroidBridge::CallStatic;
    JavaRef FindClass(std::string_view className) override;
    JavaValue GetStaticField(JavaRef cls, std::string_view field) override;
    JavaValue CallStatic(JavaRef cls, std::string_view method, std::span<const JavaValue> args) override;
    JavaValue Call(JavaRef object, std::string_view method, std::span<const JavaValue> args) override;
    void Release(JavaRef ref) override;

    // References handed out and not released yet.
    std::size_t LiveRefs() const { return refs_.size(); }

private:
    // The Java type of a value, as the bridge distinguishes them.
    enum class Kind : char {
        Void = 'V',
        Boolean = 'Z',
        Byte = 'B',
        Char = 'C',
        Short = 'S',
        Int = 'I',
        Long = 'J',
        Float = 'F',
        Double = 'D',
        String = 'T',
        Object = 'L'
    };
    struct Resolved {
        jmethodID id = nullptr;
        Kind result = Kind::Void;
    };
    struct CacheEntry {
        jclass cls = nullptr;              // global
        std::string key;                   // name + static flag + argument kinds
        std::vector<jclass> objectParams;  // global; parameter classes of object arguments
        Resolved method;
    };

    JNIEnv* Env();
    void ThrowIfPending(JNIEnv* env, std::string_view what);
    jobject Object(JavaRef ref, std::string_view what) const;
    JavaRef Keep(JNIEnv* env, jobject local);
    std::string ToString(JNIEnv* env, jobject object);
    jclass GlobalClass(JNIEnv* env, const char* name);
    jclass PrimitiveClass(JNIEnv* env, const char* boxName);
    Kind KindOf(JNIEnv* env, jclass type);
    bool Matches(JNIEnv* env, jclass param, const JavaValue& arg);
    Resolved Resolve(JNIEnv* env, jclass cls, std::string_view method, std::span<const JavaValue> args, bool isStatic);
    JavaValue Invoke(JNIEnv* env, jobject target, jclass cls, std::string_view method, std::span<const JavaValue> args,
                     bool isStatic);
    JavaValue Result(JNIEnv* env, Kind kind, jvalue value, jobject objectResult, std::string_view what);

    JavaVM* vm_;
    std::map<std::uint64_t, jobject> refs_;
    std::uint64_t nextRef_ = 1;
    std::vector<CacheEntry> cache_;

    // Reflection entry points, looked up once.
    jclass classClass_ = nullptr, methodClass_ = nullptr, fieldClass_ = nullptr, stringClass_ = nullptr;
    jclass objectClass_ = nullptr;
    jmethodID getMethods_ = nullptr, getField_ = nullptr, getDeclaredField_ = nullptr;
    jmethodID methodName_ = nullptr, parameterTypes_ = nullptr, returnType_ = nullptr, methodModifiers_ = nullptr;
    jmethodID fieldType_ = nullptr, fieldModifiers_ = nullptr, toString_ = nullptr;
    jclass voidType_ = nullptr, booleanType_ = nullptr, byteType_ = nullptr, charType_ = nullptr;
    jclass shortType_ = nullptr, intType_ = nullptr, longType_ = nullptr, floatType_ = nullptr;
    jclass doubleType_ = nullptr;
};

}  // namespace Engine
