#include "engine/platform/AndroidBridgeFake.h"

#include <algorithm>

namespace Engine {

namespace {

std::string JavaName(std::string_view className) {
    std::string name(className);
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

}  // namespace

AndroidBridgeFake::AndroidBridgeFake() = default;
AndroidBridgeFake::~AndroidBridgeFake() = default;

void AndroidBridgeFake::DefineClass(const std::string& className) {
    std::string name = JavaName(className);
    if (classes_.count(name)) return;
    classes_[name].classObject = AddObject(Object{name, true, {}});
}

void AndroidBridgeFake::SetStaticField(const std::string& className, const std::string& field, JavaValue value) {
    DefineClass(className);
    Adopt(value);
    classes_[JavaName(className)].fields[field] = std::move(value);
}

void AndroidBridgeFake::SetMethod(const std::string& className, const std::string& method, Method fn) {
    DefineClass(className);
    classes_[JavaName(className)].methods[method] = std::move(fn);
}

void AndroidBridgeFake::SetResult(const std::string& className, const std::string& method, JavaValue result) {
    Adopt(result);
    SetMethod(className, method,
              [result](AndroidBridgeFake& fake, JavaRef, std::span<const JavaValue>) { return fake.HandOut(result); });
}

void AndroidBridgeFake::RemoveClass(const std::string& className) { classes_.erase(JavaName(className)); }

JavaRef AndroidBridgeFake::NewObject(const std::string& className, std::vector<JavaValue> data) {
    return NewHandle(AddObject(Object{JavaName(className), false, std::move(data)}), false);
}

std::vector<JavaValue>& AndroidBridgeFake::ObjectData(JavaRef ref) {
    return objects_.at(handles_.at(ref.id).object).data;
}

std::string AndroidBridgeFake::ClassOf(JavaRef ref) const {
    auto it = handles_.find(ref.id);
    if (it == handles_.end()) return {};
    const Object& o = objects_.at(it->second.object);
    return o.isClass ? "java.lang.Class" : o.className;
}

int AndroidBridgeFake::CountCalls(std::string_view name) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [name](const CallRecord& c) { return c.name == name; }));
}

std::vector<AndroidBridgeFake::CallRecord> AndroidBridgeFake::CallsOf(std::string_view name) const {
    std::vector<CallRecord> out;
    for (const CallRecord& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

std::size_t AndroidBridgeFake::LiveRefs() const {
    return static_cast<std::size_t>(
        std::count_if(handles_.begin(), handles_.end(), [](const auto& h) { return !h.second.owned; }));
}

JavaRef AndroidBridgeFake::FindClass(std::string_view className) {
    std::string name = JavaName(className);
    Record("FindClass", name, name);
    auto it = classes_.find(name);
    if (it == classes_.end()) throw JavaException("java.lang.NoClassDefFoundError: " + name);
    return NewHandle(it->second.classObject, false);
}

JavaValue AndroidBridgeFake::GetStaticField(JavaRef cls, std::string_view field) {
    const Object& o = ObjectOf(cls, field);
    Record("GetStaticField", o.className, std::string(field));
    if (!o.isClass) throw JavaException("GetStaticField on an object that is not a class: " + std::string(field));
    ClassDef& def = ClassNamed(o.className, field);
    auto it = def.fields.find(field);
    if (it == def.fields.end())
        throw JavaException("java.lang.NoSuchFieldError: " + o.className + "." + std::string(field));
    return HandOut(it->second);
}

JavaValue AndroidBridgeFake::CallStatic(JavaRef cls, std::string_view method, std::span<const JavaValue> args) {
    const Object& o = ObjectOf(cls, method);
    std::string className = o.className;
    Record("CallStatic", className, std::string(method), args);
    if (!o.isClass) throw JavaException("CallStatic on an object that is not a class: " + std::string(method));
    return Invoke(className, cls, method, args);
}

JavaValue AndroidBridgeFake::Call(JavaRef object, std::string_view method, std::span<const JavaValue> args) {
    const Object& o = ObjectOf(object, method);
    std::string className = o.isClass ? "java.lang.Class" : o.className;
    Record("Call", className, std::string(method), args);
    return Invoke(className, object, method, args);
}

void AndroidBridgeFake::Release(JavaRef ref) {
    if (!ref) return;
    auto it = handles_.find(ref.id);
    Record("Release", it == handles_.end() ? std::string() : ClassOf(ref), "", std::vector<JavaValue>{ref});
    if (it == handles_.end() || it->second.owned) {
        ++badReleases_;
        return;
    }
    const std::size_t object = it->second.object;
    handles_.erase(it);
    auto o = objects_.find(object);
    if (o != objects_.end() && --o->second.handles == 0 && !o->second.isClass) objects_.erase(o);
}

void AndroidBridgeFake::Adopt(const JavaValue& value) {
    // The fake takes the caller's reference over as its own.
    if (const JavaRef* ref = std::get_if<JavaRef>(&value); ref && *ref) {
        auto it = handles_.find(ref->id);
        if (it != handles_.end()) it->second.owned = true;
    }
}

std::size_t AndroidBridgeFake::AddObject(Object object) {
    const std::size_t id = nextObject_++;
    objects_.emplace(id, std::move(object));
    return id;
}

JavaRef AndroidBridgeFake::NewHandle(std::size_t object, bool owned) {
    ++objects_.at(object).handles;
    JavaRef ref{nextHandle_++};
    handles_[ref.id] = Handle{object, owned};
    return ref;
}

const AndroidBridgeFake::Object& AndroidBridgeFake::ObjectOf(JavaRef ref, std::string_view what) const {
    if (!ref) throw JavaException("java.lang.NullPointerException: " + std::string(what) + " on null");
    auto it = handles_.find(ref.id);
    if (it == handles_.end())
        throw JavaException("stale reference #" + std::to_string(ref.id) + " used for " + std::string(what));
    return objects_.at(it->second.object);
}

AndroidBridgeFake::ClassDef& AndroidBridgeFake::ClassNamed(std::string_view className, std::string_view what) {
    auto it = classes_.find(className);
    if (it == classes_.end())
        throw JavaException("class " + std::string(className) + " is gone (" + std::string(what) + ")");
    return it->second;
}

JavaValue AndroidBridgeFake::HandOut(const JavaValue& value) {
    // Object values get a fresh handle, as every JNI result is a new reference.
    if (const JavaRef* ref = std::get_if<JavaRef>(&value); ref && *ref) {
        auto it = handles_.find(ref->id);
        if (it == handles_.end()) throw JavaException("stale reference #" + std::to_string(ref->id) + " handed out");
        return NewHandle(it->second.object, false);
    }
    return value;
}

void AndroidBridgeFake::Record(std::string op, std::string target, std::string name, std::span<const JavaValue> args) {
    if (recording_)
        calls_.push_back(CallRecord{std::move(op), std::move(target), std::move(name),
                                    std::vector<JavaValue>(args.begin(), args.end())});
}

JavaValue AndroidBridgeFake::Invoke(const std::string& className, JavaRef self, std::string_view method,
                                    std::span<const JavaValue> args) {
    auto cls = classes_.find(className);
    if (cls != classes_.end()) {
        auto m = cls->second.methods.find(method);
        if (m != cls->second.methods.end()) {
            Method fn = m->second;  // a copy: the method may rescript the fake
            return fn(*this, self, args);
        }
    }
    throw JavaException("java.lang.NoSuchMethodError: " + className + "." + std::string(method));
}

}  // namespace Engine
