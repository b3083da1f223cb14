#pragma once
// ContentAudio: the scenes' sound wiring. Clips come from the generated sound set
// ("audio/<name>"); every source made here is routed to the master group of the "Mixer"
// resource, so the sound setting mutes it (without a mixer it plays straight to the master).

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Sound.h"

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Olvesk::GameKit {
class SoundContainer;
class SoundEmitter;
}  // namespace Olvesk::GameKit

namespace Trevane::Content {

class ContentAudio {
public:
    static std::shared_ptr<Engine::AudioClip> Clip(std::string_view name);
    static std::vector<std::shared_ptr<Engine::AudioClip>> Clips(std::initializer_list<const char*> names);
    // A 2D source on obj, routed to the mixer.
    static Engine::AudioSource* AddSource(Engine::GameObject& obj, float volume = 1.0f);

    // One entry of a sound container: clip variants, priority, volume, pitch spread, cooldown.
    static Olvesk::GameKit::Sound MakeSound(std::string id, std::initializer_list<const char*> clips, int priority,
                                            float volume, float pitchRange, float delay);
    static Olvesk::GameKit::SoundContainer* AddContainer(Engine::GameObject& obj,
                                                         std::vector<Olvesk::GameKit::Sound> sounds);
    static Olvesk::GameKit::SoundEmitter* AddEmitter(Engine::GameObject& obj, std::initializer_list<const char*> clips,
                                                     float volume);
};

}  // namespace Trevane::Content
