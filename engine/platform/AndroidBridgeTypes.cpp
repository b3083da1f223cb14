/*
 * Names the kind of a JavaValue along with its content, picking the text by visiting the variant.
 */
#include "engine/platform/AndroidBridgeTypes.h"

namespace Engine {

std::string DescribeJavaValue(const JavaValue& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "void"; }
        std::string operator()(bool b) const { return b ? "bool true" : "bool false"; }
        // The kind is part of the text, so a 32-bit 5 reads "int 5" and a 64-bit one "long 5".
        std::string operator()(std::int32_t i) const { return "int " + std::to_string(i); }
        std::string operator()(std::int64_t l) const { return "long " + std::to_string(l); }
        std::string operator()(const std::string& s) const { return "string \"" + s + "\""; }
        std::string operator()(JavaRef r) const { return r ? "obj #" + std::to_string(r.id) : "null"; }
    };
    return std::visit(Describe{}, value);
}

}  // namespace Engine
