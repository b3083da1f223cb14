#pragma once
// MeshRenderer: draws a shared Mesh with a shared Material at its object's transform.
// Objects sharing mesh and shading are drawn together in one instanced call, so give many
// objects the same Mesh (scaled by the transform) rather than one mesh each.
// Registered with the renderer while live (enabled and active).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentT.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshRenderer : public ComponentT<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
        : mesh(std::move(m)), material(std::move(mat)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // null: a plain white lit surface
    Color tint = Color::White();         // multiplies the material colour for this object only
    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh bounds moved into world space (an axis-aligned box around the rotated box).
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
