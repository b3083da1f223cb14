#include "content/SceneMenu.h"

#include "content/MenuInfo.h"
#include "content/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Trevane::Content {

void SceneMenu::Build(Engine::Scene& /*scene*/) {
    Engine::GameObject* cameraObj = Engine::GameObject::Create("Main Camera");
    cameraObj->SetTag("MainCamera");
    auto* camera = cameraObj->AddComponent<Engine::Camera>();
    camera->backgroundColor = {0.16f, 0.24f, 0.36f, 1.0f};

    Engine::Canvas* canvas = UiFactory::CreateCanvas("Menu Canvas");
    Engine::Transform& root = canvas->GetTransform();
    auto* info = canvas->GetGameObject().AddComponent<MenuInfo>();

    UiPlacement title;
    title.anchor = {0.5f, 1.0f};
    title.pivot = {0.5f, 1.0f};
    title.position = {0.0f, -60.0f};
    title.size = {900.0f, 120.0f};
    UiFactory::CreateLabel(root, "Title", "TREVANE", 90.0f, title, Engine::TextAnchor::MiddleCenter,
                           {1.0f, 0.82f, 0.30f, 1.0f});

    UiPlacement level;
    level.position = {0.0f, 90.0f};
    level.size = {600.0f, 60.0f};
    info->levelLabel = UiFactory::CreateLabel(root, "Level", "", 46.0f, level);

    UiPlacement coins;
    coins.anchor = {1.0f, 1.0f};
    coins.pivot = {1.0f, 1.0f};
    coins.position = {-30.0f, -24.0f};
    coins.size = {320.0f, 50.0f};
    info->coinsLabel = UiFactory::CreateLabel(root, "Coins", "", 36.0f, coins, Engine::TextAnchor::MiddleRight,
                                              {1.0f, 0.86f, 0.35f, 1.0f});

    UiPlacement play;
    play.position = {0.0f, -60.0f};
    play.size = {320.0f, 100.0f};
    Engine::Button* button = UiFactory::CreateButton(root, "Play", "Play", play, {0.26f, 0.68f, 0.38f, 1.0f});
    button->onClick.Add(info, &MenuInfo::Play);
}

}  // namespace Trevane::Content
