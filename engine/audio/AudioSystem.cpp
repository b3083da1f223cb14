/*
 * Turns game-thread sound calls into numbered mixer commands and keeps, for each voice slot, a
 * prediction of the state the latest command leads to. Play, Stop, SetPosition, Pause and Resume
 * each take the slot's next sequence number, store the prediction under it and submit the command.
 * Status then compares that number with the one the mixer last published to choose between the
 * two. Slots come from a free list, and ReleaseVoice stops a voice before its slot goes back
 * there. Sequence numbers run on when a slot is reused.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace Engine {
namespace {
std::unique_ptr<AudioSystem>& Instance() {
    static std::unique_ptr<AudioSystem> instance;
    return instance;
}
}  // namespace

AudioSystem& AudioSystem::Get() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<AudioSystem>();
    return *instance;
}

AudioSystem* AudioSystem::TryGet() { return Instance().get(); }

void AudioSystem::Reset() { Instance().reset(); }

AudioSystem::AudioSystem() : mixer_(kVoices, kOutputRate), slots_(kVoices) {
    // The counter outlives each system and the first one gets epoch 1, so a system made after
    // Reset() never shares the number of the one before it.
    static uint32_t epochs = 0;
    epoch_ = ++epochs;
    freeSlots_.reserve(kVoices);
    // Filled from the top down because AcquireVoice takes from the back: slot 0 is handed out
    // first.
    for (int i = kVoices - 1; i >= 0; --i) freeSlots_.push_back(i);
}

// The device's callback holds a pointer to mixer_, so the device is closed before any member is
// destroyed.
AudioSystem::~AudioSystem() { device_.Close(); }

void AudioSystem::FillFromMixer(void* mixer, float* out, int frames) {
    static_cast<VoiceMixer*>(mixer)->Mix(out, frames);
}

void AudioSystem::StartOutput(bool headless) {
    // The first choice holds: a later call with another headless value changes nothing.
    if (output_ != AudioOutputKind::None) return;
    const char* forced = std::getenv("TREVANE_AUDIO");
    bool forceNull = forced != nullptr && std::strcmp(forced, "null") == 0;
    if (!headless && !forceNull) {
        std::string reason;
        if (device_.Open(kOutputRate, &AudioSystem::FillFromMixer, &mixer_, reason)) {
            output_ = AudioOutputKind::Device;
            Log::Info("Audio: output device opened at " + std::to_string(kOutputRate) + " Hz");
            return;
        }
        output_ = AudioOutputKind::Null;
        Log::Info("Audio: no output device (" + reason + "); using the null output");
        return;
    }
    output_ = AudioOutputKind::Null;
    Log::Info("Audio: using the null output");
}

void AudioSystem::SetMasterVolume(float volume) {
    // NaN becomes 0 before the clamp, so it can't reach the gain that multiplies every sample.
    masterVolume_ = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
    ApplyMasterGain();
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    ApplyMasterGain();
}

void AudioSystem::ApplyMasterGain() { mixer_.SetMasterGain(paused_ ? 0.0f : masterVolume_); }

int AudioSystem::AcquireVoice() {
    if (freeSlots_.empty()) {
        // One line for each spell of full voices; ReleaseVoice arms the message again.
        if (!warnedFull_) {
            Log::Info("Audio: all " + std::to_string(kVoices) + " voices busy; sound dropped");
            warnedFull_ = true;
        }
        return -1;
    }
    int slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[static_cast<size_t>(slot)].used = true;
    return slot;
}

void AudioSystem::ReleaseVoice(int slot) {
    // A second release of the same slot must stop here, or the slot would be in the free list
    // twice and go to two sources.
    if (!Valid(slot) || !slots_[static_cast<size_t>(slot)].used) return;
    Stop(slot);
    SlotState& s = slots_[static_cast<size_t>(slot)];
    s.used = false;
    s.params = {};
    freeSlots_.push_back(slot);
    warnedFull_ = false;
}

uint32_t AudioSystem::Next(int slot) { return ++slots_[static_cast<size_t>(slot)].sequence; }

void AudioSystem::Play(int slot, std::shared_ptr<const AudioClip> clip, const VoiceParams& params, double startFrames) {
    if (!Valid(slot)) return;
    SlotState& s = slots_[static_cast<size_t>(slot)];
    VoiceCommand c;
    c.type = VoiceCommandType::Play;
    c.slot = slot;
    c.sequence = Next(slot);
    c.params = params;
    c.position = startFrames;
    // The length is read now because the clip is moved into the command below.
    double frames = clip ? clip->Samples() : 0;
    s.predicted.sequence = c.sequence;
    s.predicted.playing = clip != nullptr && frames > 0;
    s.predicted.paused = false;
    // Mirrors the mixer's own rule: a negative start in a clip of 1000 frames predicts position
    // 999.
    s.predicted.position = startFrames < 0.0 ? (frames > 0 ? frames - 1.0 : 0.0) : startFrames;
    s.params = params;
    c.clip = std::move(clip);
    mixer_.Submit(std::move(c));
}

void AudioSystem::Stop(int slot) {
    if (!Valid(slot)) return;
    SlotState& s = slots_[static_cast<size_t>(slot)];
    VoiceCommand c;
    c.type = VoiceCommandType::Stop;
    c.slot = slot;
    c.sequence = Next(slot);
    s.predicted = {c.sequence, false, false, 0.0};
    mixer_.Submit(std::move(c));
}

// Takes no sequence number, so changing the volume of a running voice doesn't make Status fall
// back to an older prediction.
void AudioSystem::SetParams(int slot, const VoiceParams& params) {
    if (!Valid(slot)) return;
    slots_[static_cast<size_t>(slot)].params = params;
    VoiceCommand c;
    c.type = VoiceCommandType::SetParams;
    c.slot = slot;
    c.params = params;
    mixer_.Submit(std::move(c));
}

void AudioSystem::SetPosition(int slot, double frames) {
    if (!Valid(slot)) return;
    // Read before Next(): once the number has moved on, Status would return the old prediction
    // instead of the published state.
    VoiceStatus current = Status(slot);
    VoiceCommand c;
    c.type = VoiceCommandType::SetTime;
    c.slot = slot;
    c.sequence = Next(slot);
    c.position = frames;
    slots_[static_cast<size_t>(slot)].predicted = {c.sequence, current.playing, current.paused,
                                                   frames < 0.0 ? 0.0 : frames};
    mixer_.Submit(std::move(c));
}

void AudioSystem::Pause(int slot) {
    if (!Valid(slot)) return;
    VoiceStatus current = Status(slot);
    VoiceCommand c;
    c.type = VoiceCommandType::Pause;
    c.slot = slot;
    c.sequence = Next(slot);
    // Paused is set from playing, as the mixer does, so pausing a stopped voice leaves it
    // unpaused. A paused voice still counts as playing.
    slots_[static_cast<size_t>(slot)].predicted = {c.sequence, current.playing, current.playing, current.position};
    mixer_.Submit(std::move(c));
}

void AudioSystem::Resume(int slot) {
    if (!Valid(slot)) return;
    VoiceStatus current = Status(slot);
    VoiceCommand c;
    c.type = VoiceCommandType::Resume;
    c.slot = slot;
    c.sequence = Next(slot);
    slots_[static_cast<size_t>(slot)].predicted = {c.sequence, current.playing, false, current.position};
    mixer_.Submit(std::move(c));
}

VoiceStatus AudioSystem::Status(int slot) const {
    if (!Valid(slot)) return {};
    const SlotState& s = slots_[static_cast<size_t>(slot)];
    VoiceStatus published = mixer_.Status(slot);
    // If Play took number 7 and the mixer last published 6, the prediction answers; once 7 is
    // published, the mixer's real position does, including the end of the clip.
    return published.sequence == s.sequence ? published : s.predicted;
}

void AudioSystem::EndFrame(float unscaledDeltaTime) {
    if (output_ == AudioOutputKind::Device) return;  // the device's callback moves the voices
    // A zero step leaves queued commands waiting for the next frame; until then Status answers
    // from the predictions.
    if (unscaledDeltaTime > 0.0f) mixer_.Advance(unscaledDeltaTime);
}

}  // namespace Engine
