#pragma once
// SettingsPanel: the settings the player can change, reachable from the menu and from the
// level's start, end and pause panels. Sound and vibration are switches whose state reads
// from a picture and a word (a filled disc and "On", a hollow ring and "Off"), not from a
// shade alone; the language row lists every language by its own name and applies a choice
// at once to every label on screen (LanguageManager::SetLanguage saves it and reloads).
//
// Ownership: every reference is a non-owning handle into the scene; languageButtons[i]
// belongs to LanguageManager::LangCodes[i].
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Trevane {

class SettingsPanel : public Engine::ComponentT<SettingsPanel> {
public:
    // One on/off switch: the state shows as a picture and a word.
    struct Switch {
        Engine::Ref<Engine::Image> icon;
        Engine::Ref<Engine::Text> state;
    };

    Engine::Ref<Engine::GameObject> panel;  // shown while open
    Switch sound;
    Switch vibration;
    std::vector<Engine::Ref<Engine::Image>> languageButtons;
    std::shared_ptr<Engine::Texture2D> onPicture;
    std::shared_ptr<Engine::Texture2D> offPicture;
    Engine::Color onColor{0.3f, 0.85f, 0.45f, 1.0f};
    Engine::Color offColor{0.75f, 0.75f, 0.78f, 1.0f};
    Engine::Color languageColor{0.2f, 0.24f, 0.32f, 1.0f};
    Engine::Color languageChosenColor{0.22f, 0.5f, 0.9f, 1.0f};

    bool IsOpen() const;
    // Bound to controls in the scene.
    void Open();
    void Close();
    void ToggleSound();
    void ToggleVibration();
    void SelectLanguage(int index);

    // Brings the switches and the language row in line with the settings.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowSwitch(const Switch& s, bool on);

    Engine::SubscriptionId reloadSubscription = 0;
};

}  // namespace Trevane
