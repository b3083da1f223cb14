#pragma once
// RenderTarget: an off-screen framebuffer. Colour targets carry an RGBA8 texture plus a depth
// buffer (the scalable scene target, captures); depth targets carry only a depth texture set
// up for shadow comparisons. Owns its GL objects; needs the context current.
namespace Engine {

class RenderTarget {
public:
    enum class Kind { Color, ShadowDepth };

    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the target when the size or kind differs; false when the driver refuses.
    bool Ensure(int width, int height, Kind kind);
    void Bind() const;  // binds for drawing and sets the viewport
    void Release();

    int Width() const { return width_; }
    int Height() const { return height_; }
    unsigned Framebuffer() const { return fbo_; }
    unsigned Texture() const { return texture_; }

private:
    unsigned fbo_ = 0;
    unsigned texture_ = 0;
    unsigned depth_ = 0;
    int width_ = 0, height_ = 0;
    Kind kind_ = Kind::Color;
};

}  // namespace Engine
