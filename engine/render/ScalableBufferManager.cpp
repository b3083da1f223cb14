/*
 * Stores the dynamic-resolution scales in the shared RenderState and turns a screen size into the
 * scaled target size, cleaning each requested scale on the way in.
 */
#include "engine/render/ScalableBufferManager.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderState.h"

namespace Engine {

namespace {
float CleanScale(float s) {
    // The negated test is what catches NaN: every comparison with NaN is false, so a plain s <= 0
    // would let it through.
    if (!(s > 0.0f)) return 1.0f;  // NaN, zero and negatives
    return std::clamp(s, ScalableBufferManager::kMinScale, 1.0f);
}
}  // namespace

void ScalableBufferManager::ResizeBuffers(float widthScale, float heightScale) {
    RenderState& s = RenderState::Get();
    s.widthScale = CleanScale(widthScale);
    s.heightScale = CleanScale(heightScale);
}
float ScalableBufferManager::WidthScaleFactor() { return RenderState::Get().widthScale; }
float ScalableBufferManager::HeightScaleFactor() { return RenderState::Get().heightScale; }
void ScalableBufferManager::ScaledSize(int width, int height, int& outWidth, int& outHeight) {
    const RenderState& s = RenderState::Get();
    // Tiny screens can round to nothing: width 4 at scale 0.1 gives 0.4, rounds to 0 and is raised
    // to 1.
    outWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * s.widthScale)));
    outHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * s.heightScale)));
}

}  // namespace Engine
