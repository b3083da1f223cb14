#include "content/SceneLevel.h"

#include <cstdint>
#include <vector>

#include "content/LevelTemplates.h"
#include "content/PlayerRig.h"
#include "content/RoofGeometry.h"
#include "content/SceneLevelUi.h"
#include "content/ScenesBuildList.h"
#include "content/TemplateMeshes.h"
#include "content/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "level/Generator.h"
#include "level/LevelController.h"
#include "level/LevelLayout.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::GameObject;
using Engine::MeshPart;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Serves both as the tint the far towers fade towards and as the sky colour given to the player
// rig, so the two stay matched.
const Color kSky{0.58f, 0.76f, 0.92f, 1.0f};

void AddLight() {
    GameObject* obj = GameObject::Create("Directional Light");
    obj->GetTransform().SetRotation(Quaternion::Euler(52.0f, -35.0f, 0.0f));
    auto* light = obj->AddComponent<Engine::Light>();
    light->color = {1.0f, 0.96f, 0.88f, 1.0f};
    light->intensity = 1.05f;
    Engine::GraphicsSettings::SetAmbientLight({0.46f, 0.52f, 0.62f, 1.0f});
}

// Small integer hash, so the skyline looks the same on every load without touching the
// game's random generator (whose draws make the level layout).
std::uint32_t Hash(std::uint32_t x) {
    // Shifts and multiplications by odd numbers can each be undone modulo 2^32, so different
    // inputs never collide; unsigned overflow just wraps. Zero stays zero.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Maps a seed to 0 to 1 with both ends included: the remainder runs from 0 to 999 and is divided
// by 999.
float Unit(std::uint32_t seed) { return static_cast<float>(Hash(seed) % 1000U) / 999.0f; }

// The streets under the rooftops and a ring of hazy towers far beyond any generated level.
void AddCity(const TemplateMeshes& m) {
    const float ground = RoofGeometry::kGroundY;
    std::vector<MeshPart> parts;
    parts.push_back(m.Box({0.0f, ground - 0.5f, 0.0f}, {1400.0f, 1.0f, 1400.0f}, Color{0.34f, 0.36f, 0.38f}));
    // Pavement blocks on the generator's grid, so every tower stands on one, streets between.
    constexpr int kBlocks = 10;  // each way from the origin: past the farthest level
    const float pitch = LevelLayout::BuildingDistance;
    for (int i = -kBlocks; i <= kBlocks; ++i)
        for (int j = -kBlocks; j <= kBlocks; ++j) {
            const float tone = 0.52f + Unit(static_cast<std::uint32_t>((i + 64) * 131 + (j + 64))) * 0.06f;
            parts.push_back(m.Box({static_cast<float>(i) * pitch, ground + 0.05f, static_cast<float>(j) * pitch},
                                  {pitch - 4.0f, 0.1f, pitch - 4.0f}, Color{tone, tone, tone * 0.97f}));
        }
    GameObject* city = GameObject::Create("City");
    m.AddRenderer(*city, Engine::MeshBuilder::Combine(parts, "City"))->castShadows = false;
    auto* street = city->AddComponent<Engine::BoxCollider>();
    street->SetCenter({0.0f, ground - 0.5f, 0.0f});
    street->SetSize({1400.0f, 1.0f, 1400.0f});

    // The far towers are unlit and tinted toward the sky: haze, not detail.
    parts.clear();
    constexpr int kTowers = 56;
    for (int i = 0; i < kTowers; ++i) {
        const auto s = static_cast<std::uint32_t>(i) * 4U;
        const float angle = (static_cast<float>(i) + Unit(s) * 0.6f) * (360.0f / kTowers) * Engine::Mathf::Deg2Rad;
        const float radius = 230.0f + Unit(s + 1) * 90.0f;
        const float width = 18.0f + Unit(s + 2) * 22.0f;
        const float height = 25.0f + Unit(s + 3) * 70.0f;
        const Color haze = Color::Lerp(Color{0.50f, 0.56f, 0.64f}, kSky, 0.25f + Unit(s + 1) * 0.3f);
        parts.push_back(
            m.Box({radius * Engine::Mathf::Sin(angle), ground + height * 0.5f, radius * Engine::Mathf::Cos(angle)},
                  {width, height, width * 0.8f}, haze, Quaternion::Euler(0.0f, angle * Engine::Mathf::Rad2Deg, 0.0f)));
    }
    GameObject* skyline = GameObject::Create("Skyline");
    auto* far = skyline->AddComponent<Engine::MeshRenderer>(
        Engine::MeshBuilder::Combine(parts, "Skyline"),
        Engine::Material::Create(Color::White(), Engine::ShadingMode::Unlit));
    far->castShadows = false;
    far->receiveShadows = false;
}

// Puts a live copy of a template in the scene. A missing template gives null, which AddGenerator
// stores as it is.
Engine::Transform* AddProp(const Engine::Ref<GameObject>& templ) {
    if (!templ) return nullptr;
    GameObject* copy = Engine::Instantiate(*templ.Get());
    return copy ? &copy->GetTransform() : nullptr;
}

Trevane::Generator* AddGenerator() {
    const LevelTemplates t = LevelTemplates::Load();
    GameObject* obj = GameObject::Create("Generator");
    auto* generator = obj->AddComponent<Trevane::Generator>();
    // These are handed over as templates, unlike the two props below, which are instantiated at
    // once.
    generator->buildings = t.buildings;
    generator->planks = t.planks;
    generator->enemies = t.enemies;
    generator->entrance = AddProp(t.entrance);
    generator->helicopter = AddProp(t.helicopter);
    return generator;
}

}  // namespace

void SceneLevel::Build(Engine::Scene& /*scene*/) {
    const TemplateMeshes meshes;
    AddLight();
    AddCity(meshes);
    Trevane::Generator* generator = AddGenerator();
    PlayerRig::Build(meshes, kSky);
    SceneLevelUi::Build();
    // Last: its first frame builds the level for the player that is already there.
    auto* controller = GameObject::Create("Level Controller")->AddComponent<Trevane::LevelController>();
    // Set after AddComponent, which is early enough because the controller builds the level on its
    // first frame.
    controller->generator = generator;
}

}  // namespace Trevane::Content
