/*
 * Parses the text and fills a record by walking the field table, so members that match no field
 * are never looked at. An absent field stays 0 silently, one that is not a 32-bit integer stays 0
 * with an error, and one out of range takes its default. Only text that is not a JSON object
 * leaves data empty, so a result can carry both errors and a record.
 */
#include "flow/BalanceReader.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace Olvesk::GameKit {
namespace {

using Field = Engine::FieldTable<BalanceData>::Field;

std::optional<std::int32_t> AsInt32(const nlohmann::json& value) {
    // Unsigned goes first because is_number_integer is also true for unsigned numbers: read as
    // int64, 18446744073709551615 would become -1 and pass the range test. Fractions, even 120.0,
    // and strings match neither branch.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

int AsInt(const Engine::FieldValue& value) {
    const int* v = std::get_if<int>(&value);
    return v ? *v : 0;
}

}  // namespace

BalanceReader::Result BalanceReader::Read(std::string_view text) {
    Result result;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        result.errors.push_back("Balance file is not valid JSON!");
        return result;
    }
    BalanceData record;
    const BalanceData defaults = BalanceData::GetDefaultData();
    std::string outOfRange;
    for (const Field& field : BalanceData::Table().Fields()) {
        const auto it = json.find(field.name);
        if (it == json.end()) continue;
        const std::optional<std::int32_t> v = AsInt32(*it);
        if (!v) {
            result.errors.push_back("Balance value " + field.name + " is not a 32-bit integer; it stays 0");
            continue;
        }
        if (*v < 0 || *v > MaxValue) {
            // Every field is a price or a reward: a negative one would pay the player.
            outOfRange += (outOfRange.empty() ? "" : ", ") + field.name + " " + std::to_string(*v);
            // An enemyCoin of -5 is noted as "enemyCoin -5" and replaced by 20, while the other
            // fields keep what they read.
            field.set(record, field.get(defaults));
            continue;
        }
        field.set(record, Engine::FieldValue(static_cast<int>(*v)));
    }
    // Out-of-range fields share one error line, which lists the defaults of all fields, not just
    // the replaced ones.
    if (!outOfRange.empty()) {
        std::string defaultsText;
        for (const Field& field : BalanceData::Table().Fields())
            defaultsText +=
                (defaultsText.empty() ? "" : ", ") + field.name + " " + std::to_string(AsInt(field.get(defaults)));
        result.errors.push_back("Balance values outside 0.." + std::to_string(MaxValue) + " (" + outOfRange +
                                ") take the defaults (" + defaultsText + ")");
    }
    result.data = record;
    return result;
}

}  // namespace Olvesk::GameKit
