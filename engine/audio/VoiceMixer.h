#pragma once
// VoiceMixer: the audio side of the sound system. It owns a fixed pool of voices (one playing
// clip each) and mixes them into interleaved stereo float frames at the output rate.
//
// Thread boundary: the game thread only calls Submit() (queues a command) and Status() (reads
// the state published after the last mix); the audio side -- SDL's callback, or the frame step
// when there is no device -- calls Mix() or Advance(), which apply the queued commands first.
// Both sides meet under one short mutex; nothing else is shared except the atomic gains of
// the mixer groups and the master volume. With no audio thread everything runs in the step.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;  // playback rate; negative plays backwards
    float pan = 0.0f;    // -1 left .. +1 right
    bool loop = false;
    std::shared_ptr<AudioMixerGroup> group;  // null: straight to the master
};

enum class VoiceCommandType : uint8_t { Play, Stop, SetParams, SetTime, Pause, Resume };

struct VoiceCommand {
    VoiceCommandType type = VoiceCommandType::Stop;
    int slot = -1;
    uint32_t sequence = 0;                  // echoed in the status once applied (not by SetParams)
    std::shared_ptr<const AudioClip> clip;  // Play only
    VoiceParams params;                     // Play and SetParams
    double position = 0.0;                  // Play and SetTime, in clip frames; < 0: from the end
};

struct VoiceStatus {
    uint32_t sequence = 0;
    bool playing = false;
    bool paused = false;
    double position = 0.0;  // clip frames
};

class VoiceMixer {
public:
    VoiceMixer(int voiceCount, int outputRate);
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    int OutputRate() const { return outputRate_; }

    // Game thread.
    void Submit(VoiceCommand command);
    VoiceStatus Status(int slot) const;
    void SetMasterGain(float gain) { master_.store(gain, std::memory_order_relaxed); }
    float MasterGain() const { return master_.load(std::memory_order_relaxed); }

    // Audio side. Mix overwrites `frames` stereo frames (2 floats each) in out.
    void Mix(float* out, int frames);
    // Moves every playing voice on by `seconds` without producing sound (the null output).
    void Advance(double seconds);
    int PlayingVoices() const { return playingCount_.load(std::memory_order_relaxed); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0.0;
        uint32_t sequence = 0;
        bool playing = false;
        bool paused = false;
    };

    void ApplyCommands();
    void Apply(const VoiceCommand& c);
    void Publish();
    void MixVoice(Voice& v, float* out, int frames, float master);
    static bool WrapOrEnd(Voice& v);  // false when a one-time voice ran off its clip

    int outputRate_;
    std::atomic<float> master_{1.0f};
    mutable std::mutex mutex_;
    std::vector<VoiceCommand> pending_;   // guarded by mutex_
    std::vector<VoiceStatus> published_;  // guarded by mutex_
    std::vector<VoiceCommand> working_;   // audio side
    std::vector<Voice> voices_;           // audio side
    std::atomic<int> playingCount_{0};
};

}  // namespace Engine
