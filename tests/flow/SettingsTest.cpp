// Settings: taking the stored record over at start-up, the volume it applies (mixer or master
// volume), and writing the whole record back on every write.

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/Resources.h"
#include "engine/core/Statics.h"
#include "flow/NrbfReader.h"
#include "flow/Settings.h"

using namespace Olvesk::GameKit;
using namespace FlowTest;

namespace {

// Checks Settings from start-up to write-back, looking at the volume in force and at the file on
// disk. A test first plants a settings file if it needs one and installs the audio subsystem if it
// needs sound, then calls FlowStartup::BeforeFirstScene, which loads the record and applies the
// volume. Later setter calls are expected to change the value in memory, save the whole record and
// apply the volume again.
class SettingsTest : public FlowFixture {
protected:
    // db starts at 1.0, so a read that fails cannot pass for the silent level of -80.
    static float MixerVolume() {
        float db = 1.0f;
        auto mixer = Engine::Resources::Load<Engine::AudioMixer>("Mixer");
        EXPECT_TRUE(mixer && mixer->GetFloat("volume", db));
        return db;
    }

    // Decodes the file itself instead of asking Settings, so it shows what was saved and not what
    // is in memory. A refused file fails the test and yields defaults, which avoids dereferencing
    // an empty result.
    SettingsData StoredSettings() const {
        auto record = NrbfReader::Read(ReadFile(SettingsFile()), SettingsData::Schema());
        EXPECT_TRUE(record) << "settings file is not a record";
        return record ? SettingsData::FromRecord(*record) : SettingsData();
    }
};

}  // namespace

TEST_F(SettingsTest, FirstRunTurnsSoundOnThroughTheMixer) {
    Engine::AudioSubsystem::Install(true);
    FlowStartup::BeforeFirstScene();
    EXPECT_TRUE(Settings::Sounds());
    EXPECT_TRUE(Settings::Vibration());
    EXPECT_EQ(Settings::LangCode(), "en");
    EXPECT_FLOAT_EQ(MixerVolume(), Settings::MixerVolume);
}

TEST_F(SettingsTest, StoredSoundOffSilencesBeforeTheFirstScene) {
    WriteFile(SettingsFile(), ReadVector("settings-nosound-ru.bin"));
    Engine::AudioSubsystem::Install(true);
    FlowStartup::BeforeFirstScene();
    EXPECT_FLOAT_EQ(MixerVolume(), -80.0f);
    EXPECT_EQ(Settings::LangCode(), "ru");
}

TEST_F(SettingsTest, WithoutAMixerTheMasterVolumeFollowsTheSetting) {
    // Sound runs, but the game has no mixer resource.
    Engine::AudioSubsystem::Install(true);
    Engine::Resources::RegisterLoader<Engine::AudioMixer>(
        [](const std::string&) -> std::shared_ptr<Engine::AudioMixer> { return nullptr; });
    log_.Clear();
    FlowStartup::BeforeFirstScene();
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), Settings::GameVolume);

    Engine::Statics::ResetAll();
    WriteFile(SettingsFile(), ReadVector("settings-nosound-ru.bin"));
    FlowStartup::BeforeFirstScene();
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.0f);
    Settings::SetVibration(false);  // a write applies the volume again
    // The master volume standing in for the mixer is no error: not a line on any apply.
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(SettingsTest, AWriteSavesTheWholeRecordAndReappliesTheVolume) {
    WriteFile(SettingsFile(), ReadVector("settings-nosound-ru.bin"));
    Engine::AudioSubsystem::Install(true);
    FlowStartup::BeforeFirstScene();
    // Something else moved the mixer; the write puts the setting back in force.
    Engine::Resources::Load<Engine::AudioMixer>("Mixer")->SetFloat("volume", 0.0f);

    // Only the vibration changes, yet the stored record must still hold sound off and "ru" from
    // the planted file.
    Settings::SetVibration(false);
    const SettingsData stored = StoredSettings();
    EXPECT_EQ(stored.Version(), 1);
    EXPECT_FALSE(stored.Sounds);
    EXPECT_FALSE(stored.Vibration);
    EXPECT_EQ(stored.LangCode, "ru");
    // Back from 0 to -80, although the write did not concern sound.
    EXPECT_FLOAT_EQ(MixerVolume(), -80.0f);

    Settings::SetSounds(true);
    EXPECT_FLOAT_EQ(MixerVolume(), Settings::MixerVolume);
    Settings::SetLangCode("ja");
    EXPECT_EQ(StoredSettings().LangCode, "ja");
    EXPECT_TRUE(StoredSettings().Sounds);
}

TEST_F(SettingsTest, WritingTheCurrentValueStillWrites) {
    FlowStartup::BeforeFirstScene();
    // The sentinel replaces the real file, so a write that was skipped because the value is
    // unchanged would leave it visible.
    PlantSentinel(SettingsFile());
    Settings::SetVibration(Settings::Vibration());
    EXPECT_EQ(ReadFile(SettingsFile()), ReadVector("settings-default.bin"));
}

TEST_F(SettingsTest, AFailedSaveKeepsTheValuesHere) {
    FlowStartup::BeforeFirstScene();
    // A plain file now stands where the folder was, so the save below has to fail.
    std::filesystem::remove_all(SaveDir());
    WriteFile(SaveDir(), kSentinel);
    log_.Clear();
    Settings::SetLangCode("fr");
    // The failed save does not roll the change back; the new language holds for this run.
    EXPECT_EQ(Settings::LangCode(), "fr");
    EXPECT_TRUE(Settings::Sounds());
    EXPECT_EQ(Errors(), 1u);
}
