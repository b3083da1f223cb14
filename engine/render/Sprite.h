#pragma once
// Sprite: a region of a texture, shared by retained-UI images and the immediate GUI.
// The texture is shared; uv is normalised (0..1, origin bottom left).
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace Engine {

struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};

    // A sprite covering the whole texture.
    static Sprite Create(std::shared_ptr<Texture2D> tex) {
        return Sprite{std::move(tex), Rect{0.0f, 0.0f, 1.0f, 1.0f}};
    }
    // Pixel size of the region (0 without a texture).
    float PixelWidth() const { return texture ? uv.width * static_cast<float>(texture->Width()) : 0.0f; }
    float PixelHeight() const { return texture ? uv.height * static_cast<float>(texture->Height()) : 0.0f; }
};

}  // namespace Engine
