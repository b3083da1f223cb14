/*
 * Loads clips by name and attaches ready-wired audio components to scene objects. AddContainer and
 * AddEmitter both create their source through AddSource, then hand it to the new component, so
 * volume and mixer routing are settled in one place. Clip lists go through Clips, for single
 * emitters and for the entries made by MakeSound alike.
 */
#include "content/ContentAudio.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "flow/UtilsMixer.h"
#include "kit/SoundContainer.h"
#include "kit/SoundEmitter.h"

namespace Trevane::Content {

std::shared_ptr<Engine::AudioClip> ContentAudio::Clip(std::string_view name) {
    return Engine::Resources::Load<Engine::AudioClip>("audio/" + std::string(name));
}

// A clip that fails to load is skipped, so the result keeps the given order but may be shorter
// than the list, or empty; an index into it need not match the index of the name.
std::vector<std::shared_ptr<Engine::AudioClip>> ContentAudio::Clips(std::initializer_list<const char*> names) {
    std::vector<std::shared_ptr<Engine::AudioClip>> out;
    for (const char* name : names)
        if (auto clip = Clip(name)) out.push_back(std::move(clip));
    return out;
}

Engine::AudioSource* ContentAudio::AddSource(Engine::GameObject& obj, float volume) {
    auto* source = obj.AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetVolume(volume);
    if (auto mixer = Olvesk::GameKit::Utils::Helpers::Mixer()) source->SetOutputAudioMixerGroup(mixer->Master());
    return source;
}

Olvesk::GameKit::Sound ContentAudio::MakeSound(std::string id, std::initializer_list<const char*> clips, int priority,
                                               float volume, float pitchRange, float delay) {
    Olvesk::GameKit::Sound s;
    s.id = std::move(id);
    s.priority = priority;
    s.volume = volume;
    s.pitchRange = pitchRange;
    s.delay = delay;
    s.clips = Clips(clips);
    return s;
}

// The source stays at the default volume of 1 because each Sound carries its own. Every call adds
// another source to the object.
Olvesk::GameKit::SoundContainer* ContentAudio::AddContainer(Engine::GameObject& obj,
                                                            std::vector<Olvesk::GameKit::Sound> sounds) {
    Engine::AudioSource* source = AddSource(obj);
    return obj.AddComponent<Olvesk::GameKit::SoundContainer>(std::move(sounds), source);
}

Olvesk::GameKit::SoundEmitter* ContentAudio::AddEmitter(Engine::GameObject& obj,
                                                        std::initializer_list<const char*> clips, float volume) {
    Engine::AudioSource* source = AddSource(obj, volume);
    return obj.AddComponent<Olvesk::GameKit::SoundEmitter>(Clips(clips), false, source);
}

}  // namespace Trevane::Content
