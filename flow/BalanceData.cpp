/*
 * Table() builds the field table on its first call and then returns that same object, so Field
 * pointers such as those BalanceMaster caches stay valid; GetDefaultData() makes a new record each
 * time.
 */
#include "flow/BalanceData.h"

namespace Olvesk::GameKit {

BalanceData BalanceData::GetDefaultData() {
    BalanceData data;
    data.itemPriceStart = 120;
    data.itemPriceProgression = 150;
    data.enemyCoin = 20;
    return data;
}

const Engine::FieldTable<BalanceData>& BalanceData::Table() {
    static const Engine::FieldTable<BalanceData> table =
        Engine::FieldTable<BalanceData>()
            .Add("itemPriceStart", &BalanceData::itemPriceStart)
            .Add("itemPriceProgression", &BalanceData::itemPriceProgression)
            .Add("enemyCoin", &BalanceData::enemyCoin);
    return table;
}

}  // namespace Olvesk::GameKit
