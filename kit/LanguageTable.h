#pragma once

// LanguageTable: the "languages" text turned into rows, without the engine, so the reader
// can be tested and fuzzed on its own (LanguageManager holds the result for the run).
//
// Lines end at a line feed, a carriage return cuts the rest of its line, and lines of two
// characters or fewer are skipped. The first line that is not skipped is the header (a
// label, then the language codes); every later line is a row: an id, then one text per
// code in the header's order ("\n" in a text is a line break). A row whose id is already
// there, or that holds more texts than the header has codes, stops the reading at that row.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Olvesk::GameKit {

class LanguageTable {
public:
    using Row = std::unordered_map<std::string, std::string>;  // language code -> text
    using Rows = std::unordered_map<std::string, Row>;         // id -> row

    // Splits one line into cells: quotes group a cell (commas kept, no quote inside), a
    // comma after a closing quote only separates, an unquoted cell needs at least one
    // character, the last character ends the last cell.
    static std::vector<std::string> Parse(std::string_view str);

    // Replaces rows with the table in text; each problem adds one line to errors.
    static void Read(std::string_view text, Rows& rows, std::vector<std::string>& errors);
};

}  // namespace Olvesk::GameKit
