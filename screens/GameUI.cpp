#include "screens/GameUI.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "flow/BoosterTypes.h"
#include "flow/GameController.h"
#include "flow/Settings.h"
#include "flow/WeaponTypes.h"
#include "kit/Haptic.h"
#include "kit/ImpactStyle.h"
#include "kit/SceneManagement.h"
#include "kit/SoundContainer.h"
#include "kit/SoundEmitter.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "screens/Fade.h"
#include "screens/Joy.h"
#include "screens/Tween.h"

namespace Trevane {

using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::WeaponTypes;

namespace {

const char* WeaponIconPath(WeaponTypes weapon) {
    switch (weapon) {
        case WeaponTypes::Pistol: return "Icons/Weapons/glock";
        case WeaponTypes::Rifle: return "Icons/Weapons/rifle";
        case WeaponTypes::Shotgun: return "Icons/Weapons/shotgun";
        default: return nullptr;
    }
}

const char* BoosterIconPath(BoosterTypes booster) {
    switch (booster) {
        case BoosterTypes::Fire: return "Icons/Boosters/fireBooster";
        case BoosterTypes::Ice: return "Icons/Boosters/iceBooster";
        case BoosterTypes::Dirt: return "Icons/Boosters/dirtBooster";
        case BoosterTypes::Acid: return "Icons/Boosters/acidBooster";
        default: return nullptr;
    }
}

// Loads the picture at path onto image. No path: the image keeps its scene picture; a
// picture that does not load (already logged by the loader) keeps it too.
void SetIcon(Engine::Image* image, const char* path) {
    if (!image || !path) return;
    std::shared_ptr<Engine::Texture2D> texture = Engine::Resources::Load<Engine::Texture2D>(path);
    if (texture) image->SetSprite(std::move(texture));
}

void SetText(const Engine::Ref<Engine::Text>& label, std::string value) {
    if (Engine::Text* t = label.Get()) t->text = std::move(value);
}

void Show(const Engine::Ref<Engine::GameObject>& obj, bool shown) {
    if (Engine::GameObject* g = obj.Get())
        if (g->ActiveSelf() != shown) g->SetActive(shown);
}

}  // namespace

GameUI* GameUI::Instance() {
    return dynamic_cast<GameUI*>(LevelHud::Current());
}

void GameUI::ResetStatics() {
    LevelHud::ResetStatics();
}

Olvesk::GameKit::Joy* GameUI::Joy() const {
    return joy.Get();
}

Olvesk::GameKit::SoundContainer* GameUI::SoundContainer() const {
    return soundContainer.Get();
}

void GameUI::OnEnable() {
    stateSubscription = GameController::onGameStateChanged.Add(this, [this](GameStates s) { GameStateChanged(s); });
    coinsSubscription = GameController::onCoinsChanged.Add(this, [this](int value, int diff) { CoinsChanged(value, diff); });
}

void GameUI::OnDisable() {
    GameController::onGameStateChanged.Remove(stateSubscription);
    GameController::onCoinsChanged.Remove(coinsSubscription);
    stateSubscription = coinsSubscription = 0;
}

void GameUI::Start() {
    LevelHud::Publish(this);
    if (Engine::Toggle* toggle = vibrationToggle.Get()) toggle->SetIsOn(!Olvesk::GameKit::Settings::Vibration());
    GameStateChanged(GameController::GameState());
    CoinsChanged(GameController::Coins(), 0);
    SetIcon(weaponIcon.Get(), WeaponIconPath(GameController::SelectedWeapon));
    SetIcon(boosterIcon.Get(), BoosterIconPath(GameController::SelectedBooster));
    if (Fade* f = fade.Get()) f->FadeIn();
    SetText(currentLevel, "LEVEL " + std::to_string(GameController::LevelIndex() + 1));
}

void GameUI::GameStateChanged(GameStates state) {
    if (state != GameStates::Won && state != GameStates::Lost) return;
    Show(wonGroup, state == GameStates::Won);
    Show(loseGroup, state == GameStates::Lost);
    // Without a level driver (a screen tried on its own) the counts read as 0.
    LevelController* level = LevelController::instance();
    int kills = level ? level->Enemies : 0;
    int earned = level ? level->CoinsEarned() : 0;
    SetText(levelComplete, "LEVEL " + std::to_string(GameController::LevelIndex() + 1) + " COMPLETE!");
    SetText(enemies, "ENEMIES x" + std::to_string(kills));
    SetText(coins, "<color=#ffc100>" + std::to_string(earned) + "</color> COINS EARNED");
}

void GameUI::CoinsChanged(int value, int diff) {
    if (diff > 0)
        if (Olvesk::GameKit::Tween* tween = coinTween.Get()) tween->Play(0);
    SetText(coinText, std::to_string(value));
}

void GameUI::Hit() {
    if (Engine::Image* marker = hitMarker.Get()) marker->color = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    if (Olvesk::GameKit::SoundEmitter* emitter = hitSound.Get()) emitter->Play();
}

Engine::Vector2 GameUI::StickValue() const {
    const Olvesk::GameKit::Joy* stick = joy.Get();
    return stick ? stick->Value() : Engine::Vector2();
}

bool GameUI::StickPressing() const {
    const Olvesk::GameKit::Joy* stick = joy.Get();
    return stick && stick->Pressing();
}

void GameUI::SetDamageIndicator(float alpha) {
    if (Engine::Image* indicator = damageIndicator.Get()) indicator->color = Engine::Color(1.0f, 1.0f, 1.0f, alpha);
}

void GameUI::SetHealthBar(float fill) {
    if (Engine::Image* bar = healthbar.Get()) bar->fillAmount = fill;
}

void GameUI::Click() {
    if (Olvesk::GameKit::SoundContainer* sc = soundContainer.Get()) sc->PlaySound("click");
    Olvesk::GameKit::Haptic::Vibrate(10, 10, Olvesk::GameKit::ImpactStyle::Light);
}

void GameUI::VibrationChange() {
    if (Engine::Time::TimeSinceLevelLoad() < 1.0f) return;
    Engine::Toggle* toggle = vibrationToggle.Get();
    if (!toggle) return;
    Olvesk::GameKit::Settings::SetVibration(!toggle->IsOn());
    Click();
}

void GameUI::Play() {
    Click();
    GameController::StartGame();
}

void GameUI::Restart() {
    Click();
    GameController::RestartGame();
}

void GameUI::Next() {
    Click();
    Show(nextButton, false);
    if (Fade* f = fade.Get()) f->FadeOut();
    Olvesk::GameKit::Utils::SceneManagement::LoadScenePrevAsync();
}

void GameUI::Update() {
    GameStates state = GameController::GameState();
    // Nothing to play in a level that could not be built: the end panel offers the menu.
    const LevelController* level = LevelController::instance();
    const bool unbuilt = state == GameStates::Game && level && level->LevelBuildFailed();
    Show(preScreen, state == GameStates::Pre);
    Show(gameScreen, state == GameStates::Game && !unbuilt);
    Show(endScreen, state == GameStates::Won || state == GameStates::Lost || unbuilt);
    if (unbuilt) {
        Show(wonGroup, false);
        Show(loseGroup, false);
    }
    Show(unbuiltGroup, unbuilt);

    if (Engine::Image* marker = hitMarker.Get())
        if (marker->color.a > 0.0f)
            marker->color.a = Engine::Mathf::Max(0.0f, marker->color.a - HitFadeRate * Engine::Time::DeltaTime());

    if (state != GameStates::Game || unbuilt) return;

    bool close = Player::EnemiesClose();
    Show(crosshair, close);
    Show(hint, lastPressed <= 0.0f && close);
    if (close && lastPressed > 0.0f) lastPressed -= Engine::Time::DeltaTime();

    Olvesk::GameKit::Joy* stick = joy.Get();
    if (stick && (stick->Pressing() || stick->Dragging())) {
        lastPressed = HintDelay;
        if (!close) stick->ResetInput();
    }
}

}  // namespace Trevane
