#pragma once
// BalanceReader: the text of the "balance" resource turned into a record, without the
// engine, so it can be tested and fuzzed on its own. The text is one JSON object; members
// are matched to the record's fields by exact name, other members are ignored, a field the
// object leaves out is 0. A value that is no 32-bit integer stays 0; a value outside what
// the game can use (a negative price, a price in the billions) takes the default record's
// value. Every such case adds one line to errors.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/BalanceData.h"

namespace Olvesk::GameKit {

class BalanceReader {
public:
    // The largest price or reward the game accepts; far above any tuning.
    static constexpr int MaxValue = 1000000;

    struct Result {
        std::optional<BalanceData> data;  // none when the text is not a JSON object
        std::vector<std::string> errors;  // one line each, ready for the log
    };

    static Result Read(std::string_view text);
};

}  // namespace Olvesk::GameKit
