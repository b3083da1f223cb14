#pragma once
// TemplatePaths: where the level's templates live in the Resources registry. The order of
// each list is the order the level generator receives them in: for enemies that order is
// meaningful (index 0 is the weakest, only used on the first buildings; the last is the boss).

#include <array>
#include <string_view>

namespace Trevane::Content {

struct TemplatePaths {
    static constexpr std::string_view kBuildingsFolder = "Level/Buildings";
    static constexpr std::string_view kPlanksFolder = "Level/Planks";
    static constexpr std::string_view kEnemiesFolder = "Level/Enemies";

    static constexpr std::array<std::string_view, 4> kBuildings = {
        "Level/Buildings/BuildingBrick", "Level/Buildings/BuildingConcrete", "Level/Buildings/BuildingGlass",
        "Level/Buildings/BuildingSand"};
    static constexpr std::array<std::string_view, 2> kPlanks = {"Level/Planks/PlankWood", "Level/Planks/PlankSteel"};
    // Regular enemies 0..3, then the boss.
    static constexpr std::array<std::string_view, 5> kEnemies = {"Level/Enemies/Grunt", "Level/Enemies/Brawler",
                                                                 "Level/Enemies/Gunner", "Level/Enemies/Heavy",
                                                                 "Level/Enemies/Boss"};

    // Shots by BoosterTypes value: fire, ice, dirt, acid.
    static constexpr std::array<std::string_view, 4> kProjectiles = {
        "Level/Projectiles/FireShot", "Level/Projectiles/IceShot", "Level/Projectiles/DirtShot",
        "Level/Projectiles/AcidShot"};

    static constexpr std::string_view kEntrance = "Level/Entrance";
    static constexpr std::string_view kHelicopter = "Level/Helicopter";
};

}  // namespace Trevane::Content
