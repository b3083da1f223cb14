/*
 * Runs the menu as a sequence: choose a weapon and a booster, merge them, then leave for the level
 * with Next. The two selections and the merged flag hold the progress, and Update derives the
 * Merge and Next buttons from them every frame. A new choice clears the flag, so a pair must be
 * merged again before it can leave. The pair reaches GameController only in Next, ahead of the
 * delayed scene load.
 */
#include "screens/MenuGUI.h"

#include <string>

#include "engine/core/App.h"
#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "flow/ItemCatalogue.h"
#include "kit/Haptic.h"
#include "kit/LanguageManager.h"
#include "kit/SceneManagement.h"
#include "screens/Fade.h"
#include "screens/SettingsPanel.h"

namespace Trevane {

using Olvesk::GameKit::GameController;
using Olvesk::GameKit::ItemCatalogue;
using Olvesk::GameKit::LanguageManager;

namespace {

constexpr int WeaponCount = ItemCatalogue::WeaponCount;
constexpr int BoosterCount = ItemCatalogue::BoosterCount;

// The localized name, with the English text for a table that lacks the id; "" for no item.
std::string ItemName(const Olvesk::GameKit::ItemInfo* item) {
    return item ? LanguageManager::Format(item->nameId, "", item->englishName) : "";
}

std::string WeaponName(int id) { return ItemName(ItemCatalogue::Of(static_cast<Olvesk::GameKit::WeaponTypes>(id))); }
std::string BoosterName(int id) { return ItemName(ItemCatalogue::Of(static_cast<Olvesk::GameKit::BoosterTypes>(id))); }

void SetText(const Engine::Ref<Engine::Text>& label, std::string value) {
    if (Engine::Text* t = label.Get()) t->text = std::move(value);
}

// Shared toggle of one selection row: pressing the chosen button again clears the choice
// and frees the row; otherwise only the chosen button stays pressable.
int Toggle(int current, int id, const std::vector<Engine::Ref<Engine::Button>>& row) {
    const int chosen = id == current ? -1 : id;
    for (std::size_t i = 0; i < row.size(); ++i)
        if (Engine::Button* b = row[i].Get()) b->interactable = chosen < 0 || static_cast<int>(i) == chosen;
    return chosen;
}

}  // namespace

void MenuGUI::OnEnable() {
    instance.Set(this);
    coinsSubscription =
        GameController::onCoinsChanged.Add(this, [this](int value, int diff) { CoinsChanged(value, diff); });
    // Remembers which effect was subscribed to, so OnDisable removes the subscription from that
    // same object even if mergeEffect points elsewhere by then.
    subscribedEffect = mergeEffect;
    if (MergeEffect* effect = subscribedEffect.Get())
        mergeSubscription = effect->mergeDone.Add(this, [this] { MergeDone(); });
    reloadSubscription = LanguageManager::onReload.Add(this, [this] { RefreshTexts(); });
}

void MenuGUI::OnDisable() {
    instance.ClearIf(this);
    GameController::onCoinsChanged.Remove(coinsSubscription);
    coinsSubscription = 0;
    if (MergeEffect* effect = subscribedEffect.Get()) effect->mergeDone.Remove(mergeSubscription);
    subscribedEffect = nullptr;
    mergeSubscription = 0;
    LanguageManager::onReload.Remove(reloadSubscription);
    reloadSubscription = 0;
}

void MenuGUI::Start() {
    // Runs before the coins and the level index are read, so the labels show the values it leaves
    // behind.
    GameController::Next();
    SetText(coins, std::to_string(GameController::Coins()));
    if (Engine::GameObject* dialog = quitDialog.Get()) dialog->SetActive(false);
    RefreshTexts();
}

// Also runs when the language reloads, so it rebuilds each text from the current selection. The
// coin label is a bare number and needs no translation.
void MenuGUI::RefreshTexts() {
    SetText(level, LanguageManager::Format("level_n", std::to_string(GameController::LevelIndex() + 1), "LEVEL {0}"));
    SetText(weaponDescription, WeaponName(static_cast<int>(selectedWeapon)));
    SetText(boosterDescription, BoosterName(static_cast<int>(selectedBooster)));
}

void MenuGUI::OpenSettings() {
    Click();
    if (SettingsPanel* panel = settings.Get()) panel->Open();
}

void MenuGUI::AskQuit() {
    if (Engine::GameObject* dialog = quitDialog.Get()) dialog->SetActive(true);
}

void MenuGUI::CancelQuit() {
    Click();
    if (Engine::GameObject* dialog = quitDialog.Get()) dialog->SetActive(false);
}

void MenuGUI::ConfirmQuit() {
    if (Engine::App* app = Engine::App::Current()) app->Quit();
}

void MenuGUI::Update() {
    // Esc, or a phone's Back key: closes what is open, else asks before quitting.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        // One press closes one thing, the settings before the quit dialog; a press while the
        // dialog is open cancels it rather than quits.
        SettingsPanel* panel = settings.Get();
        Engine::GameObject* dialog = quitDialog.Get();
        if (panel && panel->IsOpen())
            panel->Close();
        else if (dialog && dialog->ActiveSelf())
            dialog->SetActive(false);
        else
            AskQuit();
    }
    // Merge reads Next's state as the previous frame left it.
    const bool nextShown = nextButton && nextButton->ActiveSelf();
    // After a new choice while Next is showing, Next goes off in this frame and Merge comes back
    // in the following one, provided both rows still have a choice.
    if (Engine::GameObject* merge = mergeButton.Get())
        merge->SetActive(selectedWeapon != WeaponTypes::None && selectedBooster != BoosterTypes::None && !nextShown);
    if (Engine::GameObject* next = nextButton.Get()) {
        // Next waits until the merge effect has finished; without an effect it appears as soon as
        // the pair is merged.
        const bool playing = mergeEffect && mergeEffect->Playing();
        next->SetActive(merged && !playing);
    }
}

