#pragma once
// Sound: one named entry of a SoundContainer's list, as designers edit it on the component.
// It carries its clip variants and its own cooldown; the container asks it for a clip and
// steps the cooldown once per frame. Plain value type: the clips are shared assets, the
// record owns nothing else. Designer ranges (priority 0..128, volume 0..1, pitch -2..2,
// pitchRange 0..1) are editor sliders only and are never clamped here.

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Olvesk::GameKit {

class Sound {
public:
    std::string id;
    int priority = 0;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pitchRange = 0.0f;
    float delay = 0.0f;  // seconds of scaled time between two starts of this sound
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    // Run-time only: time left before the sound may start again (0 or below: ready).
    float cooldown = 0.0f;

    const std::string& ID() const { return id; }
    int Priority() const { return priority; }
    float Volume() const { return volume; }
    const std::vector<std::shared_ptr<Engine::AudioClip>>& Clips() const { return clips; }
    // pitch plus a fresh draw over -pitchRange .. +pitchRange (both ends included).
    float Pitch() const;

    // Null while the cooldown runs. Otherwise restarts the cooldown at delay and returns one
    // clip picked at random (which may itself be an empty entry). Needs a non-empty clips.
    std::shared_ptr<Engine::AudioClip> Play();

    // Per-frame step: lowers a running cooldown by dt. Not clamped at 0.
    void Tick(float dt);
};

}  // namespace Olvesk::GameKit
