#pragma once
// Material: how a mesh's surface looks. Flat colour, optionally a texture, either unlit or
// lightly shaded by the directional light and ambient; transparent materials blend and are
// drawn back to front after every opaque object.
// Shared between renderers by std::shared_ptr (editing one changes all its users); a
// per-object colour goes in MeshRenderer::tint instead, which keeps objects batchable.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace Engine {

enum class ShadingMode : uint8_t { Unlit, Lit };

class Material {
public:
    Material() = default;
    Material(Color c, ShadingMode mode = ShadingMode::Lit, bool isTransparent = false)
        : color(c), shading(mode), transparent(isTransparent) {}

    static std::shared_ptr<Material> Create(Color c, ShadingMode mode = ShadingMode::Lit, bool isTransparent = false) {
        return std::make_shared<Material>(c, mode, isTransparent);
    }

    std::string name;
    Color color = Color::White();
    ShadingMode shading = ShadingMode::Lit;
    bool transparent = false;
    std::shared_ptr<Texture2D> mainTexture;  // null: plain colour
};

}  // namespace Engine
