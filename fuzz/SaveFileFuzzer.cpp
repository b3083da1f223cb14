// libFuzzer entry for the save-file reader: any input, read as either record, must neither
// crash nor read out of bounds, and an accepted record written again must read back the same.
// Run: fuzz_save_file -seed_inputs=<the .bin files of tests/data/formats, comma-separated> corpus/

#include <cstddef>
#include <cstdint>
#include <span>

#include "flow/NrbfReader.h"
#include "flow/NrbfWriter.h"
#include "flow/SaveSchemas.h"

namespace {

bool SameValues(const Olvesk::GameKit::NrbfRecord& a, const Olvesk::GameKit::NrbfRecord& b) {
    if (a.values.size() != b.values.size()) return false;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        const auto& x = a.values[i];
        const auto& y = b.values[i];
        if (x.isNull != y.isNull || x.number != y.number || x.flag != y.flag || x.text != y.text || x.flags != y.flags)
            return false;
    }
    return true;
}

void Check(std::span<const std::uint8_t> bytes, const Olvesk::GameKit::NrbfSchema& schema) {
    using namespace Olvesk::GameKit;
    auto first = NrbfReader::Read(bytes, schema);
    if (!first) return;
    const auto again = NrbfWriter::Write(schema, *first);
    auto second = NrbfReader::Read(again, schema);
    if (!second || !SameValues(*first, *second)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Check(bytes, Olvesk::GameKit::SaveSchemas::Progress());
    Check(bytes, Olvesk::GameKit::SaveSchemas::Settings());
    return 0;
}
