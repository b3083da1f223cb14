/*
 * Lets C++ call Java by name, using reflection to find methods and fields at run time. Call and
 * CallStatic go through Invoke, which asks Resolve for a fitting public method, converts the
 * arguments, makes the call and passes the outcome to Result; GetStaticField ends in Result as
 * well. Returned objects are held as global references in refs_, and callers know them by a
 * JavaRef id until Release or the destructor drops them. Resolve remembers its finds in cache_. An
 * exception from the called Java code is cleared in the VM and thrown again as a JavaException.
 */
#include "engine/platform/android/AndroidBridgeJni.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#if defined(__ANDROID__)
#include <SDL_system.h>
#endif

namespace Engine {

namespace {

constexpr jint ModifierStatic = 0x0008;  // java.lang.reflect.Modifier.STATIC

// JNI's FindClass expects slashes: "java.lang.String" becomes "java/lang/String".
std::string SlashName(std::string_view className) {
    std::string name(className);
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// Releases a JNI local reference at the end of a scope.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject obj) : env_(env), obj_(obj) {}
    ~LocalRef() {
        if (obj_) env_->DeleteLocalRef(obj_);
    }
    // A copy would delete the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return obj_; }

private:
    JNIEnv* env_;
    jobject obj_;
};

// The bridge carries text as UTF-8. JNI's own "UTF" functions use modified UTF-8 (no NUL
// bytes, characters beyond the BMP as two 3-byte halves), which strict VMs abort on, so
// strings cross as UTF-16 instead; bytes that are not UTF-8 become U+FFFD.
std::vector<jchar> Utf16(std::string_view text) {
    std::vector<jchar> out;
    // Enough for any input: a sequence of up to three bytes gives one unit, and one of four bytes
    // gives two.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // These defaults stand for a byte that cannot start a sequence (0x80 to 0xC1, 0xF5 and
        // up): it becomes one U+FFFD and is skipped alone.
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        std::size_t need = 0;
        // The smallest code point that needs this length. It rejects overlong forms: E0 80 80
        // decodes to 0, which is below 0x800.
        char32_t min = 0;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            need = 1, cp = c & 0x1F, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2, cp = c & 0x0F, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3, cp = c & 0x07, min = 0x10000;
        }
        if (need > 0) {
            std::size_t k = 1;
            // Stops at the end of the text or at the first byte that is not a continuation byte,
            // so k counts the bytes that belong together.
            for (; k <= need && i + k < text.size(); ++k) {
                const auto cc = static_cast<unsigned char>(text[i + k]);
                if ((cc & 0xC0) != 0x80) break;
                cp = (cp << 6) | (cc & 0x3F);
            }
            // k reaches need + 1 only when every continuation byte was there. The value must also
            // be in range and not a surrogate, which UTF-8 may not encode.
            if (k == need + 1 && cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
                len = need + 1;
            } else {
                cp = 0xFFFD;
                // For E2 82 41 the loop stops at k = 2: the first two bytes become one U+FFFD, and
                // 41 is then read as "A".
                len = k;  // skip the lead byte and the continuation bytes that fit
            }
        }
        // Beyond the BMP a surrogate pair is needed. U+1F600 less 0x10000 is 0xF600; its upper ten
        // bits give D83D and its lower ten DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
        i += len;
    }
    return out;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which JavaStringText ensures. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A new Java string, or null (with any pending exception cleared) when the VM cannot make it.
jstring NewJavaString(JNIEnv* env, std::string_view text) {
    const std::vector<jchar> units = Utf16(text);
    // Checked before the cast below, since a larger count would not fit the signed jsize.
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    // An empty vector may have a null data pointer, so NewString gets the address of a real unit
    // together with length 0.
    static const jchar empty = 0;
    jstring s = env->NewString(units.empty() ? &empty : units.data(), static_cast<jsize>(units.size()));
    if (!s && env->ExceptionCheck()) env->ExceptionClear();
    return s;
}

// The text of a Java string as UTF-8 (lone surrogates as U+FFFD); empty when the VM cannot
// hand the characters out.
std::string JavaStringText(JNIEnv* env, jstring s) {
    // The length counts UTF-16 units, not characters.
    const jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        return {};
    }
    std::string out;
    // Only a starting size: one unit can take up to three bytes in UTF-8, and the string grows as
    // needed.
    out.reserve(static_cast<std::size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        char32_t cp = chars[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            // Joins the two halves: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The
            // extra step of i passes over the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    env->ReleaseStringChars(s, chars);
    return out;
}

// The cases are positions in the JavaValue variant, so reordering its alternatives would change
// the letters. Resolve builds its cache keys from them, and Matches picks its rule by them.
char ArgKind(const JavaValue& v) {
    switch (v.index()) {
        case 1: return 'Z';
        case 2: return 'I';
        case 3: return 'J';
        case 4: return 'T';
        default: return 'L';  // objects and null
    }
}

}  // namespace

AndroidBridgeJni::AndroidBridgeJni(JavaVM* vm) : vm_(vm) {
    // Attaches the calling thread to the VM if needed, and throws when there is no environment to
    // be had.
    JNIEnv* env = Env();
    classClass_ = GlobalClass(env, "java/lang/Class");
    methodClass_ = GlobalClass(env, "java/lang/reflect/Method");
    fieldClass_ = GlobalClass(env, "java/lang/reflect/Field");
    stringClass_ = GlobalClass(env, "java/lang/String");
    objectClass_ = GlobalClass(env, "java/lang/Object");

    // Method ids stay valid while their class is loaded, which the global class references above
    // ensure.
    getMethods_ = env->GetMethodID(classClass_, "getMethods", "()[Ljava/lang/reflect/Method;");
    getField_ = env->GetMethodID(classClass_, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    getDeclaredField_ =
        env->GetMethodID(classClass_, "getDeclaredField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    methodName_ = env->GetMethodID(methodClass_, "getName", "()Ljava/lang/String;");
    parameterTypes_ = env->GetMethodID(methodClass_, "getParameterTypes", "()[Ljava/lang/Class;");
    returnType_ = env->GetMethodID(methodClass_, "getReturnType", "()Ljava/lang/Class;");
    methodModifiers_ = env->GetMethodID(methodClass_, "getModifiers", "()I");
    fieldType_ = env->GetMethodID(fieldClass_, "getType", "()Ljava/lang/Class;");
    fieldModifiers_ = env->GetMethodID(fieldClass_, "getModifiers", "()I");
    toString_ = env->GetMethodID(objectClass_, "toString", "()Ljava/lang/String;");
    ThrowIfPending(env, "reflection lookup");

    // The primitive types have no name that FindClass accepts, so they are read from their box
    // classes.
    voidType_ = PrimitiveClass(env, "java/lang/Void");
    booleanType_ = PrimitiveClass(env, "java/lang/Boolean");
    byteType_ = PrimitiveClass(env, "java/lang/Byte");
    charType_ = PrimitiveClass(env, "java/lang/Character");
    shortType_ = PrimitiveClass(env, "java/lang/Short");
    intType_ = PrimitiveClass(env, "java/lang/Integer");
    longType_ = PrimitiveClass(env, "java/lang/Long");
    floatType_ = PrimitiveClass(env, "java/lang/Float");
    doubleType_ = PrimitiveClass(env, "java/lang/Double");
}

AndroidBridgeJni::~AndroidBridgeJni() {
    JNIEnv* env = nullptr;
    // Asks the VM directly because Env() could attach the thread or throw, and a destructor must
    // not throw.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env)
        return;  // the VM is gone or this thread is not attached: nothing can be freed
    for (auto& [id, obj] : refs_) env->DeleteGlobalRef(obj);
    // Each cache entry owns its class and the parameter classes stored with it.
    for (CacheEntry& e : cache_) {
        env->DeleteGlobalRef(e.cls);
        for (jclass p : e.objectParams) env->DeleteGlobalRef(p);
    }
    for (jclass c : {classClass_, methodClass_, fieldClass_, stringClass_, objectClass_, voidType_, booleanType_,
                     byteType_, charType_, shortType_, intType_, longType_, floatType_, doubleType_})
        if (c) env->DeleteGlobalRef(c);
}

#if defined(__ANDROID__)
// Goes from the environment, which is valid on one thread only, to the VM, which any thread can
// use.
std::unique_ptr<AndroidBridgeJni> AndroidBridgeJni::FromSdl() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) throw JavaException("no Java VM available to the bridge");
    return std::make_unique<AndroidBridgeJni>(vm);
}
#endif

// A JNIEnv belongs to one thread, so it is fetched anew for each operation and not kept. A thread
// the VM does not know yet is attached on first use.
JNIEnv* AndroidBridgeJni::Env() {
    JNIEnv* env = nullptr;
    jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_EDETACHED) {
#if defined(__ANDROID__)
        // Android's jni.h declares this parameter as JNIEnv**, the desktop one as void**.
        rc = vm_->AttachCurrentThread(&env, nullptr);
#else
        rc = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    }
    if (rc != JNI_OK || !env) throw JavaException("this thread has no Java environment");
    return env;
}

