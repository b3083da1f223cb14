/*
 * Forwards the master volume and pause state to the shared AudioSystem. The setters first call
 * AudioSubsystem::Ensure, while the getters only read.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

float AudioListener::Volume() { return AudioSystem::Get().MasterVolume(); }

void AudioListener::SetVolume(float volume) {
    AudioSubsystem::Ensure();
    AudioSystem::Get().SetMasterVolume(volume);
}

bool AudioListener::Pause() { return AudioSystem::Get().Paused(); }

void AudioListener::SetPause(bool paused) {
    AudioSubsystem::Ensure();
    AudioSystem::Get().SetPaused(paused);
}

}  // namespace Engine
