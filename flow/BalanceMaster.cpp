#include "flow/BalanceMaster.h"

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Statics.h"
#include "flow/BalanceReader.h"

namespace Olvesk::GameKit {
namespace {

using Field = Engine::FieldTable<BalanceData>::Field;

// Name -> field of the record, filled by successful lookups.
std::unordered_map<std::string, const Field*>& Cache() {
    static std::unordered_map<std::string, const Field*> cache;
    // Init and every lookup pass here, so the whole store is owned from its first use.
    static const bool owned = Engine::Statics::Register(&BalanceMaster::ResetStatics);
    (void)owned;
    return cache;
}

}  // namespace

void BalanceMaster::Init() {
    Cache();
    const std::size_t errorsBefore = Engine::Log::ErrorCount();
    const std::optional<std::string> text = Engine::Resources::FindText("balance");
    if (!text) {  // our own line is the only one; a file too large has said so itself
        if (Engine::Log::ErrorCount() == errorsBefore) Engine::Log::Error("Balance file is not found!");
        return;
    }
    BalanceReader::Result read = BalanceReader::Read(*text);
    for (const std::string& line : read.errors) Engine::Log::Error(line);
    if (!read.data) return;
    data = *read.data;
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
        // Misses return before this point, so an unknown name searches the table and logs again on
        // each call.
        cache.emplace(key, field);
    }
    // The cache holds the field, not its value, so the number is read from the current record each
    // time.
    return field->get(*data);
}

std::size_t BalanceMaster::CachedFieldCount() { return Cache().size(); }

void BalanceMaster::ResetStatics() {
    data.reset();
    initialized_ = false;
    Cache().clear();
}

}  // namespace Olvesk::GameKit
