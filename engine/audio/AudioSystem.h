#pragma once
// AudioSystem: the game-thread side of sound. It owns the VoiceMixer, the output (the sound
// card through the platform layer's AudioOut, or the null output that moves every voice on
// by the frame time), the master volume and the allocation of voice slots to sources.
// Sources talk to it; it turns their calls into mixer commands and answers "is it playing,
// where" from the mixer's published state -- or, until the audio side has caught up with the
// latest command, from what that command implies (so Play() followed by IsPlaying() is true
// at once, whatever the device's latency).
//
// One instance per run behind Get(); Reset() drops it (the App does at teardown), closing
// the device. Main thread only, like all game code.

#include <memory>
#include <vector>

#include "engine/audio/VoiceMixer.h"
#include "engine/platform/AudioOut.h"

namespace Engine {

enum class AudioOutputKind { None, Null, Device };

class AudioSystem {
public:
    static constexpr int kVoices = 128;
    static constexpr int kOutputRate = 48000;

    static AudioSystem& Get();
    // The live system or null, without creating one (for teardown paths).
    static AudioSystem* TryGet();
    static void Reset();
    // Changes with every new system, so holders of voice slots can tell theirs are gone.
    uint32_t Epoch() const { return epoch_; }

    // Chooses the output: the device unless headless (or TREVANE_AUDIO=null), the null output
    // when no device opens (one information line either way). Idempotent.
    void StartOutput(bool headless);
    AudioOutputKind Output() const { return output_; }

    // Master listener volume, 0..1 (clamped).
    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    bool Paused() const { return paused_; }
    void SetPaused(bool paused);

    // Voice slots. Acquire returns -1 when every voice is busy (the sound is dropped).
    int AcquireVoice();
    void ReleaseVoice(int slot);

    // startFrames < 0 starts at the end (backwards playback).
    void Play(int slot, std::shared_ptr<const class AudioClip> clip, const VoiceParams& params, double startFrames);
    void Stop(int slot);
    void SetParams(int slot, const VoiceParams& params);
    void SetPosition(int slot, double frames);
    void Pause(int slot);
    void Resume(int slot);
    VoiceStatus Status(int slot) const;

    // The frame step: with the null output, moves every voice on by dt seconds.
    void EndFrame(float unscaledDeltaTime);
    // Mixes frames stereo frames into out (2 floats per frame) now, whatever the output; used
    // by tests and benchmarks to check what is heard.
    void Mix(float* out, int frames) { mixer_.Mix(out, frames); }
    VoiceMixer& Mixer() { return mixer_; }

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

private:
    // AudioOut's fill function: the mixer's next block, on the audio thread.
    static void FillFromMixer(void* mixer, float* out, int frames);
    struct SlotState {
        bool used = false;
        uint32_t sequence = 0;
        VoiceStatus predicted;
        VoiceParams params;
    };
    uint32_t Next(int slot);
    bool Valid(int slot) const { return slot >= 0 && slot < static_cast<int>(slots_.size()); }
    void ApplyMasterGain();

    VoiceMixer mixer_;
    AudioOut device_;
    AudioOutputKind output_ = AudioOutputKind::None;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
    std::vector<SlotState> slots_;
    std::vector<int> freeSlots_;
    bool warnedFull_ = false;
    uint32_t epoch_ = 0;
};

}  // namespace Engine
