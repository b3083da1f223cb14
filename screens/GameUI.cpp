/*
 * Drives the level scene's screen in two ways: event handlers write texts when something changes,
 * while Update picks the visible panel from the game state every frame. Start publishes the screen
 * as the level's HUD, then runs the state and coin handlers once by hand, so the labels are right
 * before the first event arrives. Each pause and resume goes through SetPaused, which keeps the
 * flag, time scale, audio and pause panel in step. Scene handles are resolved at each use and
 * skipped when they give null, so a partly wired scene still runs.
 */
#include "screens/GameUI.h"

#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "flow/GameController.h"
#include "flow/ItemCatalogue.h"
#include "flow/Settings.h"
#include "kit/Haptic.h"
#include "kit/ImpactStyle.h"
#include "kit/LanguageManager.h"
#include "kit/SceneManagement.h"
#include "kit/SoundContainer.h"
#include "kit/SoundEmitter.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "screens/Fade.h"
#include "screens/Joy.h"
#include "screens/SettingsPanel.h"
#include "screens/Tween.h"

namespace Trevane {

using Olvesk::GameKit::GameController;
using Olvesk::GameKit::ItemCatalogue;
using Olvesk::GameKit::LanguageManager;

namespace {

// An unknown item becomes a null path, which SetIcon takes as "keep the scene picture".
const char* Icon(const Olvesk::GameKit::ItemInfo* item) { return item ? item->icon : nullptr; }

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

// Compares first, so the calls Update makes every frame touch an object only when its visibility
// really changes.
void Show(const Engine::Ref<Engine::GameObject>& obj, bool shown) {
    if (Engine::GameObject* g = obj.Get())
        if (g->ActiveSelf() != shown) g->SetActive(shown);
}

}  // namespace

// The cast gives null both when no HUD is published and when the current HUD is of another class.
GameUI* GameUI::Instance() { return dynamic_cast<GameUI*>(LevelHud::Current()); }

Olvesk::GameKit::Joy* GameUI::Joy() const { return joy.Get(); }

Olvesk::GameKit::SoundContainer* GameUI::SoundContainer() const { return soundContainer.Get(); }

void GameUI::OnEnable() {
    stateSubscription = GameController::onGameStateChanged.Add(this, [this](GameStates s) { GameStateChanged(s); });
    coinsSubscription =
        GameController::onCoinsChanged.Add(this, [this](int value, int diff) { CoinsChanged(value, diff); });
    reloadSubscription = LanguageManager::onReload.Add(this, [this] { RefreshTexts(); });
}

void GameUI::OnDisable() {
    GameController::onGameStateChanged.Remove(stateSubscription);
    GameController::onCoinsChanged.Remove(coinsSubscription);
    LanguageManager::onReload.Remove(reloadSubscription);
    stateSubscription = coinsSubscription = reloadSubscription = 0;
    // A screen leaving mid-pause must not leave the next scene frozen.
    if (paused) SetPaused(false);
}

void GameUI::Start() {
    LevelHud::Publish(this);
    if (Engine::Toggle* toggle = vibrationToggle.Get()) toggle->SetIsOn(!Olvesk::GameKit::Settings::Vibration());
    GameStateChanged(GameController::GameState());
    // A diff of 0 writes the balance without playing the coin animation.
    CoinsChanged(GameController::Coins(), 0);
    SetIcon(weaponIcon.Get(), Icon(ItemCatalogue::Of(GameController::SelectedWeapon)));
    SetIcon(boosterIcon.Get(), Icon(ItemCatalogue::Of(GameController::SelectedBooster)));
    if (Fade* f = fade.Get()) f->FadeIn();
    Show(pauseScreen, false);
    RefreshTexts();
}

// Reads the stored setting, not the toggle, so a caller must store a new value before calling
// this.
void GameUI::ShowVibrationState() {
    const bool on = Olvesk::GameKit::Settings::Vibration();
    const Engine::Color shade = on ? Engine::Color(0.3f, 0.85f, 0.45f, 1.0f) : Engine::Color(0.8f, 0.8f, 0.82f, 1.0f);
    if (Engine::Image* icon = vibrationIcon.Get()) {
        icon->SetSprite(on ? onPicture : offPicture);
        icon->color = shade;
    }
    SetText(vibrationState, LanguageManager::Format(on ? "on" : "off", "", on ? "On" : "Off"));
    if (Engine::Text* t = vibrationState.Get()) t->color = shade;
}

void GameUI::RefreshTexts() {
    ShowVibrationState();
    // The index counts from 0: index 0 reads as level 1.
    const std::string level = std::to_string(GameController::LevelIndex() + 1);
    SetText(currentLevel, LanguageManager::Format("level_n", level, "LEVEL {0}"));
    const GameStates state = GameController::GameState();
    if (state != GameStates::Won && state != GameStates::Lost) return;
    // Without a level driver (a screen tried on its own) the counts read as 0.
    LevelController* driver = LevelController::instance();
    const int kills = driver ? driver->Enemies : 0;
    const int earned = driver ? driver->CoinsEarned() : 0;
    SetText(levelComplete, LanguageManager::Format("level_n_complete", level, "LEVEL {0} COMPLETE!"));
    SetText(enemies, LanguageManager::Format("enemies_n", std::to_string(kills), "ENEMIES x{0}"));
    // The colour tag wraps only the number, so the translated words around it keep the label's own
    // colour.
    SetText(coins, LanguageManager::Format("coins_n_earned", "<color=#ffc100>" + std::to_string(earned) + "</color>",
                                           "{0} COINS EARNED"));
}

// Only a result needs work here; Update handles the panels for the other states. A result that
// arrives mid-pause lifts the pause, or the end panel would come up with time stopped and audio
// silent.
void GameUI::GameStateChanged(GameStates state) {
    if (state != GameStates::Won && state != GameStates::Lost) return;
    Show(wonGroup, state == GameStates::Won);
    Show(loseGroup, state == GameStates::Lost);
    if (paused) SetPaused(false);
    RefreshTexts();
}

void GameUI::CoinsChanged(int value, int diff) {
    if (diff > 0)
        if (Olvesk::GameKit::Tween* tween = coinTween.Get()) tween->Play(0);
    SetText(coinText, std::to_string(value));
}

// Alpha goes to 1 and Update takes it down by 3 per second, so the flash lasts about a third of a
// second; another hit restarts it from full.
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
    // Changes within the first second of the level are dropped, which covers the SetIsOn in Start
    // should the toggle report it as a change.
    if (Engine::Time::TimeSinceLevelLoad() < 1.0f) return;
    Engine::Toggle* toggle = vibrationToggle.Get();
    if (!toggle) return;
    // Inverted: a toggle that is on stores vibration as false.
    Olvesk::GameKit::Settings::SetVibration(!toggle->IsOn());
    Click();
    ShowVibrationState();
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
    // The button goes before the load starts, so it cannot be pressed twice during the fade.
    Show(nextButton, false);
    if (Fade* f = fade.Get()) f->FadeOut();
    Olvesk::GameKit::Utils::SceneManagement::LoadScenePrevAsync();
}

