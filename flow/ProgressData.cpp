/*
 * Converts progress between its fields and the positional value list that the file code works
 * with. ToRecord and FromRecord rely on the same positions as SaveSchemas::Progress, so a member
 * added or moved in one must change in all three.
 */
#include "flow/ProgressData.h"

#include <vector>

#include "flow/SaveSchemas.h"

namespace Olvesk::GameKit {

ProgressData::ProgressData(int level, int coins, const Slots& purchasedItems)
    : Level(level), Coins(coins), PurchasedItems(purchasedItems) {}

void ProgressData::Clone(const ISaveable& clone) {
    version_ = clone.Version();
    // Another kind of ISaveable passes on its version only; the level, coins and purchases here
    // stay as they were.
    if (const auto* same = dynamic_cast<const ProgressData*>(&clone)) {
        Level = same->Level;
        Coins = same->Coins;
        PurchasedItems = same->PurchasedItems;
    }
}

const NrbfSchema& ProgressData::Schema() { return SaveSchemas::Progress(); }

NrbfRecord ProgressData::ToRecord() const {
    NrbfRecord record;
    record.values = {NrbfValue::Int32(version_), NrbfValue::Int32(Level), NrbfValue::Int32(Coins),
                     NrbfValue::BooleanArray(std::vector<bool>(PurchasedItems.begin(), PurchasedItems.end()))};
    return record;
}

ProgressData ProgressData::FromRecord(const NrbfRecord& record) {
    ProgressData data;
    data.version_ = record.values.at(0).number;
    data.Level = record.values.at(1).number;
    data.Coins = record.values.at(2).number;
    const NrbfValue& items = record.values.at(3);
    // A stored array of 3 flags sets slots 0 to 2 and leaves slot 3 at its default of true;
    // entries past the seventh are ignored.
    if (!items.isNull)
        for (std::size_t i = 0; i < SlotCount && i < items.flags.size(); ++i) data.PurchasedItems[i] = items.flags[i];
    return data;
}

}  // namespace Olvesk::GameKit
