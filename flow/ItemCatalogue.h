#pragma once
// ItemCatalogue: the shop's seven items in one table -- each weapon and booster with its
// purchase slot (weapons 0-2, boosters 3-6), its icon picture and the language-table id of its
// name, with the English text for a table that lacks the id. Both screens, the shop and the
// bot read it, so an icon path or a slot is written once.

#include <array>

#include "flow/BoosterTypes.h"
#include "flow/WeaponTypes.h"

namespace Olvesk::GameKit {

struct ItemInfo {
    int slot;                 // index into the purchase table
    const char* icon;         // picture resource
    const char* nameId;       // language-table id of the name
    const char* englishName;  // the name when the table has no such id
};

class ItemCatalogue {
public:
    static constexpr int WeaponCount = 3;
    static constexpr int BoosterCount = 4;

    static constexpr std::array<ItemInfo, WeaponCount> Weapons{{
        {0, "Icons/Weapons/glock", "pistol", "Pistol"},
        {1, "Icons/Weapons/rifle", "rifle", "Rifle"},
        {2, "Icons/Weapons/shotgun", "shotgun", "Shotgun"},
    }};
    static constexpr std::array<ItemInfo, BoosterCount> Boosters{{
        {3, "Icons/Boosters/fireBooster", "fire_booster", "Fire\nBooster"},
        {4, "Icons/Boosters/iceBooster", "ice_booster", "Ice\nBooster"},
        {5, "Icons/Boosters/dirtBooster", "dirt_booster", "Dirt\nBooster"},
        {6, "Icons/Boosters/acidBooster", "acid_booster", "Acid\nBooster"},
    }};

    // The item, or null for None and values outside the table.
    static constexpr const ItemInfo* Of(WeaponTypes weapon) { return At(Weapons, static_cast<int>(weapon)); }
    static constexpr const ItemInfo* Of(BoosterTypes booster) { return At(Boosters, static_cast<int>(booster)); }
    // The purchase slot, or -1 for None and values outside the table.
    static constexpr int SlotOf(WeaponTypes weapon) { return Of(weapon) ? Of(weapon)->slot : -1; }
    static constexpr int SlotOf(BoosterTypes booster) { return Of(booster) ? Of(booster)->slot : -1; }

private:
    template <std::size_t N>
    static constexpr const ItemInfo* At(const std::array<ItemInfo, N>& items, int index) {
        return index >= 0 && index < static_cast<int>(N) ? &items[static_cast<std::size_t>(index)] : nullptr;
    }
};

}  // namespace Olvesk::GameKit
