#pragma once
// AudioOut: the sound card, through SDL2 -- part of the platform layer with the window and
// the vibrator. SDL calls back (on its own thread on desktop, from the browser's audio pump on
// the web) for each block; the callback asks its fill function for interleaved stereo float
// frames and clips them to -1..1. Open fails quietly (returns false, with SDL's reason) when
// there is no audio driver or device; the caller then uses its null output, which moves the
// voices on by the frame time without a card (headless runs always do).
// The fill function's user data must outlive the open device.

#include <cstdint>
#include <string>

namespace Engine {

class AudioOut {
public:
    // Writes `frames` stereo frames (2 floats each) into out; runs on the audio thread.
    using Fill = void (*)(void* user, float* out, int frames);

    AudioOut() = default;
    ~AudioOut() { Close(); }
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    bool Open(int frequency, Fill fill, void* user, std::string& reason);
    void Close();
    bool IsOpen() const { return device_ != 0; }

private:
    static void Callback(void* self, uint8_t* stream, int length);
    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    Fill fill_ = nullptr;
    void* user_ = nullptr;
};

}  // namespace Engine
