/*
 * Turns a screen size into pixels per unit, from either the fixed factor or a log-space blend of
 * the two side ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    float scale = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0)
            return 1.0f;
        // For 1600x600 against 800x600, logW is 1 and logH 0, so a match of 0.5 gives 2^0.5, about
        // 1.41.
        float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
        float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
        float match = matchWidthOrHeight;
        if (matchByAspect) match = logW <= logH ? 0.0f : 1.0f;
        scale = std::exp2(Mathf::Lerp(logW, logH, match));
    }
    return scale > 1e-4f ? scale : 1e-4f;
}

}  // namespace Engine
