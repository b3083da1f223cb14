#pragma once
// Writes one record in the byte layout of the platform's binary object serializer, exactly
// as that serializer writes our two save records: header, one library, the class record with
// member types, inline values (strings inline, arrays by reference after the class record),
// object ids 1 (root), 2 (library), 3... in member order, minimal length prefixes, MessageEnd.

#include <cstdint>
#include <vector>

#include "flow/NrbfRecord.h"

namespace Olvesk::GameKit {

class NrbfWriter {
public:
    // `record` must hold one value per schema member, of the member's kind.
    static std::vector<std::uint8_t> Write(const NrbfSchema& schema, const NrbfRecord& record);
};

}  // namespace Olvesk::GameKit
