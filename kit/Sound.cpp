/*
 * Paces the starts of one sound: Play arms the cooldown that Tick runs down.
 */
#include "kit/Sound.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Random.h"
#include "kit/Utils.h"

namespace Olvesk::GameKit {

float Sound::Pitch() const { return pitch + Engine::Random::Range(-pitchRange, pitchRange); }

std::shared_ptr<Engine::AudioClip> Sound::Play() {
    if (cooldown > 0.0f) return nullptr;
    // Restarted before the pick, so drawing an empty entry also costs the full delay.
    cooldown = delay;
    return Utils::RandomElement(clips);
}

void Sound::Tick(float dt) {
    if (cooldown > 0.0f) cooldown -= dt;
}

}  // namespace Olvesk::GameKit
