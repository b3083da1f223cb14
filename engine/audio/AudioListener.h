#pragma once
// AudioListener: the ear of the scene. Mixing is 2D, so the component itself only marks the
// camera that hears; the statics are the master controls: Volume (0..1) scales everything
// that plays, Pause silences everything without losing positions.

#include "engine/core/ComponentT.h"

namespace Engine {

class AudioListener : public ComponentT<AudioListener> {
public:
    static float Volume();
    static void SetVolume(float volume);  // clamped to 0..1
    static bool Pause();
    static void SetPause(bool paused);
};

}  // namespace Engine