// Does nothing when no exception is pending. The text of the JavaException is what, a colon and
// the exception's own toString().
void AndroidBridgeJni::ThrowIfPending(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before ToString, because JNI forbids calling Java methods while an exception is
    // pending.
    env->ExceptionClear();
    std::string text = thrown ? ToString(env, thrown) : std::string("unknown Java exception");
    if (thrown) env->DeleteLocalRef(thrown);
    throw JavaException(std::string(what) + ": " + text);
}

std::string AndroidBridgeJni::ToString(JNIEnv* env, jobject object) {
    auto str = static_cast<jstring>(env->CallObjectMethod(object, toString_));
    // toString() can throw too. That exception is dropped for a fixed text, so reporting one error
    // cannot start another.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "(exception text unavailable)";
    }
    if (!str) return "null";
    LocalRef guard(env, str);
    return JavaStringText(env, str);
}

// The result is borrowed: refs_ still owns the global reference, so callers must not delete it.
// Null and already released references throw here, before they can reach JNI.
jobject AndroidBridgeJni::Object(JavaRef ref, std::string_view what) const {
    if (!ref) throw JavaException("java.lang.NullPointerException: " + std::string(what) + " on null");
    auto it = refs_.find(ref.id);
    if (it == refs_.end())
        throw JavaException("stale reference #" + std::to_string(ref.id) + " used for " + std::string(what));
    return it->second;
}

