#pragma once
// BalanceData: the designers' tuning values, read from the "balance" resource at start-up.
// Fields the resource leaves out stay 0. Table() is the record's field table, used to fill
// it from JSON and to look a field up by its exact (case-sensitive) name.

#include <cstdint>

#include "engine/core/FieldTable.h"

namespace Olvesk::GameKit {

class BalanceData {
public:
    std::int32_t itemPriceStart = 0;        // base price of a shop item, in coins
    std::int32_t itemPriceProgression = 0;  // price added per step along the shop row
    std::int32_t enemyCoin = 0;             // coins per enemy (enemies carry their own reward)

    // The reference values: 120, 150, 20.
    static BalanceData GetDefaultData();

    // Every field, in declaration order.
    static const Engine::FieldTable<BalanceData>& Table();
};

}  // namespace Olvesk::GameKit
