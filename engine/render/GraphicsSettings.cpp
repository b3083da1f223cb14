/*
 * Reads and writes the one shared RenderState behind the settings calls. The tier and shadow
 * distance setters restrict what they accept, while the others store the value as given.
 * ShadowMapSize is worked out from resolution and tier on each call, so a change to either shows
 * at the next call.
 */
#include "engine/render/GraphicsSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderScene.h"
#include "engine/render/RenderState.h"

namespace Engine {

int GraphicsSettings::TargetFrameRate() { return RenderState::Get().targetFrameRate; }
void GraphicsSettings::SetTargetFrameRate(int fps) { RenderState::Get().targetFrameRate = fps; }
GraphicsTier GraphicsSettings::ActiveTier() { return RenderState::Get().tier; }
void GraphicsSettings::SetActiveTier(GraphicsTier tier) {
    // An integer cast to the enum may lie outside its range: 0 becomes Tier1 and 7 becomes Tier3.
    const int t = std::clamp(static_cast<int>(tier), 1, 3);
    RenderState::Get().tier = static_cast<GraphicsTier>(t);
}
ShadowQuality GraphicsSettings::Shadows() { return RenderState::Get().shadows; }
void GraphicsSettings::SetShadows(ShadowQuality quality) { RenderState::Get().shadows = quality; }
ShadowResolution GraphicsSettings::GetShadowResolution() { return RenderState::Get().shadowResolution; }
void GraphicsSettings::SetShadowResolution(ShadowResolution r) { RenderState::Get().shadowResolution = r; }
int GraphicsSettings::ShadowMapSize() {
    int size = 1024;
    switch (RenderState::Get().shadowResolution) {
        case ShadowResolution::Low: size = 512; break;
        case ShadowResolution::Medium: size = 1024; break;
        case ShadowResolution::High: size = 2048; break;
    }
    // Each tier below the top halves the side: a quarter of the fill per step down.
    const int stepsDown = static_cast<int>(GraphicsTier::Tier3) - static_cast<int>(RenderState::Get().tier);
    // High on Tier1 is two steps down: 2048 >> 2 = 512. Low on Tier1 gives 512 >> 2 = 128, just at
    // the floor.
    return std::max(128, size >> std::clamp(stepsDown, 0, 2));
}

GraphicsTier GraphicsSettings::TierForDevice(const std::string& deviceName) {
    // Software rasterisers pay for every pixel on the CPU.
    static const char* const kSoftware[] = {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software"};
    for (const char* name : kSoftware) {
        // A case-sensitive match anywhere in the name, so extra text around the rasteriser's name
        // does no harm.
        if (deviceName.find(name) != std::string::npos) return GraphicsTier::Tier2;
    }
    return GraphicsTier::Tier3;
}
float GraphicsSettings::ShadowDistance() { return RenderState::Get().shadowDistance; }
void GraphicsSettings::SetShadowDistance(float d) {
    // NaN, infinity, zero and negative distances are ignored and the previous value stays.
    if (std::isfinite(d) && d > 0.0f) RenderState::Get().shadowDistance = d;
}
Color GraphicsSettings::AmbientLight() { return RenderState::Get().ambient; }
void GraphicsSettings::SetAmbientLight(Color ambient) { RenderState::Get().ambient = ambient; }

void GraphicsSettings::Reset() {
    RenderState::Get() = RenderState{};
    RenderScene::Reset();
}

}  // namespace Engine
