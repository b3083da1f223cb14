#pragma once
// The audio mixer the settings' volume step drives, held once found.
//
// The hold is weak: the resources registry of the running App owns the mixer, so a held
// mixer never outlives the engine that made it (tests build many Apps in one process).

#include <memory>

namespace Engine {
class AudioMixer;
}

namespace Olvesk::GameKit::Utils::Helpers {

// The held "Mixer" resource; loads it when none is held. Null while the resource does not
// exist, and the next call tries the load again.
std::shared_ptr<Engine::AudioMixer> Mixer();

}  // namespace Olvesk::GameKit::Utils::Helpers
