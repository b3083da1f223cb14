/*
 * Holds the working copy of the three settings between the game and the save store. Getters go
 * through Load, which copies the stored record once; setters change the copy and call Save, which
 * writes all three fields and applies the volume again.
 */
#include "flow/Settings.h"

#include <memory>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Statics.h"
#include "flow/SaveLoad.h"
#include "flow/UtilsMixer.h"

namespace Olvesk::GameKit {

Settings::State& Settings::Current() {
    static State state;
    static const bool owned = Engine::Statics::Register(&Settings::ResetStatics);
    (void)owned;
    return state;
}

bool Settings::Sounds() {
    Load();
    return Current().sounds;
}

void Settings::SetSounds(bool value) {
    Current().sounds = value;
    Save();
}

bool Settings::Vibration() {
    Load();
    return Current().vibration;
}

void Settings::SetVibration(bool value) {
    Current().vibration = value;
    Save();
}

const std::string& Settings::LangCode() {
    Load();
    return Current().langCode;
}

void Settings::SetLangCode(std::string value) {
    Current().langCode = std::move(value);
    Save();
}

void Settings::Load() {
    if (Current().loaded) return;
    const SettingsData& stored = SaveLoad::SettingsData();
    Current().sounds = stored.Sounds;
    Current().vibration = stored.Vibration;
    Current().langCode = stored.LangCode;
    // Must be set before AdjustVolume: that calls Sounds(), which calls Load() again, and with the
    // flag still false the two would recurse without end.
    Current().loaded = true;
    AdjustVolume();
}

void Settings::Save() {
    SaveLoad::SaveSettings(SettingsData(Current().sounds, Current().vibration, Current().langCode));
    AdjustVolume();
}

void Settings::AdjustVolume() {
    const std::shared_ptr<Engine::AudioMixer> mixer = Utils::Helpers::Mixer();
    // The getter loads on first use; that Load applies the volume itself, and this call then sets
    // the same value again.
    const bool on = Sounds();
    if (!mixer)
        Engine::AudioListener::SetVolume(on ? GameVolume : 0.0f);
    else
        mixer->SetFloat("volume", on ? MixerVolume : SilenceVolume);
}

void Settings::ResetStatics() { Current() = State{}; }

}  // namespace Olvesk::GameKit
