#pragma once
// AudioDevice: the SDL2 audio output. SDL calls back (on its own thread on desktop, from the
// browser's audio pump on the web) for each block; the callback asks the VoiceMixer for
// stereo float frames and clips them to -1..1. Open fails quietly (returns false) when there
// is no audio driver or device; the caller then falls back to the null output.
// Owned by AudioSystem; the mixer must outlive the open device.

#include <cstdint>
#include <string>

namespace Engine {

class VoiceMixer;

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // reason receives SDL's message on failure.
    bool Open(VoiceMixer& mixer, int frequency, std::string& reason);
    void Close();
    bool IsOpen() const { return device_ != 0; }

private:
    static void Callback(void* user, uint8_t* stream, int length);
    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace Engine
