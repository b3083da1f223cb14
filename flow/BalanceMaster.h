#pragma once
// BalanceMaster: holds the one balance record of the run. Init (a start-up hook, before any
// scene) reads the "balance" text resource as a JSON object; members are matched to the
// record's fields by exact name, other members are ignored, and a field the object leaves
// out is 0. A missing resource, or one that is not a JSON object, leaves the record empty
// (one error line); there is no reload.
//
// GetDataByName looks a field up by name through the record's field table and caches what it
// found, so repeated lookups of a name skip the table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "flow/BalanceData.h"

namespace Olvesk::GameKit {

class BalanceMaster {
public:
    // The loaded record; empty until Init succeeds.
    static inline std::optional<BalanceData> data;

    static void Init();
    static bool Initialized() { return initialized_; }

    // The field's value as a T, or T's empty value (0) with one error line when nothing is
    // loaded or no field has that name. Asking for a T the number does not convert to (a
    // string) is the caller's error and also gives the empty value.
    template <class T>
    static T GetDataByName(std::string_view name) {
        T out{};
        if (const std::optional<Engine::FieldValue> value = FieldValue(name))
            Engine::FieldTable<BalanceData>::Convert(*value, out);
        return out;
    }

    // Names held by the lookup cache.
    static std::size_t CachedFieldCount();

    // Back to the state before Init: no record, empty cache.
    static void ResetStatics();

private:
    static std::optional<Engine::FieldValue> FieldValue(std::string_view name);

    static inline bool initialized_ = false;
};

}  // namespace Olvesk::GameKit
