// Sources on the null output and through the mixing function: timing, pitch, routing and
// volume, checked on the virtual clock and on mixed samples.

#include <cmath>

#include "AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using namespace Engine;
using namespace TestAudio;

namespace {
// Checks audio sources with no sound device, in two ways. app.Run moves the virtual clock by
// frames of 1/60 s, which shows when a clip ends and where its position stands; Mix pulls stereo
// samples at once, which shows gain, pan, pitch and routing in the values. Constant clips make
// gains easy to read and ramp clips reveal the position. MaxAbs gives the loudest sample of a
// block, so a result of zero means complete silence.
float MaxAbs(const std::vector<float>& v) {
    float m = 0.0f;
    for (float x : v) m = std::max(m, std::fabs(x));
    return m;
}
}  // namespace

TEST_F(AudioTest, OneSecondClipAtPitchTwoEndsAfterHalfASecond) {
    AudioSource* s = MakeSource(ConstantClip(kRate, 0.5f));
    s->SetPitch(2.0f);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    app.Run(27);  // 0.45 s
    EXPECT_TRUE(s->IsPlaying());
    // Time() is the position in the clip, not the time elapsed: 0.45 s at pitch 2 is 0.9. Six more
    // frames would bring it to 1.1, past the end, and a finished source reads 0 again.
    EXPECT_NEAR(s->Time(), 0.9f, 0.01f);
    app.Run(6);  // 0.55 s
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
}

TEST_F(AudioTest, StoppingAndRestartingStartsFromZero) {
    // Two seconds are longer than all the frames run here, so the clip never ends by itself.
    AudioSource* s = MakeSource(ConstantClip(2 * kRate, 0.5f));
    s->Play();
    app.Run(30);
    EXPECT_NEAR(s->Time(), 0.5f, 0.01f);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    app.Run(6);
    EXPECT_NEAR(s->Time(), 0.1f, 0.01f);
    // Play while playing restarts too (the sound container relies on it).
    s->Play();
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
}

// Running out is an end; a stop or a pause is not, and a new Play starts afresh.
TEST_F(AudioTest, ReachedEndTellsARunOutClipFromAStopOrAPause) {
    AudioSource* s = MakeSource(ConstantClip(kRate / 2, 0.5f));  // 0.5 s
    EXPECT_FALSE(s->ReachedEnd());
    s->Play();
    app.Run(6);
    s->Pause();
    // A full second passes in pause, twice the clip's length. If a paused voice kept moving, it
    // would reach its end here.
    app.Run(60);
    EXPECT_FALSE(s->ReachedEnd()) << "paused";
    s->UnPause();
    // Stop follows UnPause at once, at 0.1 s into the clip, so the second that follows cannot
    // bring it to the end either.
    s->Stop();
    app.Run(60);
    EXPECT_FALSE(s->ReachedEnd()) << "stopped";
    s->Play();
    app.Run(36);  // 0.6 s
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->ReachedEnd());
    app.Run(3);  // still true once the finished voice has been let go
    EXPECT_TRUE(s->ReachedEnd());
    // Starting again clears the mark of the previous run.
    s->Play();
    EXPECT_FALSE(s->ReachedEnd());
}

TEST_F(AudioTest, TimeCanBeSetAndLoopingWraps) {
    AudioSource* s = MakeSource(ConstantClip(kRate, 0.5f));
    s->SetLoop(true);
    s->Play();
    // The position is set after Play, because Play starts from zero.
    s->SetTime(0.9f);
    EXPECT_NEAR(s->Time(), 0.9f, 1e-4f);
    app.Run(12);  // +0.2 s -> wraps to 0.1
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.1f, 0.01f);
}

