// The generated sound set: every clip the game asks for exists, loads through Resources,
// and the music tracks are a minute or more.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using namespace Engine;

// The capture starts after the app and audio are set up, so the final error count covers only the
// loads made here. A clip is tested only if its name is in one of the two lists, so a new sound
// has to be added by hand.
TEST(SoundSetTest, EveryGameSoundLoadsByPath) {
    App app;
    AudioSubsystem::Install(true);
    Log::Capture log;
    const char* effects[] = {"click",        "cash",         "pain",         "shot_pistol", "shot_rifle",
                             "shot_shotgun", "hit_1",        "hit_2",        "hit_3",       "footstep_1",
                             "footstep_2",   "footstep_3",   "footstep_4",   "merge",       "booster_fire",
                             "booster_ice",  "booster_dirt", "booster_acid", "coin_drop"};
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        auto clip = Resources::Load<AudioClip>(std::string("audio/") + name);
        // ASSERT rather than EXPECT, because the next lines dereference the clip.
        ASSERT_NE(clip, nullptr);
        // The clip's name drops the folder: "audio/click" loads a clip called "click".
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Length(), 0.04f);
        EXPECT_LT(clip->Length(), 3.0f);
    }
    const char* music[] = {"music_sunny_roofs", "music_night_planks", "music_rush_hour"};
    for (const char* name : music) {
        SCOPED_TRACE(name);
        auto clip = Resources::Load<AudioClip>(std::string("audio/music/") + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), 60.0f);
        EXPECT_EQ(clip->Channels(), 2);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Takes the two ways to ask for a clip, directly and through the registry. Each has to return null
// and log exactly one error.
TEST(SoundSetTest, MissingClipIsNoneWithOneLine) {
    App app;
    AudioSubsystem::Install(true);
    Log::Capture log;
    EXPECT_EQ(AudioClip::Load("audio/no_such_sound"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Resource not found: audio/no_such_sound"));
    // Clearing brings the count back to zero, so the 1 below belongs to the second load alone.
    log.Clear();
    EXPECT_EQ(Resources::Load<AudioClip>("audio/no_such_sound"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

namespace {

TEST(SoundSetTest, DamagedClipThroughTheRegistryIsNoneWithOneLine) {
    App app;
    AudioSubsystem::Install(true);
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("trevane-damaged-clip-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "audio");
    {
        // The inner block closes the stream, so the file is fully written before the load reads
        // it.
        std::ofstream out(root / "audio" / "broken.wav", std::ios::binary);
        out << "RIFF\x10\x00\x00\x00WAVEjunkjunk";
    }
    // Has to come before the load: "audio/broken" is looked up under this root.
    Resources::SetRoot(root.string());
    Log::Capture log;
    EXPECT_EQ(Resources::Load<AudioClip>("audio/broken"), nullptr);
    // EXPECT lets a failed check still reach the folder removal below.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the decoder's reason, and no second 'not found' line";
    std::filesystem::remove_all(root);
}

}  // namespace
