/*
 * Serialises one record front to back: header, library, class description, member values, the
 * arrays they refer to and the end marker. Values carry no names, so their order must be that of
 * the schema throughout. ByteSink does the encoding, and its integer and length forms mirror what
 * NrbfReader decodes. The reader's limits bind the schemas too: it accepts one trailing array at
 * most, so a record with two non-null arrays could not be read back.
 */
#include "flow/NrbfWriter.h"

#include <cassert>
#include <string_view>

namespace Olvesk::GameKit {
namespace {

// Record type codes and type enumerations of the format.
constexpr std::uint8_t kHeader = 0x00, kClassWithMembersAndTypes = 0x05, kObjectString = 0x06, kMemberReference = 0x09,
                       kObjectNull = 0x0a, kMessageEnd = 0x0b, kLibrary = 0x0c, kArraySinglePrimitive = 0x0f;
constexpr std::uint8_t kTypePrimitive = 0, kTypeString = 1, kTypePrimitiveArray = 7;
constexpr std::uint8_t kPrimBoolean = 1, kPrimInt32 = 8;

class ByteSink {
public:
    explicit ByteSink(std::vector<std::uint8_t>& out) : out_(out) {}
    void U8(std::uint8_t b) { out_.push_back(b); }
    void I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        // Lowest byte first, so 513 becomes 01 02 00 00.
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    void Text(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        // The body runs once even for an empty text, which still needs its length byte 0. A length
        // of 200 becomes C8 01.
        do {
            std::uint8_t group = n & 0x7f;
            n >>= 7;
            out_.push_back(n ? static_cast<std::uint8_t>(group | 0x80) : group);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfSchema& schema, const NrbfRecord& record) {
    // The loop over the values indexes the record by schema position, and builds with NDEBUG drop
    // this check, so matching sizes are the caller's duty.
    assert(record.values.size() == schema.members.size() && "record does not match its schema");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(256);
    ByteSink out(bytes);

    // The root id stands in the header and again in the class record, the library id in the
    // library record and after the member types; each pair must agree.
    constexpr std::int32_t rootId = 1, libraryId = 2;
    out.U8(kHeader);
    out.I32(rootId);
    out.I32(-1);  // no headers
    out.I32(1);   // format version 1.0
    out.I32(0);

    out.U8(kLibrary);
    out.I32(libraryId);
    out.Text(schema.libraryName);

    out.U8(kClassWithMembersAndTypes);
    out.I32(rootId);
    out.Text(schema.className);
    out.I32(static_cast<std::int32_t>(schema.members.size()));
    for (const auto& m : schema.members) out.Text(m.name);
    for (const auto& m : schema.members) {
        switch (m.kind) {
            case NrbfMemberKind::Int32:
            case NrbfMemberKind::Boolean: out.U8(kTypePrimitive); break;
            case NrbfMemberKind::String: out.U8(kTypeString); break;
            case NrbfMemberKind::BooleanArray: out.U8(kTypePrimitiveArray); break;
        }
    }
    for (const auto& m : schema.members) {
        // A string adds no byte here; for an array the code names its element type.
        if (m.kind == NrbfMemberKind::Int32) out.U8(kPrimInt32);
        if (m.kind == NrbfMemberKind::Boolean || m.kind == NrbfMemberKind::BooleanArray) out.U8(kPrimBoolean);
    }
    out.I32(libraryId);

    // Ids continue after the library in member order; arrays follow the class record.
    std::int32_t nextId = libraryId + 1;
    // Holds pointers into `record`, which stays unchanged during the call. For an int, a string
    // and an array the string gets id 3 and the array id 4.
    std::vector<std::pair<std::int32_t, const NrbfValue*>> arrays;
    for (std::size_t i = 0; i < schema.members.size(); ++i) {
        const NrbfValue& v = record.values[i];
        switch (schema.members[i].kind) {
            case NrbfMemberKind::Int32: out.I32(v.number); break;
            case NrbfMemberKind::Boolean: out.U8(v.flag ? 1 : 0); break;
            case NrbfMemberKind::String:
                // A null member uses up no id.
                if (v.isNull) {
                    out.U8(kObjectNull);
                    break;
                }
                out.U8(kObjectString);
                out.I32(nextId++);
                out.Text(v.text);
                break;
            case NrbfMemberKind::BooleanArray:
                if (v.isNull) {
                    out.U8(kObjectNull);
                    break;
                }
                out.U8(kMemberReference);
                out.I32(nextId);
                // The id just written as the reference is kept for the array record, and only then
                // does the counter move on.
                arrays.emplace_back(nextId++, &v);
                break;
        }
    }
    for (const auto& [id, v] : arrays) {
        out.U8(kArraySinglePrimitive);
        out.I32(id);
        out.I32(static_cast<std::int32_t>(v->flags.size()));
        out.U8(kPrimBoolean);
        for (bool b : v->flags) out.U8(b ? 1 : 0);
    }
    out.U8(kMessageEnd);
    return bytes;
}

}  // namespace Olvesk::GameKit
