#pragma once
// CanvasScaler: how big one UI unit is on the screen, for the canvas on the same object.
//
// ConstantPixelSize: one unit = scaleFactor pixels. ScaleWithScreenSize: a layout made for
// referenceResolution is scaled to the screen, matching its width (matchWidthOrHeight 0),
// its height (1) or a blend between them (taken in log space, so doubling one side and
// halving the other cancel out at 0.5). With matchByAspect the match follows the screen:
// a screen narrower than the reference (portrait, 4:3) matches its width, a wider one its
// height, so the whole reference layout always fits and nothing leaves the screen.
#include "engine/core/ComponentT.h"
#include "engine/math/Vector2.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public ComponentT<CanvasScaler> {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
    bool matchByAspect = false;  // overrides matchWidthOrHeight, see above

    // Pixels per UI unit on a screen of the given size (always positive).
    float ScaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace Engine
