#include "kit/MusicManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"

namespace Olvesk::GameKit {

MusicManager* MusicManager::Instance() { return instance.Get(); }

void MusicManager::Play() {
    if (MusicManager* m = Instance()) m->Shuffle();
}

void MusicManager::Play(int index) {
    if (MusicManager* m = Instance()) m->Shuffle(index);
}

void MusicManager::Awake() {
    if (MusicManager* first = instance.Get(); first && first != this) {
        Engine::DestroyImmediate(&GetGameObject());
        return;
    }
    instance.Set(this);
    Engine::DontDestroyOnLoad(&GetGameObject());
    if (!source) source = GetComponent<Engine::AudioSource>();
    if (!source) {
        Engine::AudioSource* added = GetGameObject().AddComponent<Engine::AudioSource>();
        if (added) added->SetPlayOnAwake(false);
        source = added;
    }
}

void MusicManager::Start() { Shuffle(); }

void MusicManager::OnDestroy() { instance.ClearIf(this); }

void MusicManager::Shuffle() {
    const int count = static_cast<int>(music.size());
    if (count == 0) return;
    if (count == 1) {
        // No other track to move on to: play the only one again.
        ind = 0;
    } else {
        do {
            ind = Engine::Random::Range(0, count);
        } while (ind == prevInd);
    }
    prevInd = ind;
    StartTrack(ind);
}

void MusicManager::Shuffle(int index) {
    if (index < 0 || index >= static_cast<int>(music.size())) {
        Engine::Log::Error("MusicManager: no track " + std::to_string(index) + " in a playlist of " +
                           std::to_string(music.size()));
        return;
    }
    playing = false;
    ind = prevInd = index;
    StartTrack(index);
}

void MusicManager::StartTrack(int index) {
    Engine::AudioSource* src = source.Get();
    if (!src) return;
    src->Stop();
    src->SetClip(music[static_cast<std::size_t>(index)]);
    src->Play();
    playing = true;
}

void MusicManager::Update() {
    if (!playing) return;
    Engine::AudioSource* src = source.Get();
    if (!src) return;
    const Engine::AudioClip* clip = src->Clip().get();
    const float length = clip ? clip->Length() : 0.0f;
    // A long frame near the end can let the track run out before its last 0.1 s is seen, so
    // a track that has run out moves on too. A source stopped or paused from outside has not
    // reached its end: that is a deliberate silence, and no track starts.
    if (src->Time() >= length - kCrossLead || src->ReachedEnd()) {
        playing = false;
        Shuffle();
    }
}

}  // namespace Olvesk::GameKit
