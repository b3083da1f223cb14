#pragma once
// GameUI: the level scene's screen. It owns three panels (start, play/HUD, end) and shows
// the one that fits the game state every frame. The HUD shows the chosen weapon and
// booster, the level, the coin balance (with a little animation when coins arrive), a
// crosshair and a hint while enemies are close, a hit marker that flashes on every hit, a
// damage indicator and a health bar; the end panel shows the result, the kills and the
// coins earned. It carries the Play, Restart, Next and Menu handlers and the vibration toggle.
// While a boss fights, its name and health show under the player's health bar.
//
// Pause: the pause button, Esc (a phone's Back key) or the window losing focus stop the
// game (time scale 0, audio paused) and show Resume, Settings and Menu. The texts the screen
// writes itself come from the language table and follow a change of language at once.
//
// Gameplay reaches it as the level's HUD (level/LevelHud.h): the player reads the joystick
// and writes the damage indicator and the health bar; enemies call Hit(). While no enemy is
// close the screen cancels every joystick touch, so the player can neither turn nor fire then.
//
// Ownership: every reference is a non-owning handle into the scene. Instance() is published
// on the first frame and never cleared; it reads as none once that screen is destroyed.
#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/GameStates.h"
#include "level/LevelHud.h"

namespace Olvesk::GameKit {
class Joy;
class SoundContainer;
class SoundEmitter;
class Tween;
}  // namespace Olvesk::GameKit

namespace Trevane {

class Fade;
class SettingsPanel;

class GameUI : public Engine::ComponentT<GameUI>, public LevelHud {
public:
    using GameStates = Olvesk::GameKit::GameStates;

    // Seconds without a touch, counted while enemies are close, before the hint shows again.
    static constexpr float HintDelay = 5.0f;
    // The hit marker's alpha drops by this much per second.
    static constexpr float HitFadeRate = 3.0f;

    Engine::Ref<Olvesk::GameKit::Tween> coinTween;  // animation 0 plays when coins arrive
    Engine::Ref<Engine::Text> coinText;
    // PRE
    Engine::Ref<Engine::GameObject> preScreen;
    Engine::Ref<Engine::Toggle> vibrationToggle;  // on means vibration is off
    // The toggle's state in a picture and a word: a filled disc and "On", a ring and "Off".
    Engine::Ref<Engine::Image> vibrationIcon;
    Engine::Ref<Engine::Text> vibrationState;
    std::shared_ptr<Engine::Texture2D> onPicture;
    std::shared_ptr<Engine::Texture2D> offPicture;
    // GAME
    Engine::Ref<Engine::GameObject> gameScreen;
    Engine::Ref<Engine::Text> currentLevel;
    Engine::Ref<Engine::GameObject> crosshair;
    Engine::Ref<Engine::GameObject> hint;
    Engine::Ref<Olvesk::GameKit::Joy> joy;
    Engine::Ref<Engine::Image> weaponIcon;
    Engine::Ref<Engine::Image> boosterIcon;
    Engine::Ref<Engine::Image> hitMarker;
    Engine::Ref<Engine::Image> damageIndicator;
    Engine::Ref<Engine::Image> healthbar;
    Engine::Ref<Olvesk::GameKit::SoundEmitter> hitSound;
    Engine::Ref<Engine::GameObject> bossBar;  // shown while a boss fights
    Engine::Ref<Engine::Image> bossFill;      // fill = the boss's hp / maxHP
    Engine::Ref<Engine::GameObject> pauseButton;
    // PAUSE
    Engine::Ref<Engine::GameObject> pauseScreen;
    // END
    Engine::Ref<Engine::GameObject> endScreen;
    Engine::Ref<Engine::GameObject> wonGroup;
    Engine::Ref<Engine::Text> levelComplete;
    Engine::Ref<Engine::Text> enemies;
    Engine::Ref<Engine::Text> coins;
    Engine::Ref<Engine::GameObject> loseGroup;
    Engine::Ref<Engine::GameObject> nextButton;
    // Shown on the end panel, instead of the result, while the level could not be built; its
    // button is bound to Next, back to the menu.
    Engine::Ref<Engine::GameObject> unbuiltGroup;
    // OTHER
    Engine::Ref<Fade> fade;
    Engine::Ref<Olvesk::GameKit::SoundContainer> soundContainer;
    Engine::Ref<SettingsPanel> settings;

    // The screen of the current level scene, or null before its first frame / once destroyed.
    static GameUI* Instance();

    Olvesk::GameKit::Joy* Joy() const;
    Engine::Image* DamageIndicator() const { return damageIndicator.Get(); }
    Engine::Image* Healthbar() const { return healthbar.Get(); }
    Olvesk::GameKit::SoundContainer* SoundContainer() const;
    // Seconds left before the hint may show again.
    float LastPressed() const { return lastPressed; }

    // The hit marker flashes opaque green and the hit sound plays. Called by enemies.
    void Hit() override;

    // The HUD the level run writes.
    Engine::Vector2 StickValue() const override;
    bool StickPressing() const override;
    void SetDamageIndicator(float alpha) override;
    void SetHealthBar(float fill) override;

    // Bound to controls in the scene.
    void Click();
    void VibrationChange();
    void Play();
    void Restart();
    void Next();
    void Menu();  // back to the menu from the end or pause panel
    void Pause();
    void Resume();
    void OpenSettings();
    bool Paused() const { return paused; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pausing) override;

private:
    void GameStateChanged(GameStates state);
    void CoinsChanged(int value, int diff);
    void RefreshTexts();
    void ShowVibrationState();
    void UpdateBossBar();
    void SetPaused(bool value);

    bool paused = false;
    Engine::SubscriptionId reloadSubscription = 0;

    float lastPressed = 0.0f;
    Engine::SubscriptionId stateSubscription = 0;
    Engine::SubscriptionId coinsSubscription = 0;
};

}  // namespace Trevane
