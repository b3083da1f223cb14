#pragma once
// ScalableBufferManager: dynamic resolution. The 3D scene renders into an off-screen target
// of (screen size x scale), stretched to the window; UI stays at full resolution.
// Scales are clamped to kMinScale..1; a NaN or non-positive request keeps the full size.
// The new size takes effect on the next frame the renderer draws.
namespace Engine {

class ScalableBufferManager {
public:
    static constexpr float kMinScale = 0.1f;

    static void ResizeBuffers(float widthScale, float heightScale);
    static float WidthScaleFactor();
    static float HeightScaleFactor();
    // Target size for a screen of (width, height): each side at least 1 pixel.
    static void ScaledSize(int width, int height, int& outWidth, int& outHeight);
};

}  // namespace Engine
