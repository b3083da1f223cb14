/*
 * Builds a long-lasting fight by changing the templates first and then placing copies of them. The
 * changes are made on the templates themselves and are not undone here, so a caller that shares a
 * session with this scene must expect the altered values. StartGame comes last, when the whole
 * scene is in place.
 */
#include "harness/FightScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "harness/ContentTemplates.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "level/Projectile.h"

namespace Trevane::Harness {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

Trevane::Enemy* ImmortalEnemyTemplate(int kind) {
    Trevane::Enemy* enemy = EnemyTemplate(kind);
    if (!enemy) return nullptr;
    enemy->maxHP = 1e9f;
    enemy->damage = 0.0f;
    return enemy;
}

void BuildFightScene(int shots) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 1.6f, -4});
    cam->AddComponent<Engine::Camera>();

    GameObject::Create("Level")->AddComponent<Trevane::LevelController>()->SetEnabled(false);
    GameObject* playerTemplate = Engine::Templates::Create("Player");
    playerTemplate->AddComponent<Trevane::Player>()->maxHP = 1e9f;
    Engine::Instantiate(*playerTemplate, Vector3{0, -0.5f, 0}, Quaternion::Identity());

    Trevane::Enemy* enemy = ImmortalEnemyTemplate(0);
    Trevane::Enemy* boss = ImmortalEnemyTemplate(4);
    for (int building = 0; building < 8; ++building) {
        const int count = building == 7 ? 1 : 4;
        for (int i = 0; i < count; ++i) {
            // Buildings stand 19.5 apart and the enemies within one 1.1 apart: building 2 with i =
            // 3 gives x = 39 + 3.3 - 1.6 = 40.7. The sector is the building's index, 0 to 7.
            const Vector3 pos{static_cast<float>(building) * 19.5f + static_cast<float>(i) * 1.1f - 1.6f, -0.5f, 5.55f};
            Engine::Instantiate(building == 7 ? *boss : *enemy, pos, Quaternion::Identity())->SetSector(building);
        }
    }
    // Speed and life time are set before the loop, so the copies are made from the altered
    // template.
    Trevane::Projectile* shot = ProjectileTemplate(Olvesk::GameKit::BoosterTypes::Fire);
    shot->speed = 2.0f;
    shot->liveTime = 1e6f;
    for (int i = 0; i < shots; ++i)
        Engine::Instantiate(*shot, Vector3{static_cast<float>(i) * 0.7f, 3.0f, -20.0f},
                            Quaternion::LookRotation({0, 1, 0}));

    Olvesk::GameKit::GameController::StartGame();
}

}  // namespace Trevane::Harness