// Takes over the local reference and deletes it on success and on failure alike. A Java null
// becomes an empty JavaRef and takes no slot in refs_.
JavaRef AndroidBridgeJni::Keep(JNIEnv* env, jobject local) {
    if (!local) return {};
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    if (!global) throw JavaException("out of global references");
    // Ids count up and are not handed out again, so a released id is reported as stale instead of
    // naming a newer object.
    JavaRef ref{nextRef_++};
    refs_[ref.id] = global;
    return ref;
}

// FindClass returns a local reference, which does not outlive the current native call, so a global
// one is made to keep.
jclass AndroidBridgeJni::GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    ThrowIfPending(env, name);
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// Reads the static TYPE field of a box class: java.lang.Integer.TYPE is the Class object for int.
jclass AndroidBridgeJni::PrimitiveClass(JNIEnv* env, const char* boxName) {
    jclass box = env->FindClass(boxName);
    ThrowIfPending(env, boxName);
    LocalRef boxGuard(env, box);
    jfieldID typeField = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
    ThrowIfPending(env, boxName);
    jobject type = env->GetStaticObjectField(box, typeField);
    auto global = static_cast<jclass>(env->NewGlobalRef(type));
    env->DeleteLocalRef(type);
    return global;
}

// Class references are compared with IsSameObject, since two references to one class can differ as
// pointers. What is neither primitive nor String counts as Object, arrays and box classes
// included.
AndroidBridgeJni::Kind AndroidBridgeJni::KindOf(JNIEnv* env, jclass type) {
    const std::pair<jclass, Kind> primitives[] = {
        {voidType_, Kind::Void}, {booleanType_, Kind::Boolean}, {byteType_, Kind::Byte},
        {charType_, Kind::Char}, {shortType_, Kind::Short},     {intType_, Kind::Int},
        {longType_, Kind::Long}, {floatType_, Kind::Float},     {doubleType_, Kind::Double}};
    for (const auto& [cls, kind] : primitives)
        if (env->IsSameObject(type, cls)) return kind;
    if (env->IsSameObject(type, stringClass_)) return Kind::String;
    return Kind::Object;
}

