#include "flow/UtilsMixer.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/Resources.h"

namespace Olvesk::GameKit::Utils::Helpers {

namespace {
std::weak_ptr<Engine::AudioMixer>& Held() {
    static std::weak_ptr<Engine::AudioMixer> held;
    return held;
}
}  // namespace

std::shared_ptr<Engine::AudioMixer> Mixer() {
    if (std::shared_ptr<Engine::AudioMixer> mixer = Held().lock()) return mixer;
    // The mixer loader belongs to the audio subsystem; make sure it is registered. Without a
    // mixer the master volume serves, and that is no error worth a line on every apply.
    Engine::AudioSubsystem::Ensure();
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::Resources::Find<Engine::AudioMixer>("Mixer");
    Held() = mixer;
    return mixer;
}

}  // namespace Olvesk::GameKit::Utils::Helpers
