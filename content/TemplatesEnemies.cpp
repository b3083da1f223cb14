#include "content/TemplatesEnemies.h"

#include <memory>
#include <string>

#include "content/CharacterAnimations.h"
#include "content/TemplatePaths.h"
#include "content/UiTextures.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
    float damage;
    int coins;
    float speed;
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
// The boss stands this far from the player while it fights: with the player camera's field
// of view its whole body and health bar fit the screen.
constexpr float kBossReach = 5.2f;

struct EnemyMeshes {
    std::shared_ptr<Engine::Mesh> body;
    std::shared_ptr<Engine::Mesh> arm;  // hangs from its pivot
    std::shared_ptr<Engine::AnimatorController> controller;
    std::shared_ptr<Engine::Texture2D> marker;
    std::shared_ptr<Engine::Texture2D> bar;
};

// A world-space bar above the head: a dark frame and a red fill that empties to the left.
void AddHealthBar(Engine::GameObject& root, Trevane::Enemy& enemy, const EnemyMeshes& em, float height) {
    Engine::GameObject* holder = Engine::GameObject::Create("HealthBar", &root.GetTransform());
    holder->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    auto* canvas = holder->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::RenderMode::WorldSpace;
    Engine::RectTransform& rect = canvas->GetRectTransform();
    rect.sizeDelta = {0.9f, 0.12f};
    auto* frame = holder->AddComponent<Engine::Image>();
    frame->color = {0.08f, 0.08f, 0.1f, 0.85f};
    frame->raycastTarget = false;
    frame->SetSprite(em.bar);
    Engine::GameObject* fillObj = Engine::GameObject::Create("Fill", &holder->GetTransform());
    auto* fill = fillObj->AddComponent<Engine::Image>();
    Engine::RectTransform& fr = fill->GetRectTransform();
    fr.anchorMin = {0.0f, 0.0f};
    fr.anchorMax = {1.0f, 1.0f};
    // With the anchors stretched over the frame, the negative size insets the fill by 0.02 on each
    // side: 0.86 by 0.08 inside 0.9 by 0.12.
    fr.sizeDelta = {-0.04f, -0.04f};
    fill->color = {0.92f, 0.2f, 0.18f, 1.0f};
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    fill->raycastTarget = false;
    holder->SetActive(false);  // shown while the fight is on
    enemy.canvas = &holder->GetTransform();
    enemy.healthbar = fill;
}

Engine::GameObject* MakeEnemy(const TemplateMeshes& m, const EnemyMeshes& em, std::string_view path,
                              const EnemyKind& k) {
    const std::string name(path.substr(path.rfind('/') + 1));
    Engine::GameObject* root = Engine::Templates::Create(name);
    root->SetLayer(Engine::LayerMask::kEntity);
    Trevane::Enemy* enemy = root->AddComponent<Trevane::Enemy>();
    enemy->maxHP = k.maxHP;
    enemy->damage = k.damage;
    enemy->coins = k.coins;
    enemy->maxSpeed = k.speed;
    enemy->attackDist = 1.3f * k.scale;
    if (k.horns) {
        // The boss: its slam reaches far, so it stops where the camera sees it whole.
        enemy->boss = true;
        enemy->attackDist = kBossReach;
    }
    enemy->outOfBounds = em.marker;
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
    auto* animator = model->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(em.controller);
    enemy->animator = animator;
    AddHealthBar(*root, *enemy, em, (kHeadY + kHeadSize) * k.scale + 0.35f);
    return root;
}

}  // namespace

void TemplatesEnemies::Register(const TemplateMeshes& meshes) {
    EnemyMeshes em;
    em.body = Engine::MeshBuilder::Capsule(kBodyRadius, kBodyHeight, 12, 3);
    em.arm =
        TemplateMeshes::Combine({meshes.Box({0.0f, -0.33f, 0.0f}, {0.17f, 0.66f, 0.17f}, Color::White()),
                                 meshes.Box({0.0f, -0.7f, 0.02f}, {0.2f, 0.14f, 0.22f}, Color{0.85f, 0.85f, 0.85f})},
                                "EnemyArm");
    em.controller = CharacterAnimations::Enemy();
    em.marker = UiTextures::Marker(64);
    em.bar = UiTextures::Rounded(32, 0.5f);
    // Tuned with scripts/balance.sh (docs/balance.png): health never comes back within a level,
    // so every enemy's melee adds up over all buildings. Light hits and a slow walk keep the
    // early levels and the first boss winnable; the later kinds and the boss carry the rise.
    // Grunt 44 and Brawler 66 HP are two and three pistol shots.
    const EnemyKind kinds[] = {
        {{0.45f, 0.62f, 0.38f},
         {0.93f, 0.78f, 0.64f},
         {0.15f, 0.16f, 0.18f},
         0.9f,
         44.0f,
         6.0f,
         20,
         1.6f,
         false},  // Grunt
        {{0.30f, 0.46f, 0.78f},
         {0.93f, 0.78f, 0.64f},
         {0.12f, 0.13f, 0.16f},
         1.0f,
         66.0f,
         8.0f,
         25,
         1.7f,
         false},  // Brawler
        {{0.55f, 0.36f, 0.70f},
         {0.80f, 0.64f, 0.52f},
         {0.95f, 0.80f, 0.20f},
         1.0f,
         90.0f,
         11.0f,
         30,
         1.8f,
         false},  // Gunner
        {{0.86f, 0.52f, 0.20f},
         {0.70f, 0.55f, 0.44f},
         {0.18f, 0.18f, 0.20f},
         1.15f,
         150.0f,
         16.0f,
         40,
         1.6f,
         false},  // Heavy
        {{0.80f, 0.14f, 0.12f},
         {0.55f, 0.12f, 0.10f},
         {1.00f, 0.85f, 0.25f},
         1.6f,
         500.0f,
         24.0f,
         150,
         1.4f,
         true},  // Boss
    };
    for (std::size_t i = 0; i < TemplatePaths::kEnemies.size(); ++i) {
        const std::string_view path = TemplatePaths::kEnemies[i];
        Engine::Resources::RegisterObject(std::string(path), MakeEnemy(meshes, em, path, kinds[i]));
    }
}

}  // namespace Trevane::Content