// Numbers and booleans must match exactly: a 32-bit value fits an int parameter, but neither long
// nor Integer. Text fits String and its supertypes, such as Object or CharSequence.
bool AndroidBridgeJni::Matches(JNIEnv* env, jclass param, const JavaValue& arg) {
    switch (ArgKind(arg)) {
        case 'Z': return env->IsSameObject(param, booleanType_);
        case 'I': return env->IsSameObject(param, intType_);
        case 'J': return env->IsSameObject(param, longType_);
        case 'T': return env->IsAssignableFrom(stringClass_, param);
        default: {
            // An object or null cannot be passed where Java expects a primitive.
            if (KindOf(env, param) != Kind::Object && KindOf(env, param) != Kind::String) return false;
            const JavaRef* ref = std::get_if<JavaRef>(&arg);
            if (!ref || !*ref) return true;  // null fits every reference type
            return env->IsInstanceOf(Object(*ref, "argument"), param);
        }
    }
}

// Looks in the cache first and then walks the class's public methods by reflection. Throws when
// none has the name, the static flag, the argument count and fitting types.
AndroidBridgeJni::Resolved AndroidBridgeJni::Resolve(JNIEnv* env, jclass cls, std::string_view method,
                                                     std::span<const JavaValue> args, bool isStatic) {
    // The key holds the name, static or instance, and one letter per argument: an instance call of
    // put with a text and a 32-bit number gives "put/i/TI".
    std::string key(method);
    key += isStatic ? "/s/" : "/i/";
    for (const JavaValue& a : args) key += ArgKind(a);

    for (const CacheEntry& e : cache_) {
        if (e.key != key || !env->IsSameObject(e.cls, cls)) continue;
        bool fits = true;
        // objectParams has one entry per 'L' argument, in order, so p moves on only at those.
        // Equal keys guarantee equal counts.
        std::size_t p = 0;
        for (const JavaValue& a : args)
            if (ArgKind(a) == 'L') fits = fits && Matches(env, e.objectParams[p++], a);
        // The letter 'L' says nothing about an object's class, so a cached overload is used only
        // if its parameter classes accept these objects too.
        if (fits) return e.method;
    }

    // getMethods lists public methods only, inherited ones included.
    auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, getMethods_));
    ThrowIfPending(env, method);
    LocalRef methodsGuard(env, methods);
    const jsize count = env->GetArrayLength(methods);
    for (jsize i = 0; i < count; ++i) {
        // Released at the end of each round; otherwise a class with many methods would pile up
        // local references, whose number the VM may limit.
        LocalRef m(env, env->GetObjectArrayElement(methods, i));
        auto name = static_cast<jstring>(env->CallObjectMethod(m.get(), methodName_));
        ThrowIfPending(env, method);
        LocalRef nameGuard(env, name);
        const char* chars = env->GetStringUTFChars(name, nullptr);
        const bool sameName = chars && method == chars;
        if (chars) env->ReleaseStringUTFChars(name, chars);
        if (!sameName) continue;
        const jint modifiers = env->CallIntMethod(m.get(), methodModifiers_);
        ThrowIfPending(env, method);
        const bool methodStatic = (modifiers & ModifierStatic) != 0;
        // A static method is not accepted for an instance call, nor the other way round.
        if (methodStatic != isStatic) continue;
        auto params = static_cast<jobjectArray>(env->CallObjectMethod(m.get(), parameterTypes_));
        ThrowIfPending(env, method);
        LocalRef paramsGuard(env, params);
        if (env->GetArrayLength(params) != static_cast<jsize>(args.size())) continue;
        bool fits = true;
        std::vector<jclass> objectParams;
        for (std::size_t a = 0; a < args.size() && fits; ++a) {
            auto param = static_cast<jclass>(env->GetObjectArrayElement(params, static_cast<jsize>(a)));
            fits = Matches(env, param, args[a]);
            // Global, because the class is stored in the cache and used again by later calls.
            if (fits && ArgKind(args[a]) == 'L') objectParams.push_back(static_cast<jclass>(env->NewGlobalRef(param)));
            env->DeleteLocalRef(param);
        }
        // Earlier arguments may have fitted and left global references, which no cache entry will
        // own now.
        if (!fits) {
            for (jclass p : objectParams) env->DeleteGlobalRef(p);
            continue;
        }
        // The first method that fits is taken; there is no search for the most specific overload.
        auto returnType = static_cast<jclass>(env->CallObjectMethod(m.get(), returnType_));
        ThrowIfPending(env, method);
        LocalRef returnGuard(env, returnType);
        Resolved found{env->FromReflectedMethod(m.get()), KindOf(env, returnType)};
        // The entry's own global reference keeps the class loaded, and with it the method id
        // valid.
        cache_.push_back(CacheEntry{static_cast<jclass>(env->NewGlobalRef(cls)), key, std::move(objectParams), found});
        return found;
    }
    throw JavaException("java.lang.NoSuchMethodError: no public " + std::string(isStatic ? "static " : "") + "method " +
                        std::string(method) + " for " + std::to_string(args.size()) + " arguments of these types");
}

