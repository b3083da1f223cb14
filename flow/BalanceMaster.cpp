#include "flow/BalanceMaster.h"

#include <limits>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Olvesk::GameKit {
namespace {

using Field = Engine::FieldTable<BalanceData>::Field;

// Name -> field of the record, filled by successful lookups.
std::unordered_map<std::string, const Field*>& Cache() {
    static std::unordered_map<std::string, const Field*> cache;
    return cache;
}

std::optional<std::int32_t> AsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

}  // namespace

void BalanceMaster::Init() {
    const std::optional<std::string> text = Engine::Resources::FindText("balance");
    if (!text) {  // our own line is the only one
        Engine::Log::Error("Balance file is not found!");
        return;
    }
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Error("Balance file is not valid JSON!");
        return;
    }
    BalanceData record;
    for (const Field& field : BalanceData::Table().Fields()) {
        const auto it = json.find(field.name);
        if (it == json.end()) continue;
        if (const std::optional<std::int32_t> v = AsInt32(*it))
            field.set(record, Engine::FieldValue(static_cast<int>(*v)));
        else
            Engine::Log::Error("Balance value " + field.name + " is not a 32-bit integer; it stays 0");
    }
    data = record;
    initialized_ = true;
}

std::optional<Engine::FieldValue> BalanceMaster::FieldValue(std::string_view name) {
    if (!initialized_ || !data) {
        Engine::Log::Error("Balance data is not initialized!");
        return std::nullopt;
    }
    auto& cache = Cache();
    const std::string key(name);
    const Field* field = nullptr;
    if (const auto hit = cache.find(key); hit != cache.end()) {
        field = hit->second;
    } else {
        field = BalanceData::Table().Find(name);
        if (!field) {
            Engine::Log::Error("Field with name " + key + " not found!");
            return std::nullopt;
        }
        cache.emplace(key, field);
    }
    return field->get(*data);
}

std::size_t BalanceMaster::CachedFieldCount() { return Cache().size(); }

void BalanceMaster::ResetState() {
    data.reset();
    initialized_ = false;
    Cache().clear();
}

}  // namespace Olvesk::GameKit
