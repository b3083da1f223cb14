// SoundEmitter (a random clip per Play, the source's own volume and pitch, play on awake) and
// Utils::PlayAudio (a temporary, self-removing 2D source).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SoundTestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "kit/SoundEmitter.h"
#include "kit/UtilsAudio.h"

namespace {

using Olvesk::GameKit::SoundEmitter;
namespace Utils = Olvesk::GameKit::Utils;

// Drives SoundEmitter and Utils::PlayAudio through a real App whose audio is headless, so sounds
// advance only as a test steps the clock. The fixture fixes the random seed, which makes the clip
// picks repeatable. The emitter tests read the result from the AudioSource on the same object,
// while the PlayAudio tests have to find the created object by its name.
class SoundEmitterTest : public ::testing::Test {
protected:
    SoundEmitterTest() {
        // The app member is constructed before this body runs, so the headless audio is installed
        // while an App already exists.
        SoundTest::InstallHeadlessAudio();
        Engine::Random::InitState(11);
    }
    Engine::App app;
};

TEST_F(SoundEmitterTest, EachPlayCutsOffAndPicksARandomClip) {
    auto* go = Engine::GameObject::Create("feet");
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->SetVolume(0.4f);
    source->SetPitch(1.5f);
    auto* emitter = go->AddComponent<SoundEmitter>(
        std::vector{SoundTest::Clip("l", 2.0f), SoundTest::Clip("r", 2.0f), SoundTest::Clip("s", 2.0f)});
    EXPECT_FALSE(source->IsPlaying());  // playOnAwake is off by default

    std::set<std::string> heard;
    // A step is 0.05 s against 2 s clips, so the previous clip is still running at the next Play.
    // A Time() of 0 therefore shows a restart, not a sound that had ended.
    for (int i = 0; i < 60; ++i) {
        emitter->Play();
        ASSERT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->Time(), 0.0f);
        heard.insert(source->Clip()->Name());
        app.Step(0.05f);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"l", "r", "s"}));
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
}

TEST_F(SoundEmitterTest, PlayOnAwakePlaysOnceWhenCreated) {
    auto* go = Engine::GameObject::Create("marker");
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    // The source's own flag is off and no frame is stepped, so the sound has to come from the
    // emitter's `true` argument while AddComponent runs.
    go->AddComponent<SoundEmitter>(std::vector{SoundTest::Clip("ping", 0.5f)}, true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip()->Name(), "ping");
}

TEST_F(SoundEmitterTest, AnEmitterWithoutClipsStaysSilentAndSaysSoOnce) {
    Engine::Log::Capture log;
    // No AudioSource is added here, yet `source` is read below, so the emitter has to provide one
    // itself.
    auto* emitter = Engine::GameObject::Create("mute")->AddComponent<SoundEmitter>();
    emitter->Play();
    emitter->Play();
    EXPECT_FALSE(emitter->source->IsPlaying());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("mute"));
}

TEST_F(SoundEmitterTest, PlayAudioLeavesATemporarySourceForTheClipLengthPlusOneSecond) {
    Utils::PlayAudio(SoundTest::Clip("boom", 2.0f), 0.5f, 1.25f);
    Engine::GameObject* go = Engine::GameObject::Find("boom_source");
    ASSERT_NE(go, nullptr);
    // The raw pointer dangles once the object is destroyed; the Ref turns false instead and can
    // still be tested.
    Engine::Ref<Engine::GameObject> temp(go);
    auto* source = go->GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->SpatialBlend(), 0.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.25f);

    // The lifetime is 2 + 1 = 3 s and ignores the pitch of 1.25. Eleven steps of 0.25 s stop one
    // short of it, and 0.25 adds up without rounding.
    app.Run(11, 0.25f);  // 2.75 s
    EXPECT_TRUE(temp);
    app.Step(0.25f);  // 3 s
    EXPECT_FALSE(temp);
}

TEST_F(SoundEmitterTest, PlayAudioDefaultsAndANullClip) {
    Utils::PlayAudio(SoundTest::Clip("tap", 0.2f));
    auto* source = Engine::GameObject::Find("tap_source")->GetComponent<Engine::AudioSource>();
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(source->Pitch(), 1.0f);

    // The capture starts after the first PlayAudio, so the single error belongs to the null clip.
    Engine::Log::Capture log;
    Utils::PlayAudio(nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