TEST_F(AudioTest, MixedSamplesFollowTheClipAtUnitGain) {
    AudioSource* s = MakeSource(RampClip(64));
    s->Play();
    std::vector<float> out = Mix(64);
    for (int i = 0; i < 64; ++i) {
        // Sample i of the ramp is i / 64, so a shift of one frame would show. A mono clip at
        // centre pan reaches both channels at full value, with no loss.
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i)], i / 64.0f) << i;
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i + 1)], i / 64.0f) << i;
    }
    EXPECT_FALSE(s->IsPlaying());  // it ran off its end during that block
    EXPECT_EQ(MaxAbs(Mix(64)), 0.0f);
}

// The ramp of 8 frames rises by 0.125. At pitch 0.5 the second output frame lies at position 0.5,
// between 0 and 0.125, and gives 0.0625. At pitch -1 playback begins at the last frame, 7 / 8 =
// 0.875.
TEST_F(AudioTest, PitchResamplesAndNegativePitchPlaysBackwards) {
    struct Case {
        float pitch;
        std::vector<float> expected;  // first mixed frames of a ramp of 8 frames
    } cases[] = {
        {1.0f, {0.0f, 0.125f, 0.25f, 0.375f}},
        {0.5f, {0.0f, 0.0625f, 0.125f, 0.1875f}},  // halfway samples interpolated
        {2.0f, {0.0f, 0.25f, 0.5f, 0.75f}},
        {-1.0f, {0.875f, 0.75f, 0.625f, 0.5f}},  // from the end, backwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioSource* s = MakeSource(RampClip(8));
        s->SetPitch(c.pitch);
        s->Play();
        std::vector<float> out = Mix(4);
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(out[2 * i], c.expected[i], 1e-4f) << i;
        // After four frames a source can have samples left, which would be added to the next
        // case's output.
        s->Stop();
    }
}

