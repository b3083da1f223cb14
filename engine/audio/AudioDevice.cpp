/*
 * Opens an SDL output for stereo floats and lets SDL pull each block from the mixer through
 * Callback. Open starts by closing the earlier device, and Close can be called repeatedly.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/VoiceMixer.h"

namespace Engine {

bool AudioDevice::Open(VoiceMixer& mixer, int frequency, std::string& reason) {
    Close();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
            return false;
        }
        // Only a subsystem started here is shut down in Close; one already running belongs to
        // someone else.
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        // The message is copied before Close, whose SDL calls could replace it.
        reason = SDL_GetError();
        Close();
        return false;
    }
    // SDL opens devices paused, so no callback runs until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

void AudioDevice::Callback(void* user, uint8_t* stream, int length) {
    auto* mixer = static_cast<VoiceMixer*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // A stereo frame takes 8 bytes, so 8192 bytes hold 1024 frames.
    int frames = length / static_cast<int>(2 * sizeof(float));
    mixer->Mix(out, frames);
    for (int i = 0; i < frames * 2; ++i) {
        float s = out[i];
        out[i] = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
    }
}

}  // namespace Engine
