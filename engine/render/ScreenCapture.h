#pragma once
// ScreenCapture: the picture of the current frame at superSize x the screen size, as the
// screenshot tool asks for it. Renders the frame again off-screen (scene, UI, GUI), so it
// works from an end-of-frame routine whatever the window shows. Headless: a black, opaque
// image of the right size. superSize below 1 counts as 1; one that would make a side larger
// than MaxSide pixels is lowered to fit, with one error line.
#include <memory>

#include "engine/render/Texture2D.h"

namespace Engine {

class ScreenCapture {
public:
    static constexpr int MaxSide = 16384;  // the largest texture side

    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture(int superSize = 1);
    // The factor actually used for a screen of this size.
    static int FitSuperSize(int superSize, int screenWidth, int screenHeight);
};

}  // namespace Engine
