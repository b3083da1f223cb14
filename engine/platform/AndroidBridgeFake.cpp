/*
 * Plays the Java side for tests out of three tables: classes by dotted name, objects by number and
 * handles by number, each handle pointing at one object. A call resolves its handle to an object,
 * notes the operation in the call log while recording is on, then looks up the scripted field or
 * method by the object's class name. Results that are objects leave through HandOut as fresh
 * handles for the receiver to release. Release drops the handle and, with the last one, the
 * object, whose map node goes to a small spare list for the next object.
 */
#include "engine/platform/AndroidBridgeFake.h"

#include <algorithm>

namespace Engine {

namespace {

// Freed nodes kept for reuse; enough for the few effect objects in flight at once.
constexpr std::size_t SpareNodes = 16;

std::string JavaName(std::string_view className) {
    std::string name(className);
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

// The name a call on this object reports: class objects are instances of java.lang.Class.
template <class Object>
std::string_view SeenClassName(const Object& o) {
    return o.isClass ? std::string_view("java.lang.Class") : std::string_view(o.className);
}

template <class Node>
Node TakeSpare(std::vector<Node>& spares) {
    if (spares.empty()) return {};
    Node node = std::move(spares.back());
    spares.pop_back();
    return node;
}

// Takes the node by value, so one that arrives when 16 are already kept is freed on return.
template <class Node>
void KeepSpare(std::vector<Node>& spares, Node node) {
    if (spares.size() < SpareNodes) spares.push_back(std::move(node));
}

}  // namespace

AndroidBridgeFake::AndroidBridgeFake() {
    spareObjects_.reserve(SpareNodes);
    spareHandles_.reserve(SpareNodes);
}

AndroidBridgeFake::~AndroidBridgeFake() = default;

// Defining a class again changes nothing, so the setters below can call this first and keep the
// fields and methods already scripted.
void AndroidBridgeFake::DefineClass(const std::string& className) {
    std::string name = JavaName(className);
    if (classes_.count(name)) return;
    classes_[name].classObject = AddObject(name, true, {});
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

// The adopted result lives in the closure, and each call passes it through HandOut, so a caller
// releasing its answer leaves the stored reference intact.
void AndroidBridgeFake::SetResult(const std::string& className, const std::string& method, JavaValue result) {
    Adopt(result);
    SetMethod(className, method,
              [result](AndroidBridgeFake& fake, JavaRef, std::span<const JavaValue>) { return fake.HandOut(result); });
}

// Erases only the script. A class reference handed out earlier still resolves to its object, but a
// static field read or static call through it then throws.
void AndroidBridgeFake::RemoveClass(const std::string& className) { classes_.erase(JavaName(className)); }

JavaRef AndroidBridgeFake::NewObject(std::string_view className, std::initializer_list<JavaValue> data) {
    return NewObject(className, std::span<const JavaValue>(data.begin(), data.size()));
}

JavaRef AndroidBridgeFake::NewObject(std::string_view className, std::span<const JavaValue> data) {
    return NewHandle(AddObject(className, false, data), false);
}

// The result points into the object, so it is valid only while some handle keeps that object
// alive. An unknown ref throws std::out_of_range here, not JavaException.
std::vector<JavaValue>& AndroidBridgeFake::ObjectData(JavaRef ref) {
    return objects_.at(handles_.at(ref.id).object).data;
}

std::string AndroidBridgeFake::ClassOf(JavaRef ref) const {
    auto it = handles_.find(ref.id);
    if (it == handles_.end()) return {};
    return std::string(SeenClassName(objects_.at(it->second.object)));
}

// Compares the exact name only, since the fake knows no inheritance; a name written with slashes
// never matches.
bool AndroidBridgeFake::IsInstanceOf(JavaRef ref, std::string_view className) const {
    auto it = handles_.find(ref.id);
    return it != handles_.end() && SeenClassName(objects_.at(it->second.object)) == className;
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
    // Recorded before the lookup, so a search for an undefined class shows up in the log too.
    Record("FindClass", name, name);
    auto it = classes_.find(name);
    if (it == classes_.end()) throw JavaException("java.lang.NoClassDefFoundError: " + name);
    return NewHandle(it->second.classObject, false);
}

JavaValue AndroidBridgeFake::GetStaticField(JavaRef cls, std::string_view field) {
    const Object& o = ObjectOf(cls, field);
    Record("GetStaticField", o.className, field);
    if (!o.isClass) throw JavaException("GetStaticField on an object that is not a class: " + std::string(field));
    ClassDef& def = ClassNamed(o.className, field);
    auto it = def.fields.find(field);
    if (it == def.fields.end())
        throw JavaException("java.lang.NoSuchFieldError: " + o.className + "." + std::string(field));
    return HandOut(it->second);
}

JavaValue AndroidBridgeFake::CallStatic(JavaRef cls, std::string_view method, std::span<const JavaValue> args) {
    const Object& o = ObjectOf(cls, method);
    const std::string_view className = o.className;
    Record("CallStatic", className, method, args);
    if (!o.isClass) throw JavaException("CallStatic on an object that is not a class: " + std::string(method));
    return Invoke(className, cls, method, args);
}

// On a class object the lookup goes to methods scripted for java.lang.Class, whereas CallStatic
// uses the class it stands for.
JavaValue AndroidBridgeFake::Call(JavaRef object, std::string_view method, std::span<const JavaValue> args) {
    const Object& o = ObjectOf(object, method);
    const std::string_view className = SeenClassName(o);
    Record("Call", className, method, args);
    return Invoke(className, object, method, args);
}

void AndroidBridgeFake::Release(JavaRef ref) {
    if (!ref) return;
    auto it = handles_.find(ref.id);
    // Recorded first, while the handle still leads to the class name; an unknown reference gets an
    // empty target.
    if (recording_) {
        const JavaValue arg = ref;
        Record("Release", it == handles_.end() ? std::string_view() : SeenClassName(objects_.at(it->second.object)), "",
               std::span<const JavaValue>(&arg, 1));
    }
    // The fake's own handles count as bad releases too, since giving one up would take away a
    // stored value.
    if (it == handles_.end() || it->second.owned) {
        ++badReleases_;
        return;
    }
    const std::size_t object = it->second.object;
    KeepSpare(spareHandles_, handles_.extract(it));
    auto o = objects_.find(object);
    // With two handles the first release takes the count from 2 to 1 and the object stays; the
    // second makes it 0 and collects it. A class object stays even at 0, because classes_ refers
    // to it by number for later FindClass calls.
    if (o != objects_.end() && --o->second.handles == 0 && !o->second.isClass) {
        auto node = objects_.extract(o);
        node.mapped().data.clear();  // drops what it referenced; the storage stays for reuse
        KeepSpare(spareObjects_, std::move(node));
    }
}

// Only sets the flag: the handle still counts for its object, which keeps the object alive. Null,
// plain values and unknown references are ignored.
void AndroidBridgeFake::Adopt(const JavaValue& value) {
    // The fake takes the caller's reference over as its own.
    if (const JavaRef* ref = std::get_if<JavaRef>(&value); ref && *ref) {
        auto it = handles_.find(ref->id);
        if (it != handles_.end()) it->second.owned = true;
    }
}

// The new object starts with no handles, so for an ordinary object the caller must follow up with
// NewHandle, or no Release will ever collect it.
std::size_t AndroidBridgeFake::AddObject(std::string_view className, bool isClass, std::span<const JavaValue> data) {
    const std::size_t id = nextObject_++;
    ObjectMap::iterator it;
    if (auto node = TakeSpare(spareObjects_)) {
        // A node's key may be changed while it is outside the map; ids only go up, so the
        // insertion meets no duplicate.
        node.key() = id;
        it = objects_.insert(std::move(node)).position;
    } else {
        it = objects_.try_emplace(id).first;
    }
    // Assigned in place, so a reused object keeps the capacity of its name and data.
    Object& o = it->second;
    o.className.assign(className);
    std::replace(o.className.begin(), o.className.end(), '/', '.');
    o.isClass = isClass;
    o.data.assign(data.begin(), data.end());
    o.handles = 0;
    return id;
}

JavaRef AndroidBridgeFake::NewHandle(std::size_t object, bool owned) {
    ++objects_.at(object).handles;
    // Numbers start at 1, since 0 means null, and are not reused, so a released reference stays
    // recognisable as stale.
    JavaRef ref{nextHandle_++};
    if (auto node = TakeSpare(spareHandles_)) {
        node.key() = ref.id;
        node.mapped() = Handle{object, owned};
        handles_.insert(std::move(node));
    } else {
        handles_.emplace(ref.id, Handle{object, owned});
    }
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
        // For example, a field holding handle 3 to object 1 may be answered with handle 8 to
        // object 1; releasing 8 leaves 3 in place.
        return NewHandle(it->second.object, false);
    }
    return value;
}

void AndroidBridgeFake::Record(std::string_view op, std::string_view target, std::string_view name,
                               std::span<const JavaValue> args) {
    if (!recording_) return;
    calls_.push_back(CallRecord{std::string(op), std::string(target), std::string(name),
                                std::vector<JavaValue>(args.begin(), args.end())});
}

// A missing class and a missing method end in the same error.
JavaValue AndroidBridgeFake::Invoke(std::string_view className, JavaRef self, std::string_view method,
                                    std::span<const JavaValue> args) {
    auto cls = classes_.find(className);
    if (cls != classes_.end()) {
        auto m = cls->second.methods.find(method);
        if (m != cls->second.methods.end()) {
            Method fn = m->second;  // a copy: the method may rescript the fake
            return fn(*this, self, args);
        }
    }
    throw JavaException("java.lang.NoSuchMethodError: " + std::string(className) + "." + std::string(method));
}

}  // namespace Engine
