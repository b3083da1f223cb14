/*
 * Builds a complete menu out of live engine objects and gives tests a fixture that loads it and
 * drives it in fixed frame steps. LoadMenu registers BuildMenu as the loader of scene 0, so the
 * objects come to life during the scene load and their pointers land in the fixture's MenuScene,
 * where tests read them. The controller factories supply small state graphs in which the current
 * state tells which trigger was fired. Frames and Seconds advance the app, while Vibrations and
 * PlayingSound read back what reached the phone and the audio source.
 */
#pragma once
// The menu scene built in code for the menu, merge and shop tests: a fresh save folder,
// the flow started up as the start sequence does, a scripted phone for vibrations, headless
// audio, and a build list of the menu (scene 0) and an empty level (scene 1). Every
// reference the menu needs is wired the way the real scene wires it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/FlowStartup.h"
#include "flow/GameController.h"
#include "flow/Settings.h"
#include "kit/Haptic.h"
#include "kit/HapticTestPhone.h"
#include "kit/SoundContainer.h"
#include "kit/SoundEmitter.h"
#include "kit/SoundTestClips.h"
#include "screens/Fade.h"
#include "screens/FlowAppFixture.h"
#include "screens/MenuButton.h"
#include "screens/MenuGUI.h"
#include "screens/MenuPlayer.h"
#include "screens/MenuWeapon.h"
#include "screens/MergeEffect.h"

#include <unistd.h>

namespace MenuTest {

using Engine::GameObject;
using Olvesk::GameKit::BoosterTypes;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Olvesk::GameKit::WeaponTypes;

constexpr float kFrame = 1.0f / 60.0f;

// Pointers into the loaded menu scene (valid until the next scene load).
struct MenuScene {
    Trevane::MenuGUI* gui = nullptr;
    Trevane::Fade* fade = nullptr;
    Engine::Text* coins = nullptr;
    Engine::Text* level = nullptr;
    Engine::Text* weaponDescription = nullptr;
    Engine::Text* boosterDescription = nullptr;
    GameObject* holder = nullptr;
    // This and nextButton are plain objects without a Button component, so tests can look at
    // whether they are shown but have no onClick here to fire.
    GameObject* mergeButton = nullptr;
    GameObject* nextButton = nullptr;
    // Indexed by weapon number 0-2; boosterButtons is indexed by booster number 0-3, which is not
    // the item id used by shop.
    std::vector<Engine::Button*> weaponButtons;
    std::vector<Engine::Button*> boosterButtons;
    std::vector<Trevane::MenuButton*> shop;  // by item id 0-6
    Olvesk::GameKit::SoundContainer* sounds = nullptr;

    Trevane::MenuPlayer* player = nullptr;
    Engine::Animator* playerAnimator = nullptr;
    std::vector<Trevane::MenuWeapon*> playerGuns;
    Engine::AudioSource* footstepSource = nullptr;

