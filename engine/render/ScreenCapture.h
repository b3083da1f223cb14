#pragma once
// ScreenCapture: the picture of the current frame at superSize x the screen size, as the
// screenshot tool asks for it. Renders the frame again off-screen (scene, UI, GUI), so it
// works from an end-of-frame routine whatever the window shows. Headless: a black, opaque
// image of the right size. superSize below 1 counts as 1.
#include <memory>

#include "engine/render/Texture2D.h"

namespace Engine {

class ScreenCapture {
 public:
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture(int superSize = 1);
};

}  // namespace Engine