// Takes over objectResult: the String case deletes it through the guard, the Object case through
// Keep. Callers must not use it afterwards.
JavaValue AndroidBridgeJni::Result(JNIEnv* env, Kind kind, jvalue value, jobject objectResult, std::string_view what) {
    switch (kind) {
        case Kind::Void: return {};
        case Kind::Boolean: return value.z == JNI_TRUE;
        // Byte, char and short all widen to 32 bits. A byte keeps its sign (-128 to 127), while a
        // char is unsigned (0 to 65535).
        case Kind::Byte: return std::int32_t{value.b};
        case Kind::Char: return std::int32_t{value.c};
        case Kind::Short: return std::int32_t{value.s};
        case Kind::Int: return std::int32_t{value.i};
        case Kind::Long: return std::int64_t{value.j};
        case Kind::String: {
            // A null string comes back as an empty JavaRef, so the caller can tell it from a
            // string without characters.
            if (!objectResult) return JavaRef{};
            LocalRef guard(env, objectResult);
            return JavaStringText(env, static_cast<jstring>(objectResult));
        }
        case Kind::Object: return Keep(env, objectResult);
        default: throw JavaException(std::string(what) + ": floating-point values are not carried by the bridge");
    }
}

// Shared by static and instance calls; target is used only for the latter. Every exit below has to
// delete the local strings made for the arguments.
JavaValue AndroidBridgeJni::Invoke(JNIEnv* env, jobject target, jclass cls, std::string_view method,
                                   std::span<const JavaValue> args, bool isStatic) {
    // Comes first, so a missing method throws before any Java string exists.
    const Resolved r = Resolve(env, cls, method, args, isStatic);

    std::vector<jvalue> jargs(args.size());
    // Holds only the strings created here. Object arguments are borrowed from refs_ and must not
    // be deleted.
    std::vector<jobject> temporaries;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const JavaValue& a = args[i];
        jvalue& v = jargs[i];
        // An argument that sets nothing below, such as a null reference, is passed as Java null.
        v.l = nullptr;
        if (const bool* b = std::get_if<bool>(&a))
            v.z = *b ? JNI_TRUE : JNI_FALSE;
        else if (const std::int32_t* n = std::get_if<std::int32_t>(&a))
            v.i = *n;
        else if (const std::int64_t* l = std::get_if<std::int64_t>(&a))
            v.j = *l;
        else if (const std::string* s = std::get_if<std::string>(&a)) {
            v.l = NewJavaString(env, *s);
            if (!v.l) {
                // Strings made for earlier arguments are freed before the throw.
                for (jobject t : temporaries) env->DeleteLocalRef(t);
                throw JavaException("java.lang.OutOfMemoryError: " + std::string(method) +
                                    ": no Java string for argument " + std::to_string(i + 1));
            }
            temporaries.push_back(v.l);
        } else if (const JavaRef* ref = std::get_if<JavaRef>(&a); ref && *ref)
            v.l = Object(*ref, method);
    }

    jvalue result{};
    jobject objectResult = nullptr;
    const jvalue* argv = jargs.data();
    auto jcls = static_cast<jclass>(cls);
    // JNI has a separate call function for each return type, and the one used must match the
    // method.
    switch (r.result) {
        case Kind::Void:
            isStatic ? env->CallStaticVoidMethodA(jcls, r.id, argv) : env->CallVoidMethodA(target, r.id, argv);
            break;
        case Kind::Boolean:
            result.z = isStatic ? env->CallStaticBooleanMethodA(jcls, r.id, argv)
                                : env->CallBooleanMethodA(target, r.id, argv);
            break;
        case Kind::Byte:
            result.b =
                isStatic ? env->CallStaticByteMethodA(jcls, r.id, argv) : env->CallByteMethodA(target, r.id, argv);
            break;
        case Kind::Char:
            result.c =
                isStatic ? env->CallStaticCharMethodA(jcls, r.id, argv) : env->CallCharMethodA(target, r.id, argv);
            break;
        case Kind::Short:
            result.s =
                isStatic ? env->CallStaticShortMethodA(jcls, r.id, argv) : env->CallShortMethodA(target, r.id, argv);
            break;
        case Kind::Int:
            result.i = isStatic ? env->CallStaticIntMethodA(jcls, r.id, argv) : env->CallIntMethodA(target, r.id, argv);
            break;
        case Kind::Long:
            result.j =
                isStatic ? env->CallStaticLongMethodA(jcls, r.id, argv) : env->CallLongMethodA(target, r.id, argv);
            break;
        // A String is an object to JNI; the two kinds part again in Result.
        case Kind::String:
        case Kind::Object:
            objectResult =
                isStatic ? env->CallStaticObjectMethodA(jcls, r.id, argv) : env->CallObjectMethodA(target, r.id, argv);
            break;
        default:
            // Reached before any call is made, so a method returning float or double does not run
            // at all.
            for (jobject t : temporaries) env->DeleteLocalRef(t);
            throw JavaException(std::string(method) + ": floating-point results are not carried by the bridge");
    }
    // Deleting local references is among the few things JNI allows while an exception is pending,
    // so this can come before the check.
    for (jobject t : temporaries) env->DeleteLocalRef(t);
    // After an exception the returned value means nothing, so it is dropped and Result is not
    // reached.
    if (env->ExceptionCheck()) {
        if (objectResult) env->DeleteLocalRef(objectResult);
        ThrowIfPending(env, method);
    }
    return Result(env, r.result, result, objectResult, method);
}

