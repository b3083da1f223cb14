#pragma once

// Value types shared by every Android bridge implementation.
//
// JavaRef is a handle to a Java object or class that a bridge handed out. It owns
// nothing by itself: the receiver of a reference releases it through the bridge
// that made it (AndroidBridge::Release, or AndroidBridgeScopedRef). Id 0 is "none"
// (a Java null).
//
// JavaValue carries call arguments and results: nothing (void or a missing value),
// boolean, 32-bit int, 64-bit long, a string, or an object reference. The width of an
// integer picks the Java parameter type (int vs long), so callers say which they mean.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace Engine {

struct JavaRef {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaRef&) const = default;
};

using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, JavaRef>;

// A failed bridge operation: a missing class, field or method, a Java exception
// thrown by the called code, or a value of an unexpected type. The message says which.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Short readable form of a value, for call logs and messages ("int 5", "long 10", "obj #3").
std::string DescribeJavaValue(const JavaValue& value);

}  // namespace Engine
