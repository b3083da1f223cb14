/*
 * Keeps a list of volume groups and a table of named parameters that set their gains. SetFloat
 * looks a name up, stores the clamped decibels and writes the linear gain into the group, where
 * EffectiveGain multiplies it with those of the parents. The constructor puts Master first in the
 * list, which Master() and the default parent in AddGroup depend on.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault(std::string name) {
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    mixer->AddGroup("Music");
    mixer->AddGroup("Effects");
    mixer->ExposeVolume("volume", mixer->Master());
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& groupName,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    if (!parent) parent = Master();
    auto group = std::make_shared<AudioMixerGroup>(groupName, std::move(parent));
    groups_.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& g : groups_)
        if (subPath.empty() || g->Name() == subPath) found.push_back(g);
    return found;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& groupName) const {
    for (const auto& g : groups_)
        if (g->Name() == groupName) return g;
    return nullptr;
}

void AudioMixer::ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group) {
    // A name exposed before is pointed at the new group and keeps its level, which that group
    // takes on at once; this way one name never has two entries.
    for (auto& e : exposed_) {
        if (e.name == parameter) {
            e.group = std::move(group);
            e.group->SetGain(DecibelsToLinear(e.decibels));
            return;
        }
    }
    group->SetGain(1.0f);
    exposed_.push_back({parameter, 0.0f, std::move(group)});
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    for (auto& e : exposed_) {
        if (e.name != parameter) continue;
        if (std::isnan(decibels)) decibels = kSilenceDb;
        // The clamped value is what GetFloat reports later: setting 30 stores 20, a gain of 10.
        e.decibels = Mathf::Clamp(decibels, kSilenceDb, kMaxDb);
        e.group->SetGain(DecibelsToLinear(e.decibels));
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    for (const auto& e : exposed_) {
        if (e.name == parameter) {
            decibels = e.decibels;
            return true;
        }
    }
    return false;
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // At -80 the formula would still give 0.0001, so the floor is cut to true silence. The negated
    // test sends NaN here too.
    if (!(decibels > kSilenceDb)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear) {
    // Zero and negative input have no usable logarithm, and NaN also fails the test. For 0.5 the
    // result is about -6 dB.
    if (!(linear > 0.0f)) return kSilenceDb;
    return Mathf::Max(kSilenceDb, 20.0f * std::log10(linear));
}

}  // namespace Engine
