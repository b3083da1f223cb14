#pragma once
// SoundEmitter: plays one clip picked at random from its list on its audio source, cutting
// off the previous one (footsteps, the hit marker). Volume and pitch stay as the source is
// configured. Ownership: clips are shared assets; `source` is a non-owning handle to an audio
// source of the same object (taken from the object, or added, when left unset).

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace Olvesk::GameKit {

class SoundEmitter : public Engine::ComponentT<SoundEmitter> {
public:
    SoundEmitter() = default;
    explicit SoundEmitter(std::vector<std::shared_ptr<Engine::AudioClip>> list, bool playAtAwake = false,
                          Engine::AudioSource* audioSource = nullptr)
        : source(audioSource), clips(std::move(list)), playOnAwake(playAtAwake) {}

    // Stops what plays and starts a random clip. An emitter without clips plays nothing
    // (and says so once).
    void Play();

    void Awake() override;

    Engine::Ref<Engine::AudioSource> source;
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    bool playOnAwake = false;

private:
    bool reportedEmpty = false;
};

}  // namespace Olvesk::GameKit
