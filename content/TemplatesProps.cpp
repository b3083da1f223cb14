#include "content/TemplatesProps.h"

#include <string>

#include "content/RoofGeometry.h"
#include "content/TemplatePaths.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "level/Helicopter.h"
#include "level/LevelLayout.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// The entrance is placed at EntranceHeight, which is roof level: its floor is its pivot.
static_assert(LevelLayout::EntranceHeight == RoofGeometry::kRoofY);

Engine::GameObject* MakeEntrance(const TemplateMeshes& m) {
    // The hut stands behind its pivot (-z), so the door opens onto the entry point and the
    // hut stays on the roof: the entry point is 1 unit inside the roof edge.
    const Color wall{0.78f, 0.76f, 0.70f};
    const Color roof{0.36f, 0.38f, 0.42f};
    const Color door{0.40f, 0.27f, 0.18f};
    // The door stands a little behind the entry point, so the camera starting there keeps its
    // near plane clear of it.
    const float gap = 0.3f;
    const float depth = 0.6f;
    const float height = 2.5f;
    auto mesh = TemplateMeshes::Combine(
        {m.Box({0.0f, height * 0.5f, -gap - depth * 0.5f}, {2.4f, height, depth}, wall),
         m.Box({0.0f, height + 0.08f, -gap - depth * 0.5f + 0.1f}, {2.7f, 0.16f, depth + 0.4f}, roof),
         m.Box({0.0f, 1.0f, -gap + 0.01f}, {1.0f, 2.0f, 0.04f}, door),
         m.Box({0.35f, 1.0f, -gap + 0.05f}, {0.08f, 0.08f, 0.06f}, Color{0.9f, 0.8f, 0.3f}),
         // lamp above the door
         m.Box({0.0f, 2.25f, -gap + 0.08f}, {0.3f, 0.14f, 0.16f}, Color{1.0f, 0.95f, 0.7f})},
        "Entrance");
    Engine::GameObject* obj = Engine::Templates::Create("Entrance");
    m.AddRenderer(*obj, mesh);
    auto* c = obj->AddComponent<Engine::BoxCollider>();
    c->SetCenter({0.0f, height * 0.5f, -gap - depth * 0.5f});
    c->SetSize({2.4f, height, depth});
    return obj;
}

Engine::GameObject* MakeHelicopter(const TemplateMeshes& m) {
    // Skids on the roof: the pivot is the building centre, half a unit above the roof.
    const float floor = RoofGeometry::kRoofY;
    const Color paint{0.20f, 0.36f, 0.30f};
    const Color stripe{0.92f, 0.90f, 0.84f};
    const Color glass{0.35f, 0.55f, 0.70f};
    const Color metal{0.25f, 0.26f, 0.28f};
    auto body = TemplateMeshes::Combine(
        {// skids and struts
         m.Box({-0.85f, floor + 0.05f, 0.1f}, {0.1f, 0.1f, 3.2f}, metal),
         m.Box({0.85f, floor + 0.05f, 0.1f}, {0.1f, 0.1f, 3.2f}, metal),
         m.Box({-0.75f, floor + 0.35f, 0.9f}, {0.08f, 0.6f, 0.08f}, metal),
         m.Box({0.75f, floor + 0.35f, 0.9f}, {0.08f, 0.6f, 0.08f}, metal),
         m.Box({-0.75f, floor + 0.35f, -0.7f}, {0.08f, 0.6f, 0.08f}, metal),
         m.Box({0.75f, floor + 0.35f, -0.7f}, {0.08f, 0.6f, 0.08f}, metal),
         // cabin, windshield, stripe
         m.Box({0.0f, floor + 1.4f, 0.2f}, {1.8f, 1.5f, 2.8f}, paint),
         m.Box({0.0f, floor + 1.65f, 1.62f}, {1.6f, 0.8f, 0.1f}, glass),
         m.Box({-0.91f, floor + 1.6f, 0.6f}, {0.04f, 0.6f, 1.2f}, glass),
         m.Box({0.91f, floor + 1.6f, 0.6f}, {0.04f, 0.6f, 1.2f}, glass),
         m.Box({0.0f, floor + 1.0f, 0.2f}, {1.84f, 0.2f, 2.84f}, stripe),
         // tail boom and fins
         m.Box({0.0f, floor + 1.65f, -2.6f}, {0.35f, 0.35f, 3.2f}, paint),
         m.Box({0.0f, floor + 2.05f, -4.05f}, {0.1f, 0.9f, 0.6f}, stripe),
         m.Box({0.0f, floor + 1.65f, -3.9f}, {1.0f, 0.06f, 0.4f}, paint),
         // rotor mast
         m.Cylinder({0.0f, floor + 2.35f, 0.2f}, 0.24f, 0.4f, metal)},
        "HelicopterBody");
    auto mainBlades = TemplateMeshes::Combine(
        {m.Box({0.0f, 0.0f, 0.0f}, {7.0f, 0.05f, 0.32f}, metal), m.Box({0.0f, 0.0f, 0.0f}, {0.32f, 0.05f, 7.0f}, metal),
         m.Cylinder({0.0f, 0.05f, 0.0f}, 0.4f, 0.16f, stripe)},
        "HelicopterMainRotor");
    auto tailBlades = TemplateMeshes::Combine(
        {m.Box({0.0f, 0.0f, 0.0f}, {0.04f, 1.4f, 0.14f}, metal), m.Box({0.0f, 0.0f, 0.0f}, {0.04f, 0.14f, 1.4f}, metal),
         m.Cylinder({0.0f, 0.0f, 0.0f}, 0.16f, 0.1f, stripe, Quaternion::Euler(0.0f, 0.0f, 90.0f))},
        "HelicopterTailRotor");

    // The pivot stays on the building centre, where the generator puts it; the craft stands in
    // the roof's corner along the pivot's forward axis (the generator turns that axis into a
    // corner clear of the path), nose outward, so the walking path, the standing spot and the
    // camera stay clear of it.
    Engine::GameObject* root = Engine::Templates::Create("Helicopter");
    Engine::GameObject* craft = Engine::GameObject::Create("Craft", &root->GetTransform());
    craft->GetTransform().SetLocalPosition({0.0f, 0.0f, TemplatesProps::kCraftOffset});
    Engine::Transform& ct = craft->GetTransform();
    m.AddPart(ct, "Body", body, Color::White(), Vector3::Zero());
    Engine::GameObject* main = m.AddPart(ct, "MainRotor", mainBlades, Color::White(), {0.0f, floor + 2.6f, 0.2f});
    Engine::GameObject* tail = m.AddPart(ct, "TailRotor", tailBlades, Color::White(), {0.12f, floor + 2.05f, -4.05f});
    auto* heli = root->AddComponent<Trevane::Helicopter>();
    heli->bladesMain = &main->GetTransform();
    heli->bladesSecondary = &tail->GetTransform();
    heli->bladesSpeed = TemplatesProps::kBladesSpeed;
    auto* c = root->AddComponent<Engine::BoxCollider>();
    c->SetCenter({0.0f, floor + 1.3f, TemplatesProps::kCraftOffset + 0.2f});
    c->SetSize({1.9f, 1.8f, 3.2f});
    return root;
}

}  // namespace

void TemplatesProps::Register(const TemplateMeshes& meshes) {
    Engine::Resources::RegisterObject(std::string(TemplatePaths::kEntrance), MakeEntrance(meshes));
    Engine::Resources::RegisterObject(std::string(TemplatePaths::kHelicopter), MakeHelicopter(meshes));
}

}  // namespace Trevane::Content
