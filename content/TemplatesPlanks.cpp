/*
 * Builds the two bridge templates, wood and steel, and registers each under its own plank path.
 * Both take position and size from one set of constants, worked out along local z from the roof
 * geometry and the layout's plank offset, so a change to the roof width or the gap moves mesh and
 * collider together. Each maker merges its boxes into one mesh, creates the template object, then
 * adds a renderer and the shared collider.
 */
#include "content/TemplatesPlanks.h"

#include <string>

#include "content/RoofGeometry.h"
#include "content/TemplatePaths.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "level/LevelLayout.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::Vector3;
using G = RoofGeometry;

namespace {

// The plank's pivot sits PlankOffset from the previous centre, just past that roof's edge;
// it overlaps each roof by kRest.
constexpr float kRest = 0.3f;
// Local z of the near end. kHalfWidth minus PlankOffset is the previous roof's edge seen from the
// pivot, and kRest goes that much further back onto the roof.
constexpr float kStart = G::kHalfWidth - LevelLayout::PlankOffset - kRest;
// The gap plus a rest at both ends, so the far end lies 0.3 past the next roof's edge.
constexpr float kLength = G::kGap + 2.0f * kRest;
constexpr float kMid = kStart + kLength * 0.5f;
constexpr float kWidth = 1.6f;
constexpr float kThickness = 0.14f;
// Half a thickness above the roof, so the underside lies exactly at roof level and the deck's top
// is 0.14 higher.
constexpr float kCentreY = G::kRoofY + kThickness * 0.5f;

// Covers the deck alone: battens, hand rail and the slots between boards have no effect on
// collision.
void AddCollider(Engine::GameObject& obj) {
    auto* c = obj.AddComponent<Engine::BoxCollider>();
    c->SetCenter({0.0f, kCentreY, kMid});
    c->SetSize({kWidth, kThickness, kLength});
}

Engine::GameObject* MakeWood(const TemplateMeshes& m) {
    const Color light{0.72f, 0.52f, 0.32f};
    const Color dark{0.55f, 0.37f, 0.22f};
    // Three boards and two 0.05 slots fill the width: (1.6 - 0.1) / 3 = 0.5. The middle board is
    // 0.2 shorter and its centre moves back by 0.1, which keeps its near end level with the
    // others.
    const float board = (kWidth - 0.1f) / 3.0f;
    auto mesh = TemplateMeshes::Combine(
        {m.Box({-board - 0.05f, kCentreY, kMid}, {board, kThickness, kLength}, light),
         m.Box({0.0f, kCentreY, kMid - 0.1f}, {board, kThickness, kLength - 0.2f}, TemplateMeshes::Shade(light, 0.9f)),
         m.Box({board + 0.05f, kCentreY, kMid}, {board, kThickness, kLength}, light),
         // battens across the boards, on top so they read from above
         m.Box({0.0f, kCentreY + kThickness * 0.5f + 0.02f, kStart + 1.0f}, {kWidth + 0.1f, 0.04f, 0.3f}, dark),
         m.Box({0.0f, kCentreY + kThickness * 0.5f + 0.02f, kMid}, {kWidth + 0.1f, 0.04f, 0.3f}, dark),
         m.Box({0.0f, kCentreY + kThickness * 0.5f + 0.02f, kStart + kLength - 1.0f}, {kWidth + 0.1f, 0.04f, 0.3f},
               dark)},
        "PlankWood");
    Engine::GameObject* obj = Engine::Templates::Create("PlankWood");
    m.AddRenderer(*obj, mesh);
    AddCollider(*obj);
    return obj;
}

Engine::GameObject* MakeSteel(const TemplateMeshes& m) {
    const Color steel{0.50f, 0.54f, 0.58f};
    const Color hazard{0.95f, 0.76f, 0.12f};
    const float railY = G::kRoofY + kThickness + 0.45f;
    // The girder under the deck starts 0.4 in from each end, 0.1 clear of the 0.3 resting on a
    // roof, so it hangs in the gap without cutting into a building.
    auto mesh = TemplateMeshes::Combine(
        {m.Box({0.0f, kCentreY, kMid}, {kWidth, kThickness, kLength}, steel),
         m.Box({0.0f, kCentreY - 0.25f, kMid}, {0.2f, 0.4f, kLength - 0.8f}, TemplateMeshes::Shade(steel, 0.8f)),
         // yellow ends show where the beam rests
         m.Box({0.0f, kCentreY + 0.005f, kStart + 0.25f}, {kWidth + 0.02f, kThickness, 0.5f}, hazard),
         m.Box({0.0f, kCentreY + 0.005f, kStart + kLength - 0.25f}, {kWidth + 0.02f, kThickness, 0.5f}, hazard),
         // one hand rail on the left
         m.Box({-kWidth * 0.5f + 0.05f, railY, kMid}, {0.06f, 0.06f, kLength - 1.0f}, steel),
         m.Box({-kWidth * 0.5f + 0.05f, (railY + kCentreY) * 0.5f, kStart + 1.0f}, {0.06f, 0.45f, 0.06f}, steel),
         m.Box({-kWidth * 0.5f + 0.05f, (railY + kCentreY) * 0.5f, kMid}, {0.06f, 0.45f, 0.06f}, steel),
         m.Box({-kWidth * 0.5f + 0.05f, (railY + kCentreY) * 0.5f, kStart + kLength - 1.0f}, {0.06f, 0.45f, 0.06f},
               steel)},
        "PlankSteel");
    Engine::GameObject* obj = Engine::Templates::Create("PlankSteel");
    m.AddRenderer(*obj, mesh);
    AddCollider(*obj);
    return obj;
}

}  // namespace

void TemplatesPlanks::Register(const TemplateMeshes& meshes) {
    Engine::Resources::RegisterObject(std::string(TemplatePaths::kPlanks[0]), MakeWood(meshes));
    Engine::Resources::RegisterObject(std::string(TemplatePaths::kPlanks[1]), MakeSteel(meshes));
}

}  // namespace Trevane::Content