void MenuGUI::Click() { Feedback("click"); }

void MenuGUI::Cash() { Feedback("cash"); }

// The vibration does not depend on the sound: it is requested even when the scene has no sound
// container.
void MenuGUI::Feedback(const char* soundId) {
    if (Olvesk::GameKit::SoundContainer* sounds = soundContainer.Get()) sounds->PlaySound(soundId);
    Olvesk::GameKit::Haptic::Vibrate(10, 10, Olvesk::GameKit::ImpactStyle::Light);
}

void MenuGUI::SelectWeapon(int id) {
    if (id < 0 || id >= WeaponCount) {
        // A choice outside the row would reach the level as a weapon that does not exist.
        Engine::Log::Error("MenuGUI: no weapon with id " + std::to_string(id));
        return;
    }
    const int chosen = Toggle(static_cast<int>(selectedWeapon), id, weaponButtons);
    selectedWeapon = static_cast<WeaponTypes>(chosen);
    // The pair on show has not been merged, even if the previous one was, so Next stays away until
    // Merge runs again.
    merged = false;
    SetText(weaponDescription, WeaponName(chosen));
    Click();
}

void MenuGUI::SelectBooster(int id) {
    // Ids count from 0 within the booster row, unlike the shop ids, where the boosters begin at 3.
    if (id < 0 || id >= BoosterCount) {
        Engine::Log::Error("MenuGUI: no booster with id " + std::to_string(id));
        return;
    }
    const int chosen = Toggle(static_cast<int>(selectedBooster), id, boostersButtons);
    selectedBooster = static_cast<BoosterTypes>(chosen);
    merged = false;
    SetText(boosterDescription, BoosterName(chosen));
    Click();
}

void MenuGUI::Merge() {
    Click();
    merged = true;
    if (MergeEffect* effect = mergeEffect.Get()) effect->StartMerge(selectedWeapon, selectedBooster);
}

// Called by the effect's mergeDone event, not by Merge, so the menu's player changes weapon only
// when the effect reports its end.
void MenuGUI::MergeDone() {
    if (MenuPlayer* p = player.Get()) p->SelectWeapon(selectedWeapon, selectedBooster);
}

void MenuGUI::Next() {
    if (!merged || selectedWeapon == WeaponTypes::None || selectedBooster == BoosterTypes::None) {
        // Only a merged pair may leave for the level; the level cannot arm "no weapon".
        Engine::Log::Error("MenuGUI: Next needs a merged weapon and booster");
        return;
    }
    Click();
    if (Engine::GameObject* holder = mergeMenuHolder.Get()) holder->SetActive(false);
    if (Fade* f = fade.Get()) f->FadeOut();
    if (MenuPlayer* p = player.Get()) p->Run();
    GameController::StartGame();
    // These are static, so they outlive this scene, and the level screen reads them in its Start
    // to pick its icons. They must be set before the scene load that NextScene makes.
    GameController::SelectedWeapon = selectedWeapon;
    GameController::SelectedBooster = selectedBooster;
    StartRoutine(NextScene());
}

// The wait gives the fade and the player's run, both started by Next, time to be seen before the
// scene changes.
Engine::Routine MenuGUI::NextScene() {
    co_await Engine::WaitForSeconds(NextSceneDelay);
    Olvesk::GameKit::Utils::SceneManagement::LoadSceneNext();
}

void MenuGUI::CoinsChanged(int value, int /*diff*/) { SetText(coins, std::to_string(value)); }

}  // namespace Trevane
