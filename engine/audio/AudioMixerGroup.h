#pragma once
// AudioMixerGroup: one bus of an AudioMixer. Sources routed to it are scaled by its gain and by
// the gains of its parent groups. The gain is an atomic so the audio callback can read it
// while the game thread changes the mixer's exposed parameters; no command round trip needed.
// Owned by its AudioMixer (shared_ptr, so a source keeps a routed group alive).

#include <atomic>
#include <memory>
#include <string>

namespace Engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return parent_; }

    // Linear gain of this group alone (1 = unit).
    float Gain() const { return gain_.load(std::memory_order_relaxed); }
    void SetGain(float linear) { gain_.store(linear, std::memory_order_relaxed); }
    // This group's gain times every ancestor's; safe from the audio thread.
    float EffectiveGain() const {
        float g = Gain();
        for (const AudioMixerGroup* p = parent_.get(); p != nullptr; p = p->parent_.get()) g *= p->Gain();
        return g;
    }

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    std::atomic<float> gain_{1.0f};
};

}  // namespace Engine
