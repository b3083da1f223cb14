#pragma once
// ProgressData: the saved progress record (level index, coin balance, purchase table) that
// GameController writes on every change and SaveLoad keeps on disk. In the file it is the
// class "Olvesk.GameKit.GameController+ProgressData"; GameController::ProgressData names it
// in code. A plain value: copy it freely.

#include <array>
#include <cstddef>

#include "flow/ISaveable.h"
#include "flow/NrbfRecord.h"

namespace Olvesk::GameKit {

class ProgressData final : public ISaveable {
public:
    static constexpr int globalVersion = 2;
    static constexpr std::size_t SlotCount = 7;  // shop items: weapons 0-2, boosters 3-6
    using Slots = std::array<bool, SlotCount>;
    // The first weapon and the first booster are owned from the start.
    static constexpr Slots DefaultPurchasedItems{true, false, false, true, false, false, false};

    int Level = 0;
    int Coins = 0;
    Slots PurchasedItems = DefaultPurchasedItems;

    ProgressData() = default;
    ProgressData(int level, int coins, const Slots& purchasedItems);

    int GlobalVersion() const override { return globalVersion; }
    int Version() const override { return version_; }
    void SetVersion(int version) { version_ = version; }
    void Clone(const ISaveable& clone) override;

    // The file side: schema, values to write, and a record built from values read. A stored
    // array of another length fills the slots it covers; missing slots keep their defaults,
    // and a null array gives the default table.
    static const NrbfSchema& Schema();
    NrbfRecord ToRecord() const;
    static ProgressData FromRecord(const NrbfRecord& record);

private:
    int version_ = globalVersion;
};

}  // namespace Olvesk::GameKit
