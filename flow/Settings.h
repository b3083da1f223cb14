#pragma once
// Settings: the player's three settings for the whole run (sound, vibration, language code).
// They are taken over from the record that the save store loaded on first read; every write
// saves the whole record and re-applies the volume. AdjustVolume, also a start-up hook right
// after the save store's, applies the sound setting: the mixer's exposed "volume" at -3 dB or
// -80 dB (silence), or without a mixer the master listener volume at 0.8 or 0.
// A write does not load by itself: the start-up hook has loaded already. Main thread only.

#include <string>

#include "flow/SettingsData.h"

namespace Olvesk::GameKit {

class Settings {
public:
    using SettingsData = GameKit::SettingsData;

    static constexpr float GameVolume = 0.8f;    // master volume with sound on, no mixer
    static constexpr float MixerVolume = -3.0f;  // mixer volume in dB with sound on
    static constexpr float SilenceVolume = -80.0f;

    static bool Sounds();
    static void SetSounds(bool value);
    static bool Vibration();
    static void SetVibration(bool value);
    static const std::string& LangCode();
    static void SetLangCode(std::string value);

    static void AdjustVolume();

    // Back to the state before the first read (nothing taken over yet).
    static void ResetStatics();

private:
    static void Load();
    static void Save();

    struct State {
        bool loaded = false;
        bool sounds = false;
        bool vibration = false;
        std::string langCode;
    };
    static State& Current();
};

}  // namespace Olvesk::GameKit
