/*
 * Parses one save record in a single forward pass and returns its values in schema order, or
 * nothing. Run chains the stages header, library, class record, member values, trailing record and
 * reference resolution; the first stage that fails ends the chain. The stages share the read
 * position, the ids defined so far, the order in which the file lists the members and the
 * references still open, so they work only in this sequence. A member may refer to an object that
 * comes later in the bytes, which is why references are collected first and filled in last.
 */
#include "flow/NrbfReader.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Olvesk::GameKit {
namespace {

constexpr std::uint8_t kHeader = 0x00, kClassWithMembersAndTypes = 0x05, kObjectString = 0x06, kBinaryArray = 0x07,
                       kMemberReference = 0x09, kObjectNull = 0x0a, kMessageEnd = 0x0b, kLibrary = 0x0c,
                       kArraySinglePrimitive = 0x0f;
// These codes describe the members in the class record. Only a primitive or a primitive array is
// followed by one of the kPrim codes below; a string has no further byte.
constexpr std::uint8_t kTypePrimitive = 0, kTypeString = 1, kTypePrimitiveArray = 7;
constexpr std::uint8_t kPrimBoolean = 1, kPrimInt32 = 8;
constexpr std::uint8_t kArraySingle = 0;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // n counts the continuation bytes, and min is the smallest code point that needs a
        // sequence of this length. A result below min is an overlong form: C0 80 decodes to 0,
        // below 0x80, and is refused.
        std::size_t n = 0;
        std::uint32_t cp = 0, min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xe0) == 0xc0) {
            n = 1;
            cp = c & 0x1f;
            min = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            n = 2;
            cp = c & 0x0f;
            min = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            n = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else
            return false;
        // The sequence takes n + 1 bytes counted from the lead byte, so n or fewer left means it
        // is cut off. This must be known before s[i + k] is read.
        if (s.size() - i <= n) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives
            // 0xE9.
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += n + 1;
    }
    return true;
}

// "<Name>k__BackingField" -> "Name"; anything else unchanged.
std::string_view PlainMemberName(std::string_view wire) {
    constexpr std::string_view suffix = ">k__BackingField";
    // At least one character must stand between the brackets. "<Level>k__BackingField" has 22
    // characters and the suffix 16, so the 5 from position 1 remain: "Level". The result is a view
    // into the argument and lives no longer than its text.
    if (wire.size() > suffix.size() + 1 && wire.front() == '<' && wire.substr(wire.size() - suffix.size()) == suffix)
        return wire.substr(1, wire.size() - suffix.size() - 1);
    return wire;
}

// Without a comma find returns npos, and substr then yields the whole text.
std::string_view BeforeComma(std::string_view s) { return s.substr(0, s.find(',')); }

// A further record after the class record: the array or a string that a member refers to.
struct Referenced {
    std::int32_t id = 0;
    bool isArray = false;
    std::string text;
    std::vector<bool> flags;
};

