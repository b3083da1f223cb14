#pragma once
// Image: a rectangle filled with a colour, or with a sprite tinted by the colour.
//
// Filled images show only part of the rectangle, fillAmount (0..1) of it: horizontally or
// vertically from an edge (health bars), or radially around the centre like a clock hand.
// A sprite set without a texture (a picture that failed to load) draws nothing at all,
// rather than a white box; the loader has already logged the missing file.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image final : public ComponentT<Image, Graphic> {
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // clamped to 0..1 when drawn
    int fillOrigin = 0;       // one of the Origin* values of fillMethod
    bool fillClockwise = true;
    bool preserveAspect = false;

    const Sprite& GetSprite() const { return sprite_; }
    bool HasSprite() const { return hasSprite_; }
    // A sprite whose texture is null marks the picture as missing: nothing is drawn.
    void SetSprite(const Sprite& sprite);
    void SetSprite(std::shared_ptr<Texture2D> texture) { SetSprite(Sprite::Create(std::move(texture))); }
    // Back to a plain coloured rectangle.
    void ClearSprite();
    bool PictureMissing() const { return hasSprite_ && !sprite_.texture; }

    void Populate(UIPainter& painter, float groupAlpha) override;

private:
    void PopulateRadial(UIPainter& painter, const Rect& rect, const Rect& uv, const Color& color, float fill);

    Sprite sprite_;
    bool hasSprite_ = false;
};

}  // namespace Engine
