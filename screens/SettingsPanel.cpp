/*
 * Turns the stored settings into what the panel shows and writes the player's choices back. The
 * panel keeps no copy of a setting: a toggle or language pick changes Settings or LanguageManager
 * first and then calls Refresh, which reads the values again and repaints both switches and the
 * language row. While the component is enabled, a language reload triggers the same repaint.
 */
#include "screens/SettingsPanel.h"

#include <string>

#include "flow/Settings.h"
#include "kit/LanguageManager.h"

namespace Trevane {

using Olvesk::GameKit::LanguageManager;
using Olvesk::GameKit::Settings;

namespace {

void SetText(const Engine::Ref<Engine::Text>& label, std::string value) {
    if (Engine::Text* t = label.Get()) t->text = std::move(value);
}

}  // namespace

bool SettingsPanel::IsOpen() const {
    const Engine::GameObject* p = panel.Get();
    return p && p->ActiveSelf();
}

void SettingsPanel::Open() {
    Refresh();
    if (Engine::GameObject* p = panel.Get()) p->SetActive(true);
}

void SettingsPanel::Close() {
    if (Engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void SettingsPanel::ToggleSound() {
    Settings::SetSounds(!Settings::Sounds());
    Refresh();
}

void SettingsPanel::ToggleVibration() {
    Settings::SetVibration(!Settings::Vibration());
    Refresh();
}

void SettingsPanel::SelectLanguage(int index) {
    // An index outside LangCodes leaves the language as it was. The test runs on int, so -1 is
    // refused before the cast to size_t would make it huge.
    if (index < 0 || index >= static_cast<int>(LanguageManager::LangCodes.size())) return;
    LanguageManager::SetLanguage(LanguageManager::LangCodes[static_cast<std::size_t>(index)]);
    Refresh();
}

void SettingsPanel::ShowSwitch(const Switch& s, bool on) {
    if (Engine::Image* icon = s.icon.Get()) {
        icon->SetSprite(on ? onPicture : offPicture);
        icon->color = on ? onColor : offColor;
    }
    SetText(s.state, LanguageManager::Format(on ? "on" : "off", "", on ? "On" : "Off"));
    if (Engine::Text* t = s.state.Get()) t->color = on ? onColor : offColor;
}

void SettingsPanel::Refresh() {
    ShowSwitch(sound, Settings::Sounds());
    ShowSwitch(vibration, Settings::Vibration());
    const std::string& current = Settings::LangCode();
    // Stops at the shorter list: with 3 buttons and 5 codes, the last two languages have nothing
    // to colour.
    for (std::size_t i = 0; i < languageButtons.size() && i < LanguageManager::LangCodes.size(); ++i)
        if (Engine::Image* b = languageButtons[i].Get())
            b->color = LanguageManager::LangCodes[i] == current ? languageChosenColor : languageColor;
}

void SettingsPanel::OnEnable() {
    reloadSubscription = LanguageManager::onReload.Add(this, [this] { Refresh(); });
}

void SettingsPanel::OnDisable() {
    LanguageManager::onReload.Remove(reloadSubscription);
    reloadSubscription = 0;
}

void SettingsPanel::Start() { Refresh(); }

}  // namespace Trevane
