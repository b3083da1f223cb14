#pragma once
// MenuGUI: the menu scene's screen. It shows the coin balance and the level title, keeps the
// weapon and booster choice (one button row each, pressing the chosen button again clears
// it), shows Merge once both are chosen and Next once the merge sequence has finished for
// the current choice, and on Next fades out, lets the character run, starts the game with
// the choice stored in GameController and loads the next scene 1.1 s (game time) later.
//
// Its own texts (level, weapon and booster names) come from the language table and follow a
// change of language at once. Settings opens the settings panel; Esc (a phone's Back key)
// asks before quitting the game.
//
// Instance is the enabled menu screen (the shop buttons give their feedback through it);
// it is cleared when the screen is disabled.
//
// Ownership: every reference is a non-owning handle to an object of the scene. Keep this
// component outside mergeMenuHolder: Next hides that panel, and the scene-load routine runs
// on this component's object.

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/BoosterTypes.h"
#include "flow/WeaponTypes.h"
#include "kit/SoundContainer.h"
#include "screens/MenuPlayer.h"
#include "screens/MergeEffect.h"

namespace Trevane {

class Fade;
class SettingsPanel;

class MenuGUI : public Engine::ComponentT<MenuGUI> {
public:
    using WeaponTypes = Olvesk::GameKit::WeaponTypes;
    using BoosterTypes = Olvesk::GameKit::BoosterTypes;

    static constexpr float NextSceneDelay = 1.1f;  // seconds of game time

    // The enabled menu screen, or null.
    static MenuGUI* Instance() { return instance.Get(); }

    // Button feedback: sound "click" / "cash" and a 10 ms vibration at amplitude 10.
    void Click();
    void Cash();
    // Toggle the choice; id is the position in the row (weapons 0-2, boosters 0-3).
    void SelectWeapon(int id);
    void SelectBooster(int id);
    void Merge();
    void Next();
    void OpenSettings();
    void AskQuit();
    void CancelQuit();
    void ConfirmQuit();

    bool Merged() const { return merged; }
    WeaponTypes SelectedWeapon() const { return selectedWeapon; }
    BoosterTypes SelectedBooster() const { return selectedBooster; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    Engine::Ref<Fade> fade;
    Engine::Ref<Engine::Text> coins;
    Engine::Ref<Engine::Text> level;
    Engine::Ref<MenuPlayer> player;
    std::vector<Engine::Ref<Engine::Button>> weaponButtons;
    std::vector<Engine::Ref<Engine::Button>> boostersButtons;
    Engine::Ref<Engine::GameObject> mergeMenuHolder;
    Engine::Ref<Engine::GameObject> mergeButton;
    Engine::Ref<Engine::GameObject> nextButton;
    Engine::Ref<MergeEffect> mergeEffect;
    Engine::Ref<Engine::Text> weaponDescription;
    Engine::Ref<Engine::Text> boosterDescription;
    // OTHER
    Engine::Ref<Olvesk::GameKit::SoundContainer> soundContainer;
    Engine::Ref<SettingsPanel> settings;
    Engine::Ref<Engine::GameObject> quitDialog;  // "Quit the game?" with Yes and No

private:
    void CoinsChanged(int value, int diff);
    void MergeDone();
    void RefreshTexts();
    Engine::Routine NextScene();
    void Feedback(const char* soundId);

    static inline Engine::InstanceSlot<MenuGUI> instance;

    bool merged = false;
    WeaponTypes selectedWeapon = WeaponTypes::None;
    BoosterTypes selectedBooster = BoosterTypes::None;

    Engine::SubscriptionId coinsSubscription = 0;
    Engine::SubscriptionId mergeSubscription = 0;
    Engine::SubscriptionId reloadSubscription = 0;
    Engine::Ref<MergeEffect> subscribedEffect;  // where MergeDone was added
};

}  // namespace Trevane