TEST_F(AudioTest, MixerVolumeInDecibelsScalesRoutedSourcesOnly) {
    std::shared_ptr<AudioMixer> mixer = Resources::Load<AudioMixer>("Mixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer, Resources::Load<AudioMixer>("Mixer"));  // one mixer per run
    AudioSource* routed = MakeSource(ConstantClip(kRate, 0.5f));
    routed->SetOutputAudioMixerGroup(mixer->Master());
    routed->SetPanStereo(-1.0f);  // left only, so the two sources can be told apart
    AudioSource* direct = MakeSource(ConstantClip(kRate, 0.25f));
    direct->SetPanStereo(1.0f);
    routed->Play();
    direct->Play();

    // The gain is 10^(dB / 20) on a clip of 0.5: -6.0206 dB halves it to 0.25, and -3 dB gives 0.5
    // * 0.70795. By that formula -80 dB would be 0.00005, within the tolerance of zero.
    struct Case {
        float db;
        float left;
    } cases[] = {{0.0f, 0.5f}, {-80.0f, 0.0f}, {-6.0206f, 0.25f}, {-120.0f, 0.0f}, {-3.0f, 0.5f * 0.70795f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        ASSERT_TRUE(mixer->SetFloat("volume", c.db));
        std::vector<float> out = Mix(16);
        EXPECT_NEAR(out[0], c.left, 1e-4f);
        // Index 30 is the left sample of frame 15, the last of the block: a new volume holds from
        // the first frame on, with no fade.
        EXPECT_NEAR(out[30], c.left, 1e-4f);
        EXPECT_FLOAT_EQ(out[1], 0.25f);  // the unrouted source never changes
    }
    float db = 1.0f;
    ASSERT_TRUE(mixer->GetFloat("volume", db));
    // The value left by the last case is read back in decibels, not as a gain.
    EXPECT_FLOAT_EQ(db, -3.0f);
    EXPECT_FALSE(mixer->SetFloat("Volume", 0.0f));  // names are exact
    EXPECT_FALSE(mixer->GetFloat("pitch", db));
    EXPECT_EQ(Resources::Load<AudioMixer>("NotAMixer"), nullptr);
}

TEST_F(AudioTest, MasterVolumeScalesEverythingAndZeroSilences) {
    std::shared_ptr<AudioMixer> mixer = Resources::Load<AudioMixer>("Mixer");
    AudioSource* routed = MakeSource(ConstantClip(kRate, 0.5f));
    routed->SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
    AudioSource* direct = MakeSource(ConstantClip(kRate, 0.25f));
    routed->Play();
    direct->Play();
    AudioListener::SetVolume(0.5f);
    // Half of 0.5 + 0.25: the listener volume acts on the sum, whether a source goes through a
    // mixer group or not.
    EXPECT_NEAR(Mix(8)[0], 0.375f, 1e-5f);
    AudioListener::SetVolume(0.0f);
    EXPECT_EQ(MaxAbs(Mix(256)), 0.0f);
    EXPECT_TRUE(routed->IsPlaying());  // silent, not stopped
    // Values above 1 are cut to 1.
    AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
}

TEST_F(AudioTest, VolumeMuteAndPanApplyWhilePlaying) {
    AudioSource* s = MakeSource(ConstantClip(kRate, 0.8f));
    s->Play();
    s->SetVolume(0.5f);
    std::vector<float> out = Mix(4);
    EXPECT_NEAR(out[0], 0.4f, 1e-6f);
    // Panning right only lowers the left side: 0.4 * (1 - 0.5) = 0.2, while the right stays at
    // 0.4.
    s->SetPanStereo(0.5f);
    out = Mix(4);
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);
    EXPECT_NEAR(out[1], 0.4f, 1e-6f);
    s->SetMute(true);
    EXPECT_EQ(MaxAbs(Mix(4)), 0.0f);
}

// A missing clip makes both Play and PlayOneShot do nothing, with no voice left behind.
TEST_F(AudioTest, SourceWithoutClipPlaysNothing) {
    AudioSource* s = MakeSource(nullptr);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(MaxAbs(Mix(128)), 0.0f);
    app.Run(3);
    EXPECT_FALSE(s->IsPlaying());
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndLeaveClipAndTimeAlone) {
    AudioSource* s = MakeSource(ConstantClip(kRate, 0.1f));
    auto shot = ConstantClip(kRate / 10, 0.2f);
    s->PlayOneShot(shot);
    s->PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(s->IsPlaying());
    // 0.2 + 0.2 * 0.5 = 0.3. The source's own clip of 0.1 is not part of the sum, as only the
    // one-shots were started, yet IsPlaying counts them.
    EXPECT_NEAR(Mix(4)[0], 0.3f, 1e-6f);
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    app.Run(9);  // 0.15 s: both shots done
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsIt) {
    AudioSource* a = MakeSource(ConstantClip(kRate, 0.5f));
    AudioSource* b = MakeSource(ConstantClip(kRate, 0.25f));
    a->Play();
    b->Play();
    a->SetEnabled(false);
    EXPECT_FALSE(a->IsPlaying());
    DestroyImmediate(&b->GetGameObject());
    app.Run(1);
    // Both clips had most of their second left, so silence means that the disabled source and the
    // destroyed one both gave up their voices.
    EXPECT_EQ(MaxAbs(Mix(16)), 0.0f);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledWithAClip) {
    auto* go = GameObject::Create("ambience");
    // The object is inactive while the clip is set, so there is something to play when it wakes.
    // The test never asks for play-on-awake: it is on by default.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(ConstantClip(kRate, 0.5f));
    EXPECT_FALSE(s->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
}

TEST(AudioOutputTest, HeadlessRunUsesTheNullOutputWithOneInformationLine) {
    Log::Capture log;
    {
        // The inner scope ends the App before the log is counted, so lines written during shutdown
        // are included.
        App app;
        AudioSubsystem::Install(true);
        // Installing a second time must not announce the output again, or the count below would be
        // 2.
        AudioSubsystem::Install(true);
        EXPECT_EQ(AudioSystem::Get().Output(), AudioOutputKind::Null);
        app.Run(2);
    }
    EXPECT_EQ(log.Count(LogLevel::Info, "null output"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