    Trevane::MergeEffect* effect = nullptr;
    Engine::Animator* mergeAnimator = nullptr;
    Engine::Animator* overlay = nullptr;
    Engine::AudioSource* mergeSound = nullptr;
    std::vector<GameObject*> mergeGuns;
    std::vector<GameObject*> mergeBoosters;
};

// Character: Idle -Run-> Running -Run-> Stumble, so a second "Run" trigger would show.
inline std::shared_ptr<Engine::AnimatorController> PlayerController() {
    // No transition reads the two bools, so setting them never changes the state; they can be
    // checked as plain parameter values.
    auto c = std::make_shared<Engine::AnimatorController>();
    c->AddBool("Pistol");
    c->AddBool("Rifle");
    c->AddTrigger("Run");
    const int idle = c->AddState("Idle"), running = c->AddState("Running"), stumble = c->AddState("Stumble");
    c->AddTransition(idle, running).AddCondition(Engine::AnimatorConditionMode::If, "Run");
    c->AddTransition(running, stumble).AddCondition(Engine::AnimatorConditionMode::If, "Run");
    return c;
}

// Nothing leads out of Merging, so once the trigger has been taken the state stays there and can
// be checked any number of frames later.
inline std::shared_ptr<Engine::AnimatorController> MergeController() {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->AddTrigger("Merge");
    const int idle = c->AddState("Idle"), merging = c->AddState("Merging");
    c->AddTransition(idle, merging).AddCondition(Engine::AnimatorConditionMode::If, "Merge");
    return c;
}

// Overlay: Idle -Booster_i-> Show_i for the four boosters.
inline std::shared_ptr<Engine::AnimatorController> OverlayController() {
    auto c = std::make_shared<Engine::AnimatorController>();
    const int idle = c->AddState("Idle");
    for (int i = 0; i < 4; ++i) {
        const std::string trigger = "Booster_" + std::to_string(i);
        c->AddTrigger(trigger);
        const int show = c->AddState("Show_" + std::to_string(i));
        // Each transition starts at Idle and none leads back, so the first trigger decides: after
        // Booster_2 the animator stays in Show_2 even if Booster_0 follows.
        c->AddTransition(idle, show).AddCondition(Engine::AnimatorConditionMode::If, trigger);
    }
    return c;
}

// Runs as the loader of scene 0. The character and the merge show are built first, then the
// screen, and the references of the gui are filled in last, when everything they point to exists.
inline void BuildMenu(MenuScene& s) {
    using namespace Trevane;
    // The same struct is filled again on each load of the menu. Starting from a blank one drops
    // pointers to the former scene and keeps the vectors from growing, for example to six guns
    // after a second load.
    s = MenuScene{};

    // The character with one gun per weapon, each carrying four booster attachments.
    GameObject* hero = GameObject::Create("MenuPlayer");
    s.playerAnimator = hero->AddComponent<Engine::Animator>();
    s.playerAnimator->SetRuntimeAnimatorController(PlayerController());
    s.player = hero->AddComponent<MenuPlayer>();
    s.player->animator = s.playerAnimator;
    for (int w = 0; w < 3; ++w) {
        GameObject* gun = GameObject::Create("Gun" + std::to_string(w), &hero->GetTransform());
        auto* weapon = gun->AddComponent<MenuWeapon>();
        // Creation order is the index: the attachment pushed at position b belongs to booster b,
        // just as the gun at position w belongs to weapon w.
        for (int b = 0; b < 4; ++b)
            weapon->boosters.push_back(GameObject::Create("Attachment" + std::to_string(b), &gun->GetTransform()));
        s.player->guns.push_back(weapon);
        s.playerGuns.push_back(weapon);
    }
    GameObject* feet = GameObject::Create("Footsteps", &hero->GetTransform());
    s.footstepSource = feet->AddComponent<Engine::AudioSource>();
    s.footstepSource->SetPlayOnAwake(false);
    // The emitter is given the very source kept in footstepSource, so a test can watch that source
    // to see whether steps are heard.
    s.player->footsteps = feet->AddComponent<Olvesk::GameKit::SoundEmitter>(
        std::vector<std::shared_ptr<Engine::AudioClip>>{SoundTest::Clip("step", 0.5f)}, false, s.footstepSource);

    // The merge show: models, overlay and sound.
    GameObject* show = GameObject::Create("MergeEffect");
    s.mergeAnimator = show->AddComponent<Engine::Animator>();
    s.mergeAnimator->SetRuntimeAnimatorController(MergeController());
    s.effect = show->AddComponent<MergeEffect>();
    s.effect->animator = s.mergeAnimator;
    for (int w = 0; w < 3; ++w) {
        s.mergeGuns.push_back(GameObject::Create("MergeGun" + std::to_string(w), &show->GetTransform()));
        s.effect->guns.push_back(s.mergeGuns.back());
    }
    for (int b = 0; b < 4; ++b) {
        s.mergeBoosters.push_back(GameObject::Create("MergeBooster" + std::to_string(b), &show->GetTransform()));
        s.effect->boosters.push_back(s.mergeBoosters.back());
    }
    GameObject* overlay = GameObject::Create("Overlay", &show->GetTransform());
    s.overlay = overlay->AddComponent<Engine::Animator>();
    s.overlay->SetRuntimeAnimatorController(OverlayController());
    s.effect->uiEffect = s.overlay;
    overlay->SetActive(false);  // designed hidden; the show turns it on
    s.mergeSound = show->AddComponent<Engine::AudioSource>();
    // This source gets its clip right here, so with play-on-awake left on it could sound before
    // the merge show asks for it.
    s.mergeSound->SetPlayOnAwake(false);
    s.mergeSound->SetClip(SoundTest::Clip("merge", 5.0f));
    s.effect->mergeSound = s.mergeSound;

    // The screen. The menu component sits outside the panel that Next hides.
    GameObject* canvas = GameObject::Create("MenuCanvas");
    // The gui has to exist before the shop buttons are made, because their callbacks are bound to
    // it.
    s.gui = canvas->AddComponent<MenuGUI>();
    auto label = [&](const char* name, Engine::Transform* parent) {
        return GameObject::Create(name, parent)->AddComponent<Engine::Text>();
    };
    s.coins = label("Coins", &canvas->GetTransform());
    s.level = label("Level", &canvas->GetTransform());
    GameObject* cover = GameObject::Create("Fade", &canvas->GetTransform());
    auto* coverImage = cover->AddComponent<Engine::Image>();
    coverImage->color.a = 0.0f;
    s.fade = cover->AddComponent<Fade>();
    s.fade->image = coverImage;

    GameObject* sounds = GameObject::Create("Sounds", &canvas->GetTransform());
    auto* soundSource = sounds->AddComponent<Engine::AudioSource>();
    soundSource->SetPlayOnAwake(false);
    std::vector<Olvesk::GameKit::Sound> list(2);
    // Each clip is created under the same name as its sound id, so the answer of PlayingSound can
    // be compared with the id.
    list[0].id = "click";
    list[0].clips = {SoundTest::Clip("click", 0.5f)};
    list[1].id = "cash";
    list[1].clips = {SoundTest::Clip("cash", 0.5f)};
    s.sounds = sounds->AddComponent<Olvesk::GameKit::SoundContainer>(list, soundSource);

    // Coins, level, fade and sounds hang from the canvas and not from this panel, so they stay
    // active when it is hidden.
    s.holder = GameObject::Create("MergeMenu", &canvas->GetTransform());
    Engine::Transform* panel = &s.holder->GetTransform();
    s.weaponDescription = label("WeaponDescription", panel);
    s.boosterDescription = label("BoosterDescription", panel);
    // Sized up front because shopButton stores by id instead of appending; the ids must stay
    // within 0-6.
    s.shop.resize(7);
    // Makes one shop item and the first half of its click path: the engine button calls
    // MenuButton::Click. The second half, from the item's own onClick to the gui, is added by the
    // caller, since weapons and boosters go to different handlers.
    auto shopButton = [&](int id, const std::string& name) {
        GameObject* obj = GameObject::Create(name, panel);
        auto* button = obj->AddComponent<Engine::Button>();
        auto* item = obj->AddComponent<MenuButton>();
        item->id = id;
        item->locked = GameObject::Create(name + "Lock", &obj->GetTransform());
        // The temporary string lives until the end of this statement, which covers the call that
        // reads its characters.
        item->price = label((name + "Price").c_str(), &obj->GetTransform());
        item->notification = GameObject::Create(name + "Marker", &obj->GetTransform());
        button->onClick.Add(item, &MenuButton::Click);
        s.shop[static_cast<std::size_t>(id)] = item;
        return std::make_pair(button, item);
    };
    for (int w = 0; w < 3; ++w) {
        auto [button, item] = shopButton(w, "Weapon" + std::to_string(w));
        item->onClick.Add(s.gui, &MenuGUI::SelectWeapon, w);
        s.weaponButtons.push_back(button);
        s.gui->weaponButtons.push_back(button);
    }
    for (int b = 0; b < 4; ++b) {
        // Two numberings meet here: the item id continues after the three weapons, while the gui
        // is called with the plain booster number. Booster 2 is therefore shop[5], yet its click
        // is bound to SelectBooster(2).
        auto [button, item] = shopButton(3 + b, "Booster" + std::to_string(b));
        item->onClick.Add(s.gui, &MenuGUI::SelectBooster, b);
        s.boosterButtons.push_back(button);
        s.gui->boostersButtons.push_back(button);
    }
    // Designed visible: the screen itself decides on its first frame.
    s.mergeButton = GameObject::Create("MergeButton", panel);
    s.nextButton = GameObject::Create("NextButton", panel);

    s.gui->fade = s.fade;
    s.gui->coins = s.coins;
    s.gui->level = s.level;
    s.gui->player = s.player;
    s.gui->mergeMenuHolder = s.holder;
    s.gui->mergeButton = s.mergeButton;
    s.gui->nextButton = s.nextButton;
    s.gui->mergeEffect = s.effect;
    s.gui->weaponDescription = s.weaponDescription;
    s.gui->boosterDescription = s.boosterDescription;
    s.gui->soundContainer = s.sounds;
}

class MenuFixture : public ScreensTest::FlowAppFixture {
protected:
    // Only starts the app. The pointers in `menu` stay null until a test calls LoadMenu, which
    // leaves room to prepare saved state first.
    void SetUp() override { StartApp("trevane-menu-", Engine::AppConfig{}); }