void GameUI::Menu() {
    // Lifted first, because time scale and audio pause are global: the click and the fade need
    // both running again.
    if (paused) SetPaused(false);
    Click();
    if (Fade* f = fade.Get()) f->FadeOut();
    Olvesk::GameKit::Utils::SceneManagement::LoadScenePrevAsync();
}

// Resuming sets the time scale to 1, not to an earlier value, so another time scale in force
// before the pause would be lost.
void GameUI::SetPaused(bool value) {
    paused = value;
    Engine::Time::SetTimeScale(value ? 0.0f : 1.0f);
    Engine::AudioListener::SetPause(value);
    Show(pauseScreen, value);
    // Clears the deflection held when the pause began, so it does not carry on steering after the
    // resume.
    if (value)
        if (Olvesk::GameKit::Joy* stick = joy.Get()) stick->ResetInput();
    // The settings can be open on top of the pause panel; they close with it rather than stay over
    // the running level.
    if (!value)
        if (SettingsPanel* panel = settings.Get()) panel->Close();
}

// Also reached through Esc and focus loss, which can come at any moment, so it ignores calls
// outside play and while already paused.
void GameUI::Pause() {
    if (paused || GameController::GameState() != GameStates::Game) return;
    // The click starts while audio still runs; Resume lifts the pause before its click for the
    // same reason.
    Click();
    SetPaused(true);
}

