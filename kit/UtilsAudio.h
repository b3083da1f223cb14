#pragma once
// Utils::PlayAudio: a fire-and-forget sound on a temporary object of its own, mixed 2D. The
// object is named after the clip with "_source" appended and removes itself one second after
// the clip would have ended (on scaled time, like every timed destruction).

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Olvesk::GameKit::Utils {

// A null clip plays nothing and creates no object (one error line).
void PlayAudio(std::shared_ptr<Engine::AudioClip> clip, float volume = 1.0f, float pitch = 1.0f);

}  // namespace Olvesk::GameKit::Utils