    // Loads the menu and runs its first frame.
    void LoadMenu() {
        // The loaders run when a load is applied, not here. The level creates nothing and only
        // counts its loads; `menu` is not cleared then, so its pointers must no longer be
        // followed.
        Engine::SceneManager::SetBuildList({
            {"Menu", [this](Engine::Scene&) { BuildMenu(menu); }},
            {"Level", [this](Engine::Scene&) { ++levelLoads; }},
        });
        Engine::SceneManager::LoadScene(0);
        // Carries out the requested load now, so that BuildMenu has filled `menu` before the first
        // frame runs.
        Engine::SceneManager::ApplyPendingLoads();
        Frames(1);
    }

    void Frames(int n) { app->Run(n, kFrame); }
    // Runs whole frames until `seconds` of game time have passed since the call.
    void Seconds(float seconds) {
        // The small margin absorbs rounding in the summed frame times. Half a second is 30 frames;
        // if their sum came out a hair below 0.5, a strict comparison would run a 31st. Game time
        // must be advancing, or the loop does not end.
        const float end = Engine::Time::GameTime() + seconds;
        while (Engine::Time::GameTime() < end - 1e-4f) app->Step(kFrame);
    }

    // Timed vibrations sent to the phone, as (ms, amplitude).
    std::vector<std::pair<long long, int>> Vibrations() const {
        std::vector<std::pair<long long, int>> out;
        // Calls are kept in the order they were made, and those without exactly two arguments are
        // skipped. The stored types must match exactly, a 64-bit duration and a 32-bit amplitude,
        // because std::get throws on any other.
        for (const auto& call : phone.CallsOf("createOneShot"))
            if (call.args.size() == 2)
                out.emplace_back(std::get<std::int64_t>(call.args[0]), std::get<std::int32_t>(call.args[1]));
        return out;
    }
    // The clip the menu's sound container started last, or "" when it is silent.
    std::string PlayingSound() const {
        Engine::AudioSource* src = menu.sounds->Source();
        // The checks run left to right, so a missing source or clip gives the empty string instead
        // of a null dereference.
        return src && src->IsPlaying() && src->Clip() ? src->Clip()->Name() : std::string();
    }
    // Call between two actions so that the next check sees only feedback from the second. It needs
    // a loaded menu, and it leaves the captured log and levelLoads untouched.
    void ForgetFeedback() {
        phone.ClearCalls();
        menu.sounds->StopSound();
    }

    // Constructed with the fixture, before SetUp runs, so it is already in place while the app
    // starts.
    Engine::Log::Capture log;
    MenuScene menu;
    int levelLoads = 0;
};

}  // namespace MenuTest
