/*
 * Hands the capture to the current renderer, or builds the image itself when there is none.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"

namespace Engine {

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture(int superSize) {
  if (Renderer* r = Renderer::Current()) return r->CaptureScreenshotAsTexture(superSize);
  superSize = std::max(1, superSize);
  auto image = std::make_shared<Texture2D>(std::max(1, Screen::Width()) * superSize,
                                           std::max(1, Screen::Height()) * superSize, TextureFormat::RGBA8);
  auto px = image->Pixels();
  // Starts at byte 3 and steps by 4, so it touches just the alpha of each RGBA8 pixel.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  image->Apply();
  return image;
}

}  // namespace Engine
