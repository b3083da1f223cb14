#pragma once
// AudioMixer: a tree of groups (buses) with parameters exposed by name, each one the volume of
// a group in decibels. The game's resource "Mixer" has the groups Master, Music and Effects and
// exposes the Master volume as "volume"; -80 dB (or lower) is silence, 0 dB unit gain.
// Loaded through Resources::Load<AudioMixer>("Mixer"); one instance per name and run.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

class AudioMixer {
public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    explicit AudioMixer(std::string name);
    // The game's default layout described above.
    static std::shared_ptr<AudioMixer> CreateDefault(std::string name);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& Master() const { return groups_.front(); }
    // parent null: under Master.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& groupName,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // Groups whose name equals subPath, or the whole list for an empty path.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& groupName) const;

    // Exposes the volume of group under name; starts at 0 dB.
    void ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group);
    // False for a name that is not exposed (nothing changes). Values are clamped to -80..20 dB.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;
    // Back to 0 dB.
    bool ClearFloat(const std::string& parameter) { return SetFloat(parameter, 0.0f); }

    static float DecibelsToLinear(float decibels);
    static float LinearToDecibels(float linear);

private:
    struct Exposed {
        std::string name;
        float decibels = 0.0f;
        std::shared_ptr<AudioMixerGroup> group;
    };
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace Engine
