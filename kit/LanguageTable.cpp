#include "kit/LanguageTable.h"

#include <algorithm>
#include <cstddef>

namespace Olvesk::GameKit {

namespace {

// Length in UTF-16 code units, the measure the format's "2 characters" rule uses.
std::size_t Utf16Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;  // a lead byte starts a character
        if ((c & 0xF8) == 0xF0) ++n;  // four-byte sequences need a surrogate pair
    }
    return n;
}

// Bytes of the UTF-8 sequence a byte starts; a stray continuation byte counts as one.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xC0 && lead < 0xE0) return 2;
    return 1;
}

std::string ExpandLineBreaks(std::string text) {
    if (text.find("\\n") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string LoadError(std::size_t line, const std::string& what) {
    return "LanguageManager: \"languages\" line " + std::to_string(line + 1) + ": " + what +
           "; loading stopped at this row";
}

}  // namespace

std::vector<std::string> LanguageTable::Parse(std::string_view str) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;      // inside a quoted cell
    bool justClosed = false;  // the previous character closed a quoted cell
    // Steps by characters, not bytes: the character that closes an open quote at the line's
    // end may take several bytes, and cutting it in half would leave invalid text.
    for (std::size_t i = 0, n = 0; i < str.size(); i += n) {
        // A lead byte takes only the continuation bytes that follow it, so damaged text never
        // swallows a quote or a comma into a character.
        const std::size_t declared = std::min(Utf8SequenceLength(static_cast<unsigned char>(str[i])), str.size() - i);
        n = 1;
        while (n < declared && (static_cast<unsigned char>(str[i + n]) & 0xC0) == 0x80) ++n;
        const char c = str[i];
        const std::string_view ch = str.substr(i, n);
        const bool last = i + n == str.size();
        if (quoted) {
            if (c == '"' || last) {
                // A quote closes the cell; an open cell is closed by the line's end, whose
                // last character then stands for the closing quote.
                cells.push_back(cell);
                cell.clear();
                quoted = false;
                justClosed = true;
            } else {
                cell += ch;
            }
            continue;
        }
        if (c == '"') {
            cell.clear();  // unquoted characters before the quote are dropped
            quoted = true;
            justClosed = false;
            if (last) cells.emplace_back();
            continue;
        }
        if (c == ',') {
            if (!justClosed && !cell.empty()) cells.push_back(cell);
            cell.clear();
            justClosed = false;
            continue;
        }
        justClosed = false;
        cell += ch;
        if (last) cells.push_back(cell);
    }
    return cells;
}

void LanguageTable::Read(std::string_view text, Rows& rows, std::vector<std::string>& errors) {
    rows.clear();
    std::vector<std::string> codes;
    bool haveHeader = false;
    bool strayBeforeHeader = false;  // a short line that is not blank stood before the header
    std::size_t start = 0;
    for (std::size_t position = 0; start <= text.size(); ++position) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;

        line = line.substr(0, line.find('\r'));
        if (Utf16Length(line) <= 2) {
            if (!haveHeader && line.find_first_not_of(" \t") != std::string_view::npos) strayBeforeHeader = true;
            continue;
        }
        std::vector<std::string> cells = Parse(line);

        if (!haveHeader) {
            // The header is the first line that is not skipped: blank lines before it are
            // common in hand-edited tables and must not cost the whole table.
            haveHeader = true;
            if (strayBeforeHeader)
                errors.push_back("LanguageManager: \"languages\" has short lines before its header (line " +
                                 std::to_string(position + 1) + "); they are skipped");
            for (std::size_t k = 1; k < cells.size(); ++k) {
                for (std::size_t j = 0; j < codes.size(); ++j) {
                    if (codes[j] == cells[k]) {
                        errors.push_back(
                            LoadError(position, "the language code '" + cells[k] + "' stands twice in the header"));
                        return;
                    }
                }
                codes.push_back(cells[k]);
            }
            continue;
        }
        if (cells.empty()) {
            errors.push_back("LanguageManager: \"languages\" line " + std::to_string(position + 1) +
                             " has no id; row skipped");
            continue;
        }
        const std::string& id = cells[0];
        if (rows.count(id)) {
            errors.push_back(LoadError(position, "the id '" + id + "' is already in the table"));
            return;
        }
        if (cells.size() - 1 > codes.size()) {
            errors.push_back(LoadError(position, "the row '" + id + "' holds " + std::to_string(cells.size() - 1) +
                                                     " texts, the header has " + std::to_string(codes.size()) +
                                                     " language codes"));
            return;
        }
        Row row;
        for (std::size_t k = 1; k < cells.size(); ++k) row[codes[k - 1]] = ExpandLineBreaks(std::move(cells[k]));
        rows.emplace(id, std::move(row));
    }
}

}  // namespace Olvesk::GameKit
