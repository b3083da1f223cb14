/*
 * Supplies the building blocks for low-poly models. For merged shapes, Box and Cylinder describe
 * placed, coloured parts that Combine bakes into a single mesh; for pieces that need their own
 * transform, AddPart makes a child object and calls AddRenderer on it. AddRenderer gives each
 * renderer the same material, so colour differences have to come from the vertices or the tint.
 */
#include "content/TemplateMeshes.h"

#include <span>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::MeshBuilder;
using Engine::MeshPart;
using Engine::Quaternion;
using Engine::Vector3;

// Radius 0.5 makes the round primitives one unit wide, so a part's scale reads directly as its
// full size.
TemplateMeshes::TemplateMeshes()
    : box(MeshBuilder::Box()),
      sphere(MeshBuilder::Sphere(0.5f, 12, 8)),
      cylinder(MeshBuilder::Cylinder(0.5f, 1.0f, 12)),
      cone(MeshBuilder::Cone(0.5f, 1.0f, 8)),
      lit(Engine::Material::Create(Color::White())) {
    lit->name = "Flat";
}

MeshPart TemplateMeshes::Box(Vector3 center, Vector3 size, Color color, Quaternion rotation) const {
    MeshPart part;
    // The part holds a plain pointer, so it must be combined while box still keeps the mesh alive.
    part.mesh = box.get();
    part.position = center;
    part.rotation = rotation;
    part.scale = size;
    part.color = color;
    return part;
}

MeshPart TemplateMeshes::Cylinder(Vector3 center, float diameter, float height, Color color,
                                  Quaternion rotation) const {
    // Swapping the mesh afterwards works because both shapes fill the same unit cube: a scale of
    // 1.6, 1.4, 1.6 gives a tank 1.6 wide and 1.4 high.
    MeshPart part = Box(center, {diameter, height, diameter}, color, rotation);
    part.mesh = cylinder.get();
    return part;
}

std::shared_ptr<Engine::Mesh> TemplateMeshes::Combine(std::initializer_list<MeshPart> parts, const char* name) {
    return MeshBuilder::Combine(std::span<const MeshPart>(parts.begin(), parts.size()), name);
}

Engine::MeshRenderer* TemplateMeshes::AddRenderer(Engine::GameObject& obj, std::shared_ptr<Engine::Mesh> mesh,
                                                  Color tint) const {
    auto* renderer = obj.AddComponent<Engine::MeshRenderer>(std::move(mesh), lit);
    renderer->tint = tint;
    return renderer;
}

Engine::GameObject* TemplateMeshes::AddPart(Engine::Transform& parent, std::string name,
                                            std::shared_ptr<Engine::Mesh> mesh, Color tint, Vector3 localPosition,
                                            Vector3 localScale, Quaternion localRotation) const {
    Engine::GameObject* part = Engine::GameObject::Create(std::move(name), &parent);
    Engine::Transform& t = part->GetTransform();
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(localRotation);
    t.SetLocalScale(localScale);
    AddRenderer(*part, std::move(mesh), tint);
    return part;
}

}  // namespace Trevane::Content
