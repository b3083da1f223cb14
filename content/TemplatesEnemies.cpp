#include "content/TemplatesEnemies.h"

#include <memory>
#include <string>

#include "content/TemplatePaths.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "level/Enemy.h"

namespace Trevane::Content {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

struct EnemyKind {
    Color body;
    Color skin;
    Color accent;  // visor and boots
    float scale;
    float maxHP;
    bool horns;
};

// Proportions of a kind at scale 1: about 1.95 tall, feet at the pivot.
constexpr float kBodyRadius = 0.36f;
constexpr float kBodyHeight = 1.3f;
constexpr float kBodyY = 0.8f;
constexpr float kHeadY = 1.7f;
constexpr float kHeadSize = 0.52f;
constexpr float kShoulderY = 1.32f;
constexpr float kShoulderX = 0.47f;

struct EnemyMeshes {
    std::shared_ptr<Engine::Mesh> body;
    std::shared_ptr<Engine::Mesh> arm;  // hangs from its pivot
};

Engine::GameObject* MakeEnemy(const TemplateMeshes& m, const EnemyMeshes& em, std::string_view path,
                              const EnemyKind& k) {
    const std::string name(path.substr(path.rfind('/') + 1));
    Engine::GameObject* root = Engine::Templates::Create(name);
    root->SetLayer(Engine::LayerMask::kEntity);
    Trevane::Enemy* enemy = root->AddComponent<Trevane::Enemy>();
    enemy->maxHP = k.maxHP;
    auto* capsule = root->AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius((kBodyRadius + 0.06f) * k.scale);
    capsule->SetHeight((kHeadY + kHeadSize * 0.5f) * k.scale);
    capsule->SetCenter({0.0f, (kHeadY + kHeadSize * 0.5f) * 0.5f * k.scale, 0.0f});
    // Enemies walk by explicit moves; nothing pushes them around or makes them fall.
    auto* body = root->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    enemy->rigid = body;
    enemy->coll = capsule;

    Engine::GameObject* model = Engine::GameObject::Create("Model", &root->GetTransform());
    model->GetTransform().SetLocalScale(Vector3::One() * k.scale);
    Engine::Transform& t = model->GetTransform();
    m.AddPart(t, "Body", em.body, k.body, {0.0f, kBodyY, 0.0f});
    Engine::GameObject* head = m.AddPart(t, "Head", m.sphere, k.skin, {0.0f, kHeadY, 0.0f}, Vector3::One() * kHeadSize);
    // Children of the head live in its unit-sphere space.
    m.AddPart(head->GetTransform(), "Visor", m.box, k.accent, {0.0f, 0.08f, 0.42f}, {0.7f, 0.2f, 0.25f});
    if (k.horns)
        for (float side : {-1.0f, 1.0f})
            m.AddPart(head->GetTransform(), "Horn", m.cone, Color{0.95f, 0.9f, 0.8f}, {side * 0.3f, 0.5f, 0.0f},
                      {0.22f, 0.5f, 0.22f}, Quaternion::Euler(0.0f, 0.0f, -side * 25.0f));
    m.AddPart(t, "ArmL", em.arm, k.body, {-kShoulderX, kShoulderY, 0.0f});
    m.AddPart(t, "ArmR", em.arm, k.body, {kShoulderX, kShoulderY, 0.0f});
    for (float side : {-1.0f, 1.0f})
        m.AddPart(t, side < 0.0f ? "BootL" : "BootR", m.box, k.accent, {side * 0.16f, 0.08f, 0.04f},
                  {0.22f, 0.16f, 0.34f});
    return root;
}

}  // namespace

void TemplatesEnemies::Register(const TemplateMeshes& meshes) {
    EnemyMeshes em;
    em.body = Engine::MeshBuilder::Capsule(kBodyRadius, kBodyHeight, 12, 3);
    em.arm = TemplateMeshes::Combine(
        {meshes.Box({0.0f, -0.33f, 0.0f}, {0.17f, 0.66f, 0.17f}, Color::White()),
         meshes.Box({0.0f, -0.7f, 0.02f}, {0.2f, 0.14f, 0.22f}, Color{0.85f, 0.85f, 0.85f})},
        "EnemyArm");
    const EnemyKind kinds[] = {
        {{0.45f, 0.62f, 0.38f}, {0.93f, 0.78f, 0.64f}, {0.15f, 0.16f, 0.18f}, 0.9f, 60.0f, false},    // Grunt
        {{0.30f, 0.46f, 0.78f}, {0.93f, 0.78f, 0.64f}, {0.12f, 0.13f, 0.16f}, 1.0f, 100.0f, false},   // Brawler
        {{0.55f, 0.36f, 0.70f}, {0.80f, 0.64f, 0.52f}, {0.95f, 0.80f, 0.20f}, 1.0f, 140.0f, false},   // Gunner
        {{0.86f, 0.52f, 0.20f}, {0.70f, 0.55f, 0.44f}, {0.18f, 0.18f, 0.20f}, 1.15f, 200.0f, false},  // Heavy
        {{0.80f, 0.14f, 0.12f}, {0.55f, 0.12f, 0.10f}, {1.00f, 0.85f, 0.25f}, 1.6f, 800.0f, true},    // Boss
    };
    for (std::size_t i = 0; i < TemplatePaths::kEnemies.size(); ++i) {
        const std::string_view path = TemplatePaths::kEnemies[i];
        Engine::Resources::RegisterObject(std::string(path), MakeEnemy(meshes, em, path, kinds[i]));
    }
}

}  // namespace Trevane::Content
