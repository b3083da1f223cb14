#pragma once

// AndroidBridgeFake: an in-process stand-in for the Java world, scripted by tests.
//
// A test defines classes, static fields and methods (as C++ callables), then hands the
// fake to the code under test. Every bridge operation is recorded in order (Calls()),
// failing ones included, and every reference handed out is tracked until released, so
// a test can check both what was asked and that nothing leaked (LiveRefs()).
//
// A reference is a handle to an object: reading the same static field twice gives two
// handles (as JNI local references do), each to be released. The fake keeps its own handles
// for values stored in static fields. An object goes away with its last handle (as Java
// collects what nobody references), so a long run of created effect objects stays flat;
// classes live as long as the fake.
// A steady stream of calls takes nothing from the heap unless calls are recorded: freed
// objects and handles keep their storage for the next ones (a few at most).
// Unscripted classes, fields and methods throw JavaException, like a missing Java member.

#include "engine/platform/AndroidBridge.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AndroidBridgeFake : public AndroidBridge {
public:
    struct CallRecord {
        std::string op;      // FindClass, GetStaticField, CallStatic, Call, Release
        std::string target;  // class name of the class or of the receiving object
        std::string name;    // class, field or method name ("" for Release)
        std::vector<JavaValue> args;
    };

    // self is the receiving object for instance methods and the class for static ones.
    using Method = std::function<JavaValue(AndroidBridgeFake& fake, JavaRef self, std::span<const JavaValue> args)>;

    AndroidBridgeFake();
    ~AndroidBridgeFake() override;

    // --- scripting ---
    void DefineClass(const std::string& className);
    // A plain value, or an object made by NewObject (the fake takes that reference over).
    void SetStaticField(const std::string& className, const std::string& field, JavaValue value);
    void SetMethod(const std::string& className, const std::string& method, Method fn);
    // A method that answers with a fixed value.
    void SetResult(const std::string& className, const std::string& method, JavaValue result);
    void RemoveClass(const std::string& className);
    // A new object of a class; the returned reference belongs to the caller.
    JavaRef NewObject(std::string_view className, std::initializer_list<JavaValue> data = {});
    JavaRef NewObject(std::string_view className, std::span<const JavaValue> data);
    // Data stored with an object (by NewObject or a scripted method).
    std::vector<JavaValue>& ObjectData(JavaRef ref);
    // "java.lang.Class" for a class object, "" for a released or unknown reference.
    std::string ClassOf(JavaRef ref) const;
    // Whether ref is a live object of that class (by its dotted name); allocates nothing.
    bool IsInstanceOf(JavaRef ref, std::string_view className) const;
    // A fresh reference for a value to return from a scripted method (objects only;
    // other values pass through).
    JavaValue HandOut(const JavaValue& value);

    // --- inspection ---
    const std::vector<CallRecord>& Calls() const { return calls_; }
    // Number of recorded operations with this name (a method, field or class name).
    int CountCalls(std::string_view name) const;
    // The recorded calls of one method, in order.
    std::vector<CallRecord> CallsOf(std::string_view name) const;
    void ClearCalls() { calls_.clear(); }
    void SetRecording(bool on) { recording_ = on; }
    // References handed out by the bridge (not the fake's own) and not released yet.
    std::size_t LiveRefs() const;
    // Releases of references that were unknown or already released.
    int BadReleases() const { return badReleases_; }
    // Objects alive, class objects included.
    std::size_t ObjectCount() const { return objects_.size(); }

    // --- AndroidBridge ---
    using AndroidBridge::Call;
    using AndroidBridge::CallStatic;
    JavaRef FindClass(std::string_view className) override;
    JavaValue GetStaticField(JavaRef cls, std::string_view field) override;
    JavaValue CallStatic(JavaRef cls, std::string_view method, std::span<const JavaValue> args) override;
    JavaValue Call(JavaRef object, std::string_view method, std::span<const JavaValue> args) override;
    void Release(JavaRef ref) override;

    // Takes a reference handed out earlier over as the fake's own: kept for the fake's
    // life, not counted by LiveRefs, not to be released by anyone.
    void Adopt(const JavaValue& value);

private:
    struct Object {
        std::string className;  // for a class object: the class it stands for
        bool isClass = false;
        std::vector<JavaValue> data;
        std::size_t handles = 0;  // handles pointing here; the object goes with the last one
    };
    struct Handle {
        std::size_t object = 0;
        bool owned = false;  // held by the fake itself (static field values)
    };
    struct ClassDef {
        std::size_t classObject = 0;
        std::map<std::string, JavaValue, std::less<>> fields;
        std::map<std::string, Method, std::less<>> methods;
    };

    using ObjectMap = std::map<std::size_t, Object>;
    using HandleMap = std::map<std::uint64_t, Handle>;

    JavaRef NewHandle(std::size_t object, bool owned);
    std::size_t AddObject(std::string_view className, bool isClass, std::span<const JavaValue> data);
    const Object& ObjectOf(JavaRef ref, std::string_view what) const;
    ClassDef& ClassNamed(std::string_view className, std::string_view what);
    // Builds the record only while recording, so an unrecorded call costs no allocation.
    void Record(std::string_view op, std::string_view target, std::string_view name,
                std::span<const JavaValue> args = {});
    JavaValue Invoke(std::string_view className, JavaRef self, std::string_view method,
                     std::span<const JavaValue> args);

    ObjectMap objects_;
    std::size_t nextObject_ = 0;
    HandleMap handles_;
    // Nodes of released handles and collected objects, reused by the next ones.
    std::vector<ObjectMap::node_type> spareObjects_;
    std::vector<HandleMap::node_type> spareHandles_;
    std::map<std::string, ClassDef, std::less<>> classes_;
    std::vector<CallRecord> calls_;
    std::uint64_t nextHandle_ = 1;
    int badReleases_ = 0;
    bool recording_ = true;
};

}  // namespace Engine
