// ItemCatalogue: the seven shop items take the purchase slots 0-6 once each, in weapon then
// booster order; every icon is a shipped picture and every name id a row of the language table.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Resources.h"
#include "flow/ItemCatalogue.h"

namespace {

using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::ItemCatalogue;
using Olvesk::GameKit::ItemInfo;
using Olvesk::GameKit::WeaponTypes;

// Checks the item tables against the enums, the shipped pictures and the language table, so an
// item added in one place only is caught. Slots are the enum values laid end to end, with boosters
// starting at WeaponCount; None has slot -1, and a booster value past the last one has no entry.
TEST(ItemCatalogue, SlotsFollowTheEnumsAndNoneHasNone) {
    for (int i = 0; i < ItemCatalogue::WeaponCount; ++i)
        EXPECT_EQ(ItemCatalogue::SlotOf(static_cast<WeaponTypes>(i)), i);
    for (int i = 0; i < ItemCatalogue::BoosterCount; ++i)
        EXPECT_EQ(ItemCatalogue::SlotOf(static_cast<BoosterTypes>(i)), ItemCatalogue::WeaponCount + i);
    EXPECT_EQ(ItemCatalogue::SlotOf(WeaponTypes::None), -1);
    EXPECT_EQ(ItemCatalogue::SlotOf(BoosterTypes::None), -1);
    EXPECT_EQ(ItemCatalogue::Of(static_cast<BoosterTypes>(ItemCatalogue::BoosterCount)), nullptr);
}

TEST(ItemCatalogue, EveryIconShipsAndEveryNameIsInTheLanguageTable) {
    Engine::App app;
    const std::optional<std::string> table = Engine::Resources::LoadText("languages");
    ASSERT_TRUE(table);
    std::set<int> slots;
    auto check = [&](const ItemInfo& item) {
        SCOPED_TRACE(item.nameId);
        slots.insert(item.slot);
        EXPECT_TRUE(Engine::Resources::Resolve(item.icon, {".png"})) << item.icon;
        // The line break before and the comma after make the id match a whole first column, not
        // the end of a longer id.
        std::string row = "\n";
        row.append(item.nameId).push_back(',');
        EXPECT_NE(table->find(row), std::string::npos);
    };
    for (const ItemInfo& item : ItemCatalogue::Weapons) check(item);
    for (const ItemInfo& item : ItemCatalogue::Boosters) check(item);
    // A set drops duplicates, so two items sharing a slot would leave one of the seven numbers
    // missing.
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

}  // namespace
