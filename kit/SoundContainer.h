#pragma once
// SoundContainer: short sound effects by name through one audio source. It plays one sound at
// a time: a request interrupts the playing sound only with an equal or higher priority (any
// request passes while the source is idle), every sound waits out its own delay before it can
// start again (on scaled time, so cooldowns stand still at time scale 0), and the pitch varies
// at random around each sound's base pitch. Every refusal is silent.
//
// Ownership: the sound list is the component's own data; `source` is a non-owning handle to
// an audio source of the same object (taken from the object, or added, when left unset).

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "kit/Sound.h"

namespace Olvesk::GameKit {

class SoundContainer : public Engine::ComponentT<SoundContainer> {
public:
    using Sound = GameKit::Sound;

    SoundContainer() = default;
    explicit SoundContainer(std::vector<Sound> list, Engine::AudioSource* audioSource = nullptr)
        : sounds(std::move(list)), source(audioSource) {}

    // Plays sound id at its own volume and its base pitch plus a random offset.
    void PlaySound(std::string_view id);
    // ... at its own volume and exactly this pitch.
    void PlaySound(std::string_view id, float pitch);
    // ... at exactly this pitch and volume (pitch first).
    void PlaySound(std::string_view id, float pitch, float volume);

    bool IsPlaying() const;
    void StopSound();

    const std::vector<Sound>& Sounds() const { return sounds; }
    // Priority of the sound started last; kept after it has ended.
    int LastPriority() const { return lastPriority; }
    Engine::AudioSource* Source() const { return source.Get(); }

    void Awake() override;
    void Update() override;

private:
    // Finds the first sound named id and decides whether it may start now. index: its
    // position in sounds, or -1.
    bool Check(std::string_view id, int& index) const;
    void Play(int index, float volume, float pitch);

    std::vector<Sound> sounds;
    Engine::Ref<Engine::AudioSource> source;
    int lastPriority = 0;
};

}  // namespace Olvesk::GameKit
