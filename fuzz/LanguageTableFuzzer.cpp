// libFuzzer entry for the language table reader: any text must neither crash nor read out of
// bounds, no cell may hold a double quote, and a line of valid UTF-8 splits into cells of
// valid UTF-8 (the line's end never cuts a character in half).
// Run: see the README's fuzzing section (seeds in fuzz/seeds/languages).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/LanguageTable.h"

namespace {

bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Olvesk::GameKit::LanguageTable;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    LanguageTable::Rows rows;
    std::vector<std::string> errors;
    LanguageTable::Read(text, rows, errors);
    for (const auto& [id, row] : rows) {
        if (id.find('"') != std::string::npos) __builtin_trap();
        for (const auto& [code, cell] : row)
            if (code.find('"') != std::string::npos || cell.find('"') != std::string::npos) __builtin_trap();
    }

    // The first line on its own, through the cell splitter.
    const std::string_view line = text.substr(0, text.find('\n'));
    const bool valid = ValidUtf8(line);
    for (const std::string& cell : LanguageTable::Parse(line))
        if (cell.find('"') != std::string::npos || (valid && !ValidUtf8(cell))) __builtin_trap();
    return 0;
}