// Accepts dots or slashes in the name. The class is kept in refs_ like any other object until the
// caller releases it.
JavaRef AndroidBridgeJni::FindClass(std::string_view className) {
    JNIEnv* env = Env();
    const std::string name = SlashName(className);
    jclass cls = env->FindClass(name.c_str());
    ThrowIfPending(env, className);
    if (!cls) throw JavaException("class not found: " + std::string(className));
    return Keep(env, cls);
}

// Finds the field by reflection, learns its type, and then reads it with the JNI getter for that
// type.
JavaValue AndroidBridgeJni::GetStaticField(JavaRef cls, std::string_view field) {
    JNIEnv* env = Env();
    auto jcls = static_cast<jclass>(Object(cls, field));
    const std::string fieldName(field);
    LocalRef name(env, NewJavaString(env, fieldName));
    if (!name.get()) throw JavaException("java.lang.OutOfMemoryError: no Java string for the field name " + fieldName);

    // getField sees public fields, inherited ones too; the second try with getDeclaredField sees
    // fields of any visibility, but only the class's own.
    jobject reflected = env->CallObjectMethod(jcls, getField_, name.get());
    if (env->ExceptionCheck()) {
        // Not public (or inherited): try the class's own declared fields.
        env->ExceptionClear();
        reflected = env->CallObjectMethod(jcls, getDeclaredField_, name.get());
        ThrowIfPending(env, field);
    }
    LocalRef fieldGuard(env, reflected);
    const jint modifiers = env->CallIntMethod(reflected, fieldModifiers_);
    ThrowIfPending(env, field);
    // The static getters below must not be given the id of an instance field.
    if ((modifiers & ModifierStatic) == 0)
        throw JavaException("java.lang.NoSuchFieldError: " + fieldName + " is not static");
    auto type = static_cast<jclass>(env->CallObjectMethod(reflected, fieldType_));
    ThrowIfPending(env, field);
    LocalRef typeGuard(env, type);
    const Kind kind = KindOf(env, type);
    // Access through a JNI field id is not subject to Java's visibility checks, so a private field
    // can be read without setAccessible.
    jfieldID id = env->FromReflectedField(reflected);

    jvalue value{};
    jobject objectValue = nullptr;
    switch (kind) {
        case Kind::Boolean: value.z = env->GetStaticBooleanField(jcls, id); break;
        case Kind::Byte: value.b = env->GetStaticByteField(jcls, id); break;
        case Kind::Char: value.c = env->GetStaticCharField(jcls, id); break;
        case Kind::Short: value.s = env->GetStaticShortField(jcls, id); break;
        case Kind::Int: value.i = env->GetStaticIntField(jcls, id); break;
        case Kind::Long: value.j = env->GetStaticLongField(jcls, id); break;
        case Kind::String:
        case Kind::Object: objectValue = env->GetStaticObjectField(jcls, id); break;
        // The guards above release the local references when this throws.
        default: throw JavaException(fieldName + ": floating-point fields are not carried by the bridge");
    }
    ThrowIfPending(env, field);
    return Result(env, kind, value, objectValue, field);
}

