/*
 * Keeps one table of 32 layer names and translates between names, indices and bit masks. Lookups
 * scan the table for an exact match, so a rename through SetLayerName affects later lookups, while
 * masks already built keep their bits.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Project-wide layer names (like project settings): fixed for the run unless content
// names more.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Entity";
        n[9] = "Player";
        n[10] = "Projectile";
        n[11] = "Ground";
        return n;
    }();
    return names;
}

}  // namespace

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Error("Unknown physics layer: " + std::string(n));
            continue;
        }
        // Default (0) and Entity (8) together give 0x101; naming a layer twice changes nothing.
        mask |= 1u << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Layers without a name hold an empty string, so an empty query would otherwise match the
    // first unnamed layer, 3 in the table as it starts.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Physics layer index out of range: " + std::to_string(layer));
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace Engine
