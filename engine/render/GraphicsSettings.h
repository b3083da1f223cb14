#pragma once
// GraphicsSettings: the quality knobs the game turns at run time: frame-rate cap, graphics
// tier, shadow quality, resolution and distance, ambient light.
// Process-wide values (they outlive scene loads). Reset() puts every render-side static
// back to its start value: these settings, the buffer scale, the frame timings and the
// live-component lists; a fresh App (or a test) calls it.
#include <string>

#include "engine/math/Color.h"

namespace Engine {

// Tier1 is the weakest hardware; the performance scaler turns shadows off there. Below Tier3
// the shadow map is smaller, its edges hard (one lookup per pixel), and a scene drawn below
// full resolution is enlarged to the window without filtering.
enum class GraphicsTier : int { Tier1 = 1, Tier2 = 2, Tier3 = 3 };
enum class ShadowQuality : int { Disable, HardOnly, All };
enum class ShadowResolution : int { Low, Medium, High };  // 512, 1024, 2048 texels on Tier3

class GraphicsSettings {
public:
    // Frames per second the desktop loop paces to; 0 or less = no cap (vsync only).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    static GraphicsTier ActiveTier();
    static void SetActiveTier(GraphicsTier tier);
    // The tier a GPU of this name gets: Tier2 for software rasterisers, else Tier3. The
    // renderer sets it when it starts on a GPU.
    static GraphicsTier TierForDevice(const std::string& deviceName);

    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality quality);
    static ShadowResolution GetShadowResolution();
    static void SetShadowResolution(ShadowResolution resolution);
    // Texels per side for the current resolution, halved on Tier2 and quartered on Tier1.
    static int ShadowMapSize();
    // Shadows are drawn up to this distance from the camera (world units).
    static float ShadowDistance();
    static void SetShadowDistance(float distance);

    static Color AmbientLight();
    static void SetAmbientLight(Color ambient);

    static void Reset();
};

}  // namespace Engine