JavaValue AndroidBridgeJni::CallStatic(JavaRef cls, std::string_view method, std::span<const JavaValue> args) {
    JNIEnv* env = Env();
    auto jcls = static_cast<jclass>(Object(cls, method));
    // There is no target object; the class serves for both the lookup and the call.
    return Invoke(env, nullptr, jcls, method, args, true);
}

JavaValue AndroidBridgeJni::Call(JavaRef object, std::string_view method, std::span<const JavaValue> args) {
    JNIEnv* env = Env();
    jobject target = Object(object, method);
    // The object's actual class is searched, so methods its declared type lacks are found too. The
    // guard may drop this reference after the call, as the cache makes its own.
    LocalRef cls(env, env->GetObjectClass(target));
    return Invoke(env, target, static_cast<jclass>(cls.get()), method, args, false);
}

// Empty and unknown references are ignored, so a second release of the same one does nothing.
void AndroidBridgeJni::Release(JavaRef ref) {
    if (!ref) return;
    auto it = refs_.find(ref.id);
    if (it == refs_.end()) return;
    // Env() can throw, so it runs before the entry is touched, and refs_ stays intact if it does.
    JNIEnv* env = Env();
    env->DeleteGlobalRef(it->second);
    refs_.erase(it);
}

}  // namespace Engine
