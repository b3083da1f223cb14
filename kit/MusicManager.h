#pragma once
// MusicManager: background music from a playlist on one audio source. Tracks are picked at
// random, never the same one twice in a row, and the next one starts 0.1 s before the current
// one would end. The first player created is kept for the whole run (it survives scene loads,
// so the music does not restart on a scene change); a later one destroys its own object at
// once when created.
//
// Ownership: the clips are shared assets; `source` is a non-owning handle to an audio source
// of the same object (taken from the object, or added, when left unset). The live player is
// published through Instance(); the handle reads as none once that object is gone.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentT.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace Olvesk::GameKit {

class MusicManager : public Engine::ComponentT<MusicManager> {
public:
    // How long before a track's end the next one starts.
    static constexpr float kCrossLead = 0.1f;

    MusicManager() = default;
    explicit MusicManager(std::vector<std::shared_ptr<Engine::AudioClip>> tracks,
                          Engine::AudioSource* audioSource = nullptr)
        : source(audioSource), music(std::move(tracks)) {}

    static MusicManager* Instance();
    // Shuffle() / Shuffle(index) on the live player; nothing without one.
    static void Play();
    static void Play(int index);

    // Starts a random track other than the previous one. With a single track that track plays
    // again; with none nothing happens.
    void Shuffle();
    // Starts track index at once; the next random pick avoids it. An index outside the
    // playlist is refused with one error line.
    void Shuffle(int index);

    int Index() const { return ind; }
    int PrevIndex() const { return prevInd; }
    bool Watching() const { return playing; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Engine::Ref<Engine::AudioSource> source;
    std::vector<std::shared_ptr<Engine::AudioClip>> music;

private:
    void StartTrack(int index);

    int ind = 0;
    int prevInd = -1;
    bool playing = false;

    static inline Engine::InstanceSlot<MusicManager> instance;
};

}  // namespace Olvesk::GameKit
