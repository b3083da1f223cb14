/*
 * Keeps two labels in step with the coins and level index, and starts a game from the menu.
 * Refresh does the writing, on the first frame and on each coin change while the component is
 * enabled.
 */
#include "content/MenuInfo.h"

#include <string>

#include "content/ScenesBuildList.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "kit/SceneManagement.h"

namespace Trevane::Content {

using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;

void MenuInfo::OnEnable() {
    // The event's two values are ignored, as Refresh reads the balance again. The callback
    // captures this, so OnDisable has to remove it.
    coinsSubscription_ = GameController::onCoinsChanged.Add(Engine::Ref<Engine::Object>(this),
                                                            [this](int, int) { Refresh(); });
}

void MenuInfo::OnDisable() {
    GameController::onCoinsChanged.Remove(coinsSubscription_);
    coinsSubscription_ = 0;
}

void MenuInfo::Start() {
    if (GameController::GameState() != GameStates::Pre) GameController::Next();
    Refresh();
}

void MenuInfo::Refresh() {
    if (Engine::Text* coins = coinsLabel.Get()) coins->text = "Coins: " + std::to_string(GameController::Coins());
    if (Engine::Text* level = levelLabel.Get())
        level->text = "Level " + std::to_string(static_cast<long long>(GameController::LevelIndex()) + 1);
}

void MenuInfo::Play() {
    GameController::StartGame();
    Olvesk::GameKit::Utils::SceneManagement::LoadScene(ScenesBuildList::kLevel);
}

}  // namespace Trevane::Content
