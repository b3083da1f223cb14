/*
 * Limits the requested factor to what fits in a texture, then hands the capture to the current
 * renderer, or builds a black image itself when no renderer exists.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"

namespace Engine {

int ScreenCapture::FitSuperSize(int superSize, int screenWidth, int screenHeight) {
    superSize = std::max(1, superSize);
    // Wide math: a large factor times the screen size must not wrap around in int.
    const std::int64_t side = std::max<std::int64_t>({1, screenWidth, screenHeight});
    // Integer division rounds down: a longest side of 1920 gives 16384 / 1920 = 8, so a request
    // for 10 becomes 8. A screen side above MaxSide would give 0, hence the floor of 1.
    const std::int64_t fit = std::max<std::int64_t>(1, MaxSide / side);
    if (superSize <= fit) return superSize;
    Log::Error("Capture: factor " + std::to_string(superSize) + " would exceed " + std::to_string(MaxSide) +
               " pixels a side, using " + std::to_string(fit));
    return static_cast<int>(fit);
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture(int superSize) {
    const int sw = std::max(1, Screen::Width()), sh = std::max(1, Screen::Height());
    superSize = FitSuperSize(superSize, sw, sh);
    if (Renderer* r = Renderer::Current()) return r->CaptureScreenshotAsTexture(superSize);
    auto image = std::make_shared<Texture2D>(sw * superSize, sh * superSize, TextureFormat::RGBA8);
    auto px = image->Pixels();
    // A new texture is zero-filled, so only every fourth byte, the alpha, has to be set for opaque
    // black.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    image->Apply();
    return image;
}

}  // namespace Engine
