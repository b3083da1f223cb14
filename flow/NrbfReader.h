#pragma once
// Reads one save record back from the bytes of a file, treating them as untrusted: it
// accepts only the expected record (the header, one library, the class record of the
// schema's class with exactly its members and types, at most one array or string record
// that a member refers to, MessageEnd as the last byte) and answers anything else as
// "not a record". Every length is checked against the bytes left before it is used, and
// nothing is allocated from a length the file states beyond small fixed caps.
//
// Tolerated on read, since the platform's serializers produce them: the short library name
// (text before the first comma), backing-field member names ("<Name>k__BackingField"),
// members in another order, the boolean array as a general BinaryArray, a string by
// reference to a later string record, ObjectNull for the string or the array, boolean bytes
// above 1 as true, non-minimal length prefixes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "flow/NrbfRecord.h"

namespace Olvesk::GameKit {

class NrbfReader {
public:
    // The record's values in schema order, or nullopt when the bytes are not a record of this
    // schema; then `reason`, when given, says why (for the log line).
    static std::optional<NrbfRecord> Read(std::span<const std::uint8_t> bytes, const NrbfSchema& schema,
                                          std::string* reason = nullptr);
};

}  // namespace Olvesk::GameKit
