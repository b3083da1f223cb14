/*
 * Opens one stereo float device through SDL and feeds it from the caller's fill function. Open
 * stores that function first, then starts the device; from there SDL drives Callback until Close.
 */
#include "engine/platform/AudioOut.h"

#include <SDL.h>

namespace Engine {

bool AudioOut::Open(int frequency, Fill fill, void* user, std::string& reason) {
    Close();
    // Set before the device exists, since the callback may read them from another thread.
    fill_ = fill;
    user_ = user;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
            return false;
        }
        // Remembered so Close shuts down audio only if this object started it.
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        reason = SDL_GetError();
        Close();
        return false;
    }
    // A newly opened device stays paused until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOut::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

void AudioOut::Callback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<AudioOut*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // A block of 8192 bytes holds 1024 frames of two 4-byte samples.
    int frames = length / static_cast<int>(2 * sizeof(float));
    device->fill_(device->user_, out, frames);
    for (int i = 0; i < frames * 2; ++i) {
        float s = out[i];
        out[i] = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
    }
}

}  // namespace Engine
