#pragma once
// AudioSource: plays clips on its object. One main voice (Play/Stop/time/isPlaying) plus up
// to kMaxOneShots fire-and-forget voices from PlayOneShot. Output goes to a mixer group
// (outputAudioMixerGroup) or straight to the master; the listener's volume applies to all.
// Pitch changes speed and key together by resampling; a negative pitch plays backwards
// (Play then starts from the clip's end). Spatial blend is kept for the scene data only:
// every sound is mixed 2D.
//
// The source owns mixer voices only while they play; disabling or destroying it stops them.
// A copy (instantiation) takes the settings, never the voices.

#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/ComponentT.h"

namespace Engine {

class AudioSystem;

class AudioSource : public ComponentT<AudioSource> {
public:
    static constexpr int kMaxOneShots = 8;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    // Settings; changes reach a playing voice at once.
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // does not stop what plays
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // -3..3
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    float PanStereo() const { return pan_; }
    void SetPanStereo(float pan);  // -1..1
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend) { spatialBlend_ = blend < 0.0f ? 0.0f : (blend > 1.0f ? 1.0f : blend); }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Starts the clip from the beginning (or from a time set while stopped). No clip: nothing
    // plays and IsPlaying() stays false.
    void Play();
    void Stop();  // the main voice and every one-shot; the position returns to 0
    void Pause();
    void UnPause();
    // Plays clip once at volume * volumeScale on a voice of its own; leaves clip/time alone.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // True while the main voice or a one-shot plays (not while paused).
    bool IsPlaying() const;
    // True once the main voice has played its clip to the end; a Stop, a pause or a new Play
    // is not an end (Play and Stop clear it).
    bool ReachedEnd() const;
    // Playback position of the main voice in seconds.
    float Time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The system that owns this source's voices, or null when they are gone (a new run).
    AudioSystem* Live() const;
    // The current system, forgetting voices of an earlier one.
    AudioSystem& Current();
    VoiceParams Params(float volumeScale = 1.0f) const;
    void PushParams();
    void ReleaseFinished();

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<const AudioClip> playingClip_;  // what the main voice plays
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float pan_ = 0.0f;
    float spatialBlend_ = 0.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float pendingStart_ = 0.0f;  // time set while stopped; used by the next Play
    bool reachedEnd_ = false;    // the main voice ran out (and has been released since)

    uint32_t epoch_ = 0;  // AudioSystem::Epoch() of the voices below
    int voice_ = -1;
    std::array<int, kMaxOneShots> oneShots_{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<float, kMaxOneShots> oneShotScales_{};
    int nextOneShot_ = 0;
};

}  // namespace Engine
