/*
 * Awake settles on an audio source before anything can sound, and Play then restarts that source
 * with a clip drawn through Utils::RandomElement.
 */
#include "kit/SoundEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "kit/Utils.h"

namespace Olvesk::GameKit {

void SoundEmitter::Awake() {
    if (!source) source = GetComponent<Engine::AudioSource>();
    if (!source) {
        Engine::AudioSource* added = GetGameObject().AddComponent<Engine::AudioSource>();
        // Off, so the added source waits for Play instead of starting by itself.
        if (added) added->SetPlayOnAwake(false);
        source = added;
    }
    if (playOnAwake) Play();
}

void SoundEmitter::Play() {
    Engine::AudioSource* src = source.Get();
    if (!src) return;
    // RandomElement asserts on an empty list, so this check has to come before the pick.
    if (clips.empty()) {
        if (!reportedEmpty) {
            Engine::Log::Error("SoundEmitter '" + GetGameObject().Name() + "' has no clips to play");
            reportedEmpty = true;
        }
        return;
    }
    if (src->IsPlaying()) src->Stop();
    src->SetClip(Utils::RandomElement(clips));
    src->Play();
}

}  // namespace Olvesk::GameKit
