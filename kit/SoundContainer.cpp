/*
 * Every PlaySound overload runs Check and then Play, differing only in where volume and pitch come
 * from. Check decides by name, priority and clip list without changing any state. Play then asks
 * the Sound for a clip, which its cooldown may still refuse, and cuts off the current sound only
 * once it has both a clip and a source.
 */
#include "kit/SoundContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Olvesk::GameKit {

void SoundContainer::Awake() {
    // The container cannot work without a source of its own object; the editor adds one with
    // the component, so do the same for objects built in code.
    if (!source) source = GetComponent<Engine::AudioSource>();
    if (!source) {
        Engine::AudioSource* added = GetGameObject().AddComponent<Engine::AudioSource>();
        if (added) added->SetPlayOnAwake(false);
        source = added;
    }
}

void SoundContainer::Update() {
    const float dt = Engine::Time::DeltaTime();
    for (Sound& s : sounds) s.Tick(dt);
}

void SoundContainer::PlaySound(std::string_view id) {
    int index;
    if (!Check(id, index)) return;
    const Sound& s = sounds[static_cast<std::size_t>(index)];
    const float volume = s.Volume();
    // Drawn before the cooldown is tested, so a request that Play turns down still uses up a
    // random number.
    const float pitch = s.Pitch();
    Play(index, volume, pitch);
}

void SoundContainer::PlaySound(std::string_view id, float pitch) {
    int index;
    if (!Check(id, index)) return;
    Play(index, sounds[static_cast<std::size_t>(index)].Volume(), pitch);
}

void SoundContainer::PlaySound(std::string_view id, float pitch, float volume) {
    int index;
    if (!Check(id, index)) return;
    Play(index, volume, pitch);
}

bool SoundContainer::IsPlaying() const {
    const Engine::AudioSource* s = source.Get();
    return s && s->IsPlaying();
}

void SoundContainer::StopSound() {
    if (Engine::AudioSource* s = source.Get()) s->Stop();
}

// Always writes index, which is why callers may pass it uninitialised.
bool SoundContainer::Check(std::string_view id, int& index) const {
    index = -1;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i].ID() == id) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) return false;
    const Sound& s = sounds[static_cast<std::size_t>(index)];
    // While a sound of priority 5 plays, a request with 4 is refused and one with 5 passes. Once
    // the source is idle, the old priority no longer counts.
    if (IsPlaying() && s.Priority() < lastPriority) return false;
    // Sound::Play picks from the list and needs at least one entry.
    return !s.Clips().empty();
}

void SoundContainer::Play(int index, float volume, float pitch) {
    Sound& s = sounds[static_cast<std::size_t>(index)];
    std::shared_ptr<Engine::AudioClip> clip = s.Play();
    // Null means a running cooldown or an empty clip entry. Leaving before Stop lets the current
    // sound play on and keeps its priority in force.
    if (!clip) return;
    Engine::AudioSource* src = source.Get();
    if (!src) return;  // the source was removed from the object: nothing can sound
    // Recorded only after the last refusal, so a request that never sounds cannot raise the bar
    // for later ones.
    lastPriority = s.Priority();
    src->Stop();
    src->SetVolume(volume);
    src->SetPitch(pitch);
    src->SetClip(std::move(clip));
    src->Play();
}

}  // namespace Olvesk::GameKit
