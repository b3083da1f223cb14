/*
 * Plays a fixed pool of voices by moving a fractional position through each clip. Mix and Advance
 * share one path: take over the queued commands, move the voices that are playing and not paused,
 * then publish every voice's state for Status. Mix also resamples and sums the sound, while
 * Advance only moves positions. Commands take effect in the order they were submitted, at the
 * start of the next Mix or Advance.
 */
#include "engine/audio/VoiceMixer.h"

#include <cmath>
#include <cstring>

namespace Engine {

// published_ and voices_ keep this size for life, which lets VoiceCount() be read from either side
// without the lock.
VoiceMixer::VoiceMixer(int voiceCount, int outputRate)
    : outputRate_(outputRate > 0 ? outputRate : 48000),
      published_(static_cast<size_t>(voiceCount)),
      voices_(static_cast<size_t>(voiceCount)) {
    pending_.reserve(64);
    working_.reserve(64);
}

void VoiceMixer::Submit(VoiceCommand command) {
    // The slot is checked here because Apply indexes voices_ without a check.
    if (command.slot < 0 || command.slot >= VoiceCount()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(command));
}

VoiceStatus VoiceMixer::Status(int slot) const {
    if (slot < 0 || slot >= VoiceCount()) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    return published_[static_cast<size_t>(slot)];
}

void VoiceMixer::ApplyCommands() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap keeps the lock short: applying the commands happens outside it, so Submit
        // needn't wait for that. working_ must be empty here, as its buffer becomes the new queue.
        working_.swap(pending_);
    }
    for (const VoiceCommand& c : working_) Apply(c);
    working_.clear();
}

void VoiceMixer::Apply(const VoiceCommand& c) {
    Voice& v = voices_[static_cast<size_t>(c.slot)];
    switch (c.type) {
        case VoiceCommandType::Play: {
            v.sequence = c.sequence;
            v.clip = c.clip;
            v.params = c.params;
            v.paused = false;
            v.playing = v.clip != nullptr && v.clip->Samples() > 0;
            double frames = v.clip ? v.clip->Samples() : 0;
            // A negative start means "from the last frame", for backwards playback.
            v.position = c.position < 0.0 ? (frames > 0 ? frames - 1.0 : 0.0) : c.position;
            // A start at or past the end wraps for a loop, so 1200 in a 1000-frame clip begins at
            // 200; a one-time voice ends at once.
            if (v.playing && v.position >= frames) v.playing = WrapOrEnd(v);
            break;
        }
        case VoiceCommandType::Stop:
            v.sequence = c.sequence;
            v.playing = false;
            v.paused = false;
            v.position = 0.0;
            v.clip.reset();
            break;
        case VoiceCommandType::SetParams: v.params = c.params; break;
        case VoiceCommandType::SetTime:
            v.sequence = c.sequence;
            v.position = c.position;
            if (v.playing && v.clip) {
                double frames = v.clip->Samples();
                // A negative time means the start here, unlike in Play, where it means the last
                // frame.
                if (v.position < 0.0) v.position = 0.0;
                if (v.position >= frames) v.playing = WrapOrEnd(v);
            }
            break;
        case VoiceCommandType::Pause:
            v.sequence = c.sequence;
            // A paused voice keeps playing set; Mix and Advance skip it by the paused flag, so its
            // position stands still.
            v.paused = v.playing;
            break;
        case VoiceCommandType::Resume:
            v.sequence = c.sequence;
            v.paused = false;
            break;
    }
}

// Needs a clip. In a 1000-frame loop, 1003.5 becomes 3.5 and, playing backwards, -2 becomes 998,
// since fmod keeps the sign. A one-time voice goes back to 0 and lets go of its clip.
bool VoiceMixer::WrapOrEnd(Voice& v) {
    double frames = v.clip->Samples();
    if (v.position >= 0.0 && v.position < frames) return true;
    if (v.params.loop && frames > 0) {
        v.position = std::fmod(v.position, frames);
        if (v.position < 0.0) v.position += frames;
        return true;
    }
    v.position = 0.0;
    v.clip.reset();
    return false;
}

void VoiceMixer::Publish() {
    std::lock_guard<std::mutex> lock(mutex_);
    int playing = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        published_[i] = {v.sequence, v.playing, v.paused, v.position};
        // Paused voices are counted too.
        playing += v.playing ? 1 : 0;
    }
    playingCount_.store(playing, std::memory_order_relaxed);
}

void VoiceMixer::Mix(float* out, int frames) {
    ApplyCommands();
    // MixVoice adds to the buffer, so it has to start silent. A negative frame count clears
    // nothing.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames > 0 ? frames : 0));
    // Read once, so all voices in this block get the same master gain.
    float master = MasterGain();
    for (Voice& v : voices_)
        if (v.playing && !v.paused) MixVoice(v, out, frames, master);
    Publish();
}

void VoiceMixer::Advance(double seconds) {
    ApplyCommands();
    for (Voice& v : voices_) {
        if (!v.playing || v.paused) continue;
        // Counts clip frames, so the output rate plays no part: 0.5 s at pitch 2 in a 44100 Hz
        // clip moves 44100 frames.
        v.position += seconds * v.params.pitch * v.clip->Frequency();
        v.playing = WrapOrEnd(v);
    }
    Publish();
}

void VoiceMixer::MixVoice(Voice& v, float* out, int frames, float master) {
    const AudioClip& clip = *v.clip;
    const float* data = clip.Data().data();
    const int clipFrames = clip.Samples();
    const double length = clipFrames;
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 moves 0.91875 frames at 48000 Hz. A
    // negative pitch makes the step negative.
    const double step = static_cast<double>(v.params.pitch) * clip.Frequency() / outputRate_;
    const float groupGain = v.params.group ? v.params.group->EffectiveGain() : 1.0f;
    const float gain = v.params.volume * groupGain * master;
    const float pan = v.params.pan;
    // Pan only lowers the far side: 0.5 halves the left and leaves the right at full gain, and 0
    // leaves both alone.
    const float gl = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
    const float gr = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
    const bool loop = v.params.loop;
    const bool stereo = clip.Channels() == 2;

    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        if (pos >= length || pos < 0.0) {
            v.position = pos;
            if (!WrapOrEnd(v)) return;
            pos = v.position;
        }
        int i0 = static_cast<int>(pos);
        float frac = static_cast<float>(pos - i0);
        int i1 = i0 + 1;
        // The last frame has no successor to blend with: a loop blends into frame 0 so the seam
        // stays smooth, a one-time voice holds its last frame.
        if (i1 >= clipFrames) i1 = loop ? 0 : i0;
        float l, r;
        if (stereo) {
            float l0 = data[2 * i0], l1 = data[2 * i1];
            float r0 = data[2 * i0 + 1], r1 = data[2 * i1 + 1];
            l = l0 + (l1 - l0) * frac;
            r = r0 + (r1 - r0) * frac;
        } else {
            float s0 = data[i0], s1 = data[i1];
            l = r = s0 + (s1 - s0) * frac;
        }
        // The sum isn't limited here, so several loud voices can go beyond 1.0.
        out[2 * i] += l * gl;
        out[2 * i + 1] += r * gr;
        pos += step;
    }
    v.position = pos;
    // Settles the position before Publish, so a clip that runs out exactly at the end of the block
    // is reported as ended now, not one block later.
    v.playing = WrapOrEnd(v);
}

}  // namespace Engine
