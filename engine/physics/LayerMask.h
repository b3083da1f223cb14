#pragma once
// LayerMask: a bit set of physics layers (bit i = layer i), plus the project's layer
// names. Layers "Default" (0) and "Entity" (8) are what the game's scenes use; a few
// more are named for content. Content may name free layers with SetLayerName.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kEntity = 8;
    // Every layer except "Ignore Raycast": the mask queries use when given none.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t v) : value(v) {}  // NOLINT: masks are ints in practice
    constexpr operator std::uint32_t() const { return value; }

    // Mask of the named layers. An unknown name adds nothing and logs one error line.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static std::uint32_t GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    // Layer index of a name, or -1.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" for an unnamed or out-of-range one.
    static std::string LayerToName(int layer);
    // Names (or renames) a layer; out-of-range indices are refused with a log line.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace Engine
