#pragma once
// The shape of one save record as the binary object serializer stores it: a class name and
// an ordered list of typed members. The save records (progress, settings) describe
// themselves with an NrbfSchema and hand their values over as an NrbfRecord; NrbfWriter
// and NrbfReader turn that into bytes and back. Plain values, no engine dependency, so the
// fuzz target can build the reader on its own.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Olvesk::GameKit {

// The only member kinds a save record uses.
enum class NrbfMemberKind { Int32, Boolean, String, BooleanArray };

struct NrbfMemberSpec {
    std::string_view name;  // declared name; a backing-field form of it is accepted on read
    NrbfMemberKind kind;
};

struct NrbfSchema {
    std::string_view libraryName;             // full assembly name written to the file
    std::string_view className;               // e.g. "Olvesk.GameKit.Settings+SettingsData"
    std::span<const NrbfMemberSpec> members;  // declaration order: the order written
};

// One member value. `isNull` only for String and BooleanArray (an ObjectNull record).
struct NrbfValue {
    NrbfMemberKind kind = NrbfMemberKind::Int32;
    std::int32_t number = 0;
    bool flag = false;
    bool isNull = false;
    std::string text;
    std::vector<bool> flags;

    static NrbfValue Int32(std::int32_t v) {
        NrbfValue x;
        x.kind = NrbfMemberKind::Int32;
        x.number = v;
        return x;
    }
    static NrbfValue Boolean(bool v) {
        NrbfValue x;
        x.kind = NrbfMemberKind::Boolean;
        x.flag = v;
        return x;
    }
    static NrbfValue String(std::string v) {
        NrbfValue x;
        x.kind = NrbfMemberKind::String;
        x.text = std::move(v);
        return x;
    }
    static NrbfValue BooleanArray(std::vector<bool> v) {
        NrbfValue x;
        x.kind = NrbfMemberKind::BooleanArray;
        x.flags = std::move(v);
        return x;
    }
    static NrbfValue Null(NrbfMemberKind kind) {
        NrbfValue x;
        x.kind = kind;
        x.isNull = true;
        return x;
    }
};

// Member values in schema (declaration) order, whatever order the file listed them in.
struct NrbfRecord {
    std::vector<NrbfValue> values;
};

// Limits the reader applies to untrusted files; generous for these tiny records.
struct NrbfLimits {
    static constexpr std::size_t maxText = 1024;          // bytes of a name or string
    static constexpr std::int32_t maxArrayLength = 1024;  // elements of the boolean array
};

}  // namespace Olvesk::GameKit
