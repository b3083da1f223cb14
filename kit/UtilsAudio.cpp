/*
 * Sets up a throwaway object with its own audio source for one clip, starts it and schedules the
 * object's removal.
 */
#include "kit/UtilsAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Olvesk::GameKit::Utils {

void PlayAudio(std::shared_ptr<Engine::AudioClip> clip, float volume, float pitch) {
    if (!clip) {
        Engine::Log::Error("PlayAudio: no clip to play");
        return;
    }
    Engine::GameObject* go = Engine::GameObject::Create(clip->Name() + "_source");
    if (!go) return;
    Engine::AudioSource* source = go->AddComponent<Engine::AudioSource>();
    // Read before the clip is moved into the source, because the moved-from pointer is null. A 2
    // second clip gives 3 seconds.
    const float lifetime = clip->Length() + 1.0f;
    if (source) {
        source->SetPlayOnAwake(false);
        source->SetSpatialBlend(0.0f);
        source->SetVolume(volume);
        source->SetPitch(pitch);
        source->SetClip(std::move(clip));
        source->Play();
    }
    // Outside the check above, so the object goes away even when it got no source.
    Engine::Destroy(go, lifetime);
}

}  // namespace Olvesk::GameKit::Utils
