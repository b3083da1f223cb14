/*
 * Turns the settings and calls of a component into commands for mixer voices held by index, where
 * -1 means none. Methods that act go through Current(), which drops indexes from an earlier
 * AudioSystem, while queries and teardown go through Live() and leave the voices alone without a
 * matching one. Changes to volume, pitch, pan, loop, mute or group are pushed to the held voices.
 * A voice that runs out stays held until ReleaseFinished returns it, from Update or before a new
 * one-shot.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"

namespace Engine {

// Voices, epoch, pending start and end flag keep their defaults: two sources holding the same
// voice index would stop and release each other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT<AudioSource>(other),
      clip_(other.clip_),
      group_(other.group_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      pan_(other.pan_),
      spatialBlend_(other.spatialBlend_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
    AudioSystem* audio = Live();
    if (!audio) return;
    audio->ReleaseVoice(voice_);
    for (int s : oneShots_) audio->ReleaseVoice(s);
}

// An index means something only in the system that issued it. After a restart the same number may
// belong to another source, so the epochs must match.
AudioSystem* AudioSource::Live() const {
    AudioSystem* audio = AudioSystem::TryGet();
    return audio && audio->Epoch() == epoch_ ? audio : nullptr;
}

AudioSystem& AudioSource::Current() {
    AudioSystem& audio = AudioSystem::Get();
    if (audio.Epoch() != epoch_) {
        epoch_ = audio.Epoch();
        voice_ = -1;
        oneShots_.fill(-1);
        playingClip_.reset();
    }
    return audio;
}

VoiceParams AudioSource::Params(float volumeScale) const {
    VoiceParams p;
    p.volume = mute_ ? 0.0f : volume_ * volumeScale;
    p.pitch = pitch_;
    p.pan = pan_;
    p.loop = loop_;
    p.group = group_;
    return p;
}

void AudioSource::PushParams() {
    AudioSystem& audio = Current();
    if (voice_ >= 0) audio.SetParams(voice_, Params());
    for (int i = 0; i < kMaxOneShots; ++i) {
        if (oneShots_[static_cast<size_t>(i)] < 0) continue;
        // Each one-shot keeps its own scale: at volume 0.5 a scale of 0.4 gives 0.2, and raising
        // the volume to 1 gives 0.4. Loop is forced off because a one-shot on a looping source
        // would otherwise not end.
        VoiceParams p = Params(oneShotScales_[static_cast<size_t>(i)]);
        p.loop = false;
        audio.SetParams(oneShots_[static_cast<size_t>(i)], p);
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : Mathf::Clamp(pitch, -3.0f, 3.0f);
    PushParams();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    PushParams();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushParams();
}

void AudioSource::SetPanStereo(float pan) {
    pan_ = std::isnan(pan) ? 0.0f : Mathf::Clamp(pan, -1.0f, 1.0f);
    PushParams();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    PushParams();
}

void AudioSource::Play() {
    AudioSystem& audio = Current();
    if (!clip_) {
        // Nothing to play: whatever played stops, as with any Play.
        if (voice_ >= 0) audio.Stop(voice_);
        playingClip_.reset();
        pendingStart_ = 0.0f;
        return;
    }
    if (voice_ < 0) voice_ = audio.AcquireVoice();
    if (voice_ < 0) return;
    double start;
    if (pendingStart_ > 0.0f) {
        // Seconds become frames of the clip: 1.5 s at 44100 Hz starts at frame 66150. A pending
        // time wins over the start from the end that a negative pitch would choose.
        start = static_cast<double>(pendingStart_) * clip_->Frequency();
    } else {
        start = pitch_ < 0.0f ? -1.0 : 0.0;  // backwards from the end
    }
    pendingStart_ = 0.0f;
    reachedEnd_ = false;
    // Kept apart from clip_, which SetClip may swap while the old clip plays; Time and SetTime
    // need the rate of the playing one.
    playingClip_ = clip_;
    audio.Play(voice_, clip_, Params(), start);
}

void AudioSource::Stop() {
    AudioSystem& audio = Current();
    if (voice_ >= 0) {
        audio.ReleaseVoice(voice_);
        voice_ = -1;
    }
    for (int& s : oneShots_) {
        if (s >= 0) audio.ReleaseVoice(s);
        s = -1;
    }
    playingClip_.reset();
    pendingStart_ = 0.0f;
    reachedEnd_ = false;
}

void AudioSource::Pause() {
    AudioSystem& audio = Current();
    if (voice_ >= 0) audio.Pause(voice_);
}

void AudioSource::UnPause() {
    AudioSystem& audio = Current();
    if (voice_ >= 0) audio.Resume(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    AudioSystem& audio = Current();
    // Ended one-shots are freed first, so a sounding one is cut only when all eight entries are
    // still playing.
    ReleaseFinished();
    size_t index = 0;
    bool found = false;
    for (size_t i = 0; i < oneShots_.size(); ++i) {
        if (oneShots_[i] < 0) {
            index = i;
            found = true;
            break;
        }
    }
    if (!found) {
        // All in use: the oldest one makes way.
        index = static_cast<size_t>(nextOneShot_);
        nextOneShot_ = (nextOneShot_ + 1) % kMaxOneShots;
        audio.ReleaseVoice(oneShots_[index]);
        oneShots_[index] = -1;
    }
    int slot = audio.AcquireVoice();
    // The entry is still -1 here, so it counts as free next time.
    if (slot < 0) return;
    oneShots_[index] = slot;
    oneShotScales_[index] = volumeScale;
    VoiceParams p = Params(volumeScale);
    p.loop = false;
    audio.Play(slot, std::move(clip), p, pitch_ < 0.0f ? -1.0 : 0.0);
}

bool AudioSource::IsPlaying() const {
    AudioSystem* audio = Live();
    if (!audio) return false;
    if (voice_ >= 0) {
        VoiceStatus s = audio->Status(voice_);
        if (s.playing && !s.paused) return true;
    }
    // Pause reaches the main voice only, so a sounding one-shot counts even while the main voice
    // is paused.
    for (int slot : oneShots_)
        if (slot >= 0 && audio->Status(slot).playing) return true;
    return false;
}

bool AudioSource::ReachedEnd() const {
    if (reachedEnd_) return true;
    AudioSystem* audio = Live();
    // A voice is released only by Stop or once finished, so a held voice that no longer
    // plays has run out.
    return audio && voice_ >= 0 && !audio->Status(voice_).playing;
}

float AudioSource::Time() const {
    AudioSystem* audio = Live();
    if (!audio || voice_ < 0 || !playingClip_) return pendingStart_;
    VoiceStatus s = audio->Status(voice_);
    if (!s.playing) return 0.0f;
    return static_cast<float>(s.position / playingClip_->Frequency());
}

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds) || seconds < 0.0f) seconds = 0.0f;
    AudioSystem& audio = Current();
    if (voice_ >= 0 && playingClip_ && audio.Status(voice_).playing) {
        double frames = static_cast<double>(seconds) * playingClip_->Frequency();
        double last = playingClip_->Samples();
        // Stays just below the clip's end: with 88200 frames at 44100 Hz, 3 s would be frame
        // 132300 and becomes the largest double under 88200. With nothing playing, the same 3 s
        // falls back to 0 below.
        audio.SetPosition(voice_, frames < last ? frames : std::nextafter(last, 0.0));
        return;
    }
    float length = clip_ ? clip_->Length() : 0.0f;
    pendingStart_ = seconds < length ? seconds : 0.0f;
}

void AudioSource::ReleaseFinished() {
    AudioSystem& audio = Current();
    for (int& s : oneShots_) {
        if (s >= 0 && !audio.Status(s).playing) {
            audio.ReleaseVoice(s);
            s = -1;
        }
    }
    if (voice_ >= 0 && !audio.Status(voice_).playing) {
        audio.ReleaseVoice(voice_);
        voice_ = -1;
        playingClip_.reset();
        // Remembers the end, because after the release ReachedEnd has no voice left to ask.
        reachedEnd_ = true;
    }
}

void AudioSource::OnEnable() {
    // The subsystem must exist before Play, as its constructor starts the output.
    AudioSubsystem::Ensure();
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // Without a matching system there is nothing to release, and Stop would still call
    // AudioSystem::Get through Current.
    if (Live()) Stop();
}

void AudioSource::Update() {
    if (Live()) ReleaseFinished();
}

}  // namespace Engine