void GameUI::Resume() {
    if (!paused) return;
    SetPaused(false);
    Click();
}

void GameUI::OpenSettings() {
    Click();
    if (SettingsPanel* panel = settings.Get()) panel->Open();
}

// Only leaving the app acts. On return the level stays paused until the player resumes it.
void GameUI::OnApplicationPause(bool pausing) {
    if (pausing) Pause();
}

void GameUI::Update() {
    // Esc, or a phone's Back key: closes the settings, else pauses or resumes the level.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        // One press undoes one layer: with the settings open over a pause, the first closes them
        // and the second resumes.
        SettingsPanel* panel = settings.Get();
        if (panel && panel->IsOpen())
            panel->Close();
        else if (paused)
            Resume();
        else
            Pause();
    }
    GameStates state = GameController::GameState();
    // Nothing to play in a level that could not be built: the end panel offers the menu.
    const LevelController* level = LevelController::instance();
    // The game state still says Game here, so this flag overrides it below. Without a level driver
    // the level counts as built.
    const bool unbuilt = state == GameStates::Game && level && level->LevelBuildFailed();
    Show(preScreen, state == GameStates::Pre);
    Show(gameScreen, state == GameStates::Game && !unbuilt);
    Show(endScreen, state == GameStates::Won || state == GameStates::Lost || unbuilt);
    if (unbuilt) {
        Show(wonGroup, false);
        Show(loseGroup, false);
    }
    Show(unbuiltGroup, unbuilt);

    // Fades before the early return below, so a hit that ends the level does not leave its marker
    // lit. At a frame time of 0.02 s alpha drops by 0.06, and Max stops it at 0.
    if (Engine::Image* marker = hitMarker.Get())
        if (marker->color.a > 0.0f)
            marker->color.a = Engine::Mathf::Max(0.0f, marker->color.a - HitFadeRate * Engine::Time::DeltaTime());

    if (state != GameStates::Game || unbuilt) return;

    UpdateBossBar();
    if (paused) return;

    bool close = Player::EnemiesClose();
    Show(crosshair, close);
    Show(hint, lastPressed <= 0.0f && close);
    // The timer starts at 0, so the hint shows the first time enemies are close. A touch sets it
    // to 5 s, and it runs only while they are close: 2 s of fighting, a quiet walk, then 3 s more
    // bring the hint back.
    if (close && lastPressed > 0.0f) lastPressed -= Engine::Time::DeltaTime();

    Olvesk::GameKit::Joy* stick = joy.Get();
    if (stick && (stick->Pressing() || stick->Dragging())) {
        lastPressed = HintDelay;
        // ResetInput leaves the finger's hold on the stick in place, so a drag in progress works
        // again on its next movement once enemies are close.
        if (!close) stick->ResetInput();
    }
}

// The bar follows the first boss in the list that is fighting; a second one gets it only when the
// first stops.
void GameUI::UpdateBossBar() {
    const Enemy* boss = nullptr;
    if (Player::EnemiesClose())
        for (const Enemy* e : Enemy::Enemies())
            if (e->boss && e->Fighting()) {
                boss = e;
                break;
            }
    Show(bossBar, boss != nullptr);
    if (boss)
        if (Engine::Image* fill = bossFill.Get()) fill->fillAmount = boss->HPRatio();
}

}  // namespace Trevane