// One object parses one input: Run moves the record out and leaves the position at the end, so it
// is called once. The bytes and the schema are only referred to and must outlive the parser.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const NrbfSchema& schema) : data_(bytes), schema_(schema) {}

    std::optional<NrbfRecord> Run() {
        // A failing stage can leave record_ half filled; returning nullopt keeps that from the
        // caller.
        if (!Header() || !Library() || !ClassRecord() || !Values() || !Trailer() || !Resolve()) return std::nullopt;
        return std::move(record_);
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(std::string why) {
        // Only the first reason is kept. The offset is where reading stopped, after the bytes
        // already consumed: a wrong first byte is reported at offset 1. The result is false in
        // every case, so a caller can fail and return in one statement.
        if (error_.empty()) error_ = "offset " + std::to_string(pos_) + ": " + std::move(why);
        return false;
    }
    // Each advance of pos_ is checked against this value first, so pos_ stays within the data and
    // the unsigned subtraction cannot wrap.
    std::size_t Left() const { return data_.size() - pos_; }

    bool U8(std::uint8_t& out) {
        if (Left() < 1) return Fail("file ends early");
        out = data_[pos_++];
        return true;
    }
    bool I32(std::int32_t& out) {
        if (Left() < 4) return Fail("file ends early");
        std::uint32_t u = 0;
        // Little-endian whatever the host's byte order: 01 02 00 00 gives 513. The bytes are
        // combined unsigned, so setting the top bit is no signed overflow.
        for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(data_[pos_ + k]) << (8 * k);
        pos_ += 4;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    // Length-prefixed UTF-8 text: a 7-bit varint of at most 5 bytes (at most 2^31-1), then the bytes.
    bool Text(std::string& out) {
        std::uint32_t n = 0;
        for (int k = 0;; ++k) {
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            // The fifth byte supplies bits 28 to 30 only. A continuation bit there is above 0x07
            // as well, so the loop ends here at the latest and the shift stays below 32.
            if (k == 4 && b > 0x07) return Fail("length prefix too long");
            // The low seven bits come first: AC 02 gives 44 + (2 << 7) = 300.
            n |= static_cast<std::uint32_t>(b & 0x7f) << (7 * k);
            if (!(b & 0x80)) break;
        }
        if (n > NrbfLimits::maxText) return Fail("text longer than allowed");
        if (n > Left()) return Fail("text runs past the end of the file");
        out.assign(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        if (!ValidUtf8(out)) return Fail("text is not valid UTF-8");
        return true;
    }
    bool NewId(std::int32_t id) {
        // Library, root, strings and arrays share one set of ids. The list stays short, so a
        // linear search is enough.
        if (id <= 0) return Fail("object id not positive");
        for (std::int32_t known : ids_)
            if (known == id) return Fail("object id defined twice");
        ids_.push_back(id);
        return true;
    }
    bool Flags(std::int32_t length, std::vector<bool>& out) {
        // The negative case goes first; cast to size_t it would become a huge length. Each element
        // takes one byte, so the length compares directly with the bytes left, before anything is
        // resized.
        if (length < 0 || length > NrbfLimits::maxArrayLength) return Fail("array length out of range");
        if (static_cast<std::size_t>(length) > Left()) return Fail("array runs past the end of the file");
        out.resize(static_cast<std::size_t>(length));
        for (std::int32_t k = 0; k < length; ++k) out[static_cast<std::size_t>(k)] = data_[pos_++] != 0;
        return true;
    }

    bool Header() {
        std::uint8_t code = 0;
        std::int32_t headerId = 0, major = 0, minor = 0;
        if (!U8(code)) return false;
        if (code != kHeader) return Fail("no serialization header");
        if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (rootId_ <= 0) return Fail("root id not positive");
        if (headerId != -1) return Fail("header id is not -1");
        if (major != 1 || minor != 0) return Fail("format version is not 1.0");
        return true;
    }

    bool Library() {
        std::uint8_t code = 0;
        std::string name;
        if (!U8(code)) return false;
        if (code != kLibrary) return Fail("expected the library record");
        if (!I32(libraryId_) || !Text(name)) return false;
        // The root id enters ids_ only with the class record, so a clash is caught here by name.
        if (libraryId_ == rootId_) return Fail("library id equals the root id");
        if (!NewId(libraryId_)) return false;
        // Text after the first comma may differ too, not just be absent.
        if (name != schema_.libraryName && BeforeComma(name) != BeforeComma(schema_.libraryName))
            return Fail("unexpected library " + name);
        return true;
    }

    bool ClassRecord() {
        std::uint8_t code = 0;
        std::int32_t objectId = 0, count = 0, library = 0;
        std::string name;
        if (!U8(code)) return false;
        if (code != kClassWithMembersAndTypes) return Fail("expected the class record");
        if (!I32(objectId) || !Text(name) || !I32(count)) return false;
        if (objectId != rootId_) return Fail("class record is not the root");
        if (!NewId(objectId)) return false;
        if (name != schema_.className) return Fail("unexpected class " + name);
        // With the count equal to the schema's, and unknown and repeated names refused below,
        // order_ ends as a permutation, so Values fills each member exactly once. A schema of A, B
        // listed in the file as B, A gives {1, 0}.
        if (count < 0 || static_cast<std::size_t>(count) != schema_.members.size())
            return Fail("unexpected member count");

        const std::size_t n = schema_.members.size();
        order_.assign(n, n);
        std::vector<bool> seen(n, false);
        for (std::size_t i = 0; i < n; ++i) {
            std::string wire;
            if (!Text(wire)) return false;
            const std::string_view plain = PlainMemberName(wire);
            std::size_t index = n;
            for (std::size_t k = 0; k < n; ++k)
                if (schema_.members[k].name == plain) index = k;
            if (index == n) return Fail("unknown member " + wire);
            if (seen[index]) return Fail("member listed twice: " + wire);
            seen[index] = true;
            order_[i] = index;
        }
        // All type codes come first as one list, then the primitive codes as a second one; both
        // follow the file's member order.
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t type = 0;
            if (!U8(type)) return false;
            if (type != ExpectedType(schema_.members[order_[i]].kind)) return Fail("unexpected member type");
        }
        for (std::size_t i = 0; i < n; ++i) {
            const NrbfMemberKind kind = schema_.members[order_[i]].kind;
            // A string has no entry in this list; reading a byte for it would shift everything
            // that follows.
            if (kind == NrbfMemberKind::String) continue;
            std::uint8_t prim = 0;
            if (!U8(prim)) return false;
            if (prim != (kind == NrbfMemberKind::Int32 ? kPrimInt32 : kPrimBoolean))
                return Fail("unexpected primitive type");
        }
        if (!I32(library)) return false;
        if (library != libraryId_) return Fail("class names another library");
        return true;
    }

    // Int32 and Boolean share one code here and are told apart only by the primitive code.
    static std::uint8_t ExpectedType(NrbfMemberKind kind) {
        switch (kind) {
            case NrbfMemberKind::String: return kTypeString;
            case NrbfMemberKind::BooleanArray: return kTypePrimitiveArray;
            default: return kTypePrimitive;
        }
    }

    bool Values() {
        record_.values.resize(schema_.members.size());
        // Reads in file order but stores at the schema position.
        for (std::size_t index : order_) {
            NrbfValue& v = record_.values[index];
            v.kind = schema_.members[index].kind;
            if (v.kind == NrbfMemberKind::Int32) {
                if (!I32(v.number)) return false;
                continue;
            }
            // For a Boolean this byte is the value itself; for a string or an array it is the code
            // of a record.
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            if (v.kind == NrbfMemberKind::Boolean) {
                v.flag = b != 0;
                continue;
            }
            if (b == kObjectNull) {
                v.isNull = true;
            } else if (b == kMemberReference) {
                std::int32_t ref = 0;
                if (!I32(ref)) return false;
                if (ref <= 0) return Fail("reference to a non-positive id");
                // The target has not been read yet, so only the id is noted; Resolve checks it and
                // fills the member.
                pending_.emplace_back(index, ref);
            } else if (b == kObjectString && v.kind == NrbfMemberKind::String) {
                std::int32_t id = 0;
                // The id is registered so that no later record can reuse it. A reference to an
                // inline string is still refused, since Resolve accepts only the trailing record.
                if (!I32(id) || !NewId(id) || !Text(v.text)) return false;
            } else {
                return Fail("unexpected record as a member value");
            }
        }
        return true;
    }

    // At most one referenced record, then MessageEnd as the very last byte.
    bool Trailer() {
        // Runs at most twice: a first pass may read the referenced record, and the next one must
        // find MessageEnd.
        for (;;) {
            std::uint8_t code = 0;
            if (!U8(code)) return false;
            if (code == kMessageEnd) break;
            if (hasReferenced_) return Fail("more records than the root uses");
            std::int32_t id = 0;
            // The id directly follows the code in all three accepted record types, so it is read
            // before they are told apart.
            if (!I32(id) || !NewId(id)) return false;
            referenced_.id = id;
            if (code == kArraySinglePrimitive) {
                std::int32_t length = 0;
                std::uint8_t prim = 0;
                if (!I32(length) || !U8(prim)) return false;
                if (prim != kPrimBoolean) return Fail("array is not of booleans");
                if (!Flags(length, referenced_.flags)) return false;
                referenced_.isArray = true;
            } else if (code == kBinaryArray) {
                std::uint8_t arrayType = 0, type = 0, prim = 0;
                std::int32_t rank = 0, length = 0;
                if (!U8(arrayType) || !I32(rank)) return false;
                // Checked before the length is read, because the layout depends on it: one
                // dimension has a single length and this array type has no lower bounds.
                if (arrayType != kArraySingle || rank != 1) return Fail("array is not one-dimensional");
                if (!I32(length) || !U8(type) || !U8(prim)) return false;
                if (type != kTypePrimitive || prim != kPrimBoolean) return Fail("array is not of booleans");
                if (!Flags(length, referenced_.flags)) return false;
                referenced_.isArray = true;
            } else if (code == kObjectString) {
                if (!Text(referenced_.text)) return false;
            } else {
                return Fail("unexpected record type " + std::to_string(code));
            }
            hasReferenced_ = true;
        }
        if (Left() != 0) return Fail("bytes after MessageEnd");
        return true;
    }

    bool Resolve() {
        bool used = false;
        for (const auto& [index, ref] : pending_) {
            if (ref == rootId_) return Fail("member refers to the root");
            if (!hasReferenced_ || ref != referenced_.id) return Fail("member refers to an undefined or unusable id");
            // The content is moved into the member, so a second reference would find nothing
            // dependable left.
            if (used) return Fail("member refers to an object already used");
            used = true;
            NrbfValue& v = record_.values[index];
            // Pending members are strings or boolean arrays only, so this one comparison catches
            // both mismatches.
            if (referenced_.isArray != (v.kind == NrbfMemberKind::BooleanArray))
                return Fail("member refers to a record of the wrong kind");
            if (referenced_.isArray)
                v.flags = std::move(referenced_.flags);
            else
                v.text = std::move(referenced_.text);
        }
        // The trailing record must belong to a member; an unreferenced one makes the file invalid.
        if (hasReferenced_ && !used) return Fail("a record the root does not use");
        return true;
    }

    std::span<const std::uint8_t> data_;
    const NrbfSchema& schema_;
    std::size_t pos_ = 0;
    std::int32_t rootId_ = 0, libraryId_ = 0;
    std::vector<std::int32_t> ids_;
    std::vector<std::size_t> order_;                             // wire position -> schema index
    std::vector<std::pair<std::size_t, std::int32_t>> pending_;  // schema index, referenced id
    Referenced referenced_;
    bool hasReferenced_ = false;
    NrbfRecord record_;
    std::string error_;
};

}  // namespace

std::optional<NrbfRecord> NrbfReader::Read(std::span<const std::uint8_t> bytes, const NrbfSchema& schema,
                                           std::string* reason) {
    Parser parser(bytes, schema);
    std::optional<NrbfRecord> record = parser.Run();
    // The reason is written only on failure; after a success the caller's string is unchanged.
    if (!record && reason) *reason = parser.Error();
    return record;
}

}  // namespace Olvesk::GameKit
