#pragma once
// TemplateMeshes: the shared meshes and the one lit material that every template is built
// from, plus the helpers that put them together. Made once per install; templates and
// their copies keep the meshes alive through their renderers, so this object can go once
// the templates are built.
//
// The look is clean low-poly with flat colours: static props merge their boxes into one
// vertex-coloured mesh (one draw each); parts that move later (rotors, arms) are child
// objects of their own, coloured by their renderer's tint so they still batch.

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace Engine {
class Transform;
class MeshRenderer;
}  // namespace Engine

namespace Trevane::Content {

class TemplateMeshes {
public:
    TemplateMeshes();

    // Unit primitives, scaled per use.
    std::shared_ptr<Engine::Mesh> box;       // 1 x 1 x 1
    std::shared_ptr<Engine::Mesh> sphere;    // diameter 1
    std::shared_ptr<Engine::Mesh> cylinder;  // diameter 1, height 1, along +y
    std::shared_ptr<Engine::Mesh> cone;      // diameter 1, height 1, along +y
    // White, lit: the colour comes from vertex colours or the renderer's tint.
    std::shared_ptr<Engine::Material> lit;

    // A box of the given full size around center, for Combine.
    Engine::MeshPart Box(Engine::Vector3 center, Engine::Vector3 size, Engine::Color color,
                         Engine::Quaternion rotation = Engine::Quaternion::Identity()) const;
    Engine::MeshPart Cylinder(Engine::Vector3 center, float diameter, float height, Engine::Color color,
                              Engine::Quaternion rotation = Engine::Quaternion::Identity()) const;

    // The colour darkened (factor < 1) or lightened, alpha kept.
    static constexpr Engine::Color Shade(Engine::Color c, float factor) {
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    }

    static std::shared_ptr<Engine::Mesh> Combine(std::initializer_list<Engine::MeshPart> parts, const char* name);

    // Puts a renderer of mesh on obj.
    Engine::MeshRenderer* AddRenderer(Engine::GameObject& obj, std::shared_ptr<Engine::Mesh> mesh,
                                      Engine::Color tint = Engine::Color::White()) const;
    // A child of parent at a local position showing mesh with a tint.
    Engine::GameObject* AddPart(Engine::Transform& parent, std::string name, std::shared_ptr<Engine::Mesh> mesh,
                                Engine::Color tint, Engine::Vector3 localPosition,
                                Engine::Vector3 localScale = Engine::Vector3::One(),
                                Engine::Quaternion localRotation = Engine::Quaternion::Identity()) const;
};

}  // namespace Trevane::Content
