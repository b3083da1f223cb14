/*
 * Reads and writes the quality settings held in the shared RenderState, so a change shows at the
 * next read. Only the tier and the shadow distance are checked on the way in; the other setters
 * store what they get.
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
  // Out-of-range casts land on the nearest tier: 0 becomes Tier1, 7 becomes Tier3.
  const int t = std::clamp(static_cast<int>(tier), 1, 3);
  RenderState::Get().tier = static_cast<GraphicsTier>(t);
}
ShadowQuality GraphicsSettings::Shadows() { return RenderState::Get().shadows; }
void GraphicsSettings::SetShadows(ShadowQuality quality) { RenderState::Get().shadows = quality; }
ShadowResolution GraphicsSettings::GetShadowResolution() { return RenderState::Get().shadowResolution; }
void GraphicsSettings::SetShadowResolution(ShadowResolution r) { RenderState::Get().shadowResolution = r; }
int GraphicsSettings::ShadowMapSize() {
  switch (RenderState::Get().shadowResolution) {
    case ShadowResolution::Low: return 512;
    case ShadowResolution::Medium: return 1024;
    case ShadowResolution::High: return 2048;
  }
  // Reached only by a value outside the enum; it gets the Medium size.
  return 1024;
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
