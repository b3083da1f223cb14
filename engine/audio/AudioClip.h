#pragma once
// AudioClip: decoded sound data held in memory as interleaved float samples (-1..1), mono or
// stereo, at the file's own sample rate (the mixer resamples). Immutable once made, shared by
// every source that plays it (std::shared_ptr) -- the audio callback may hold it too.
// Loaded from WAV (PCM 8/16/24/32-bit, float 32) or Ogg Vorbis; a damaged or truncated file
// gives no clip and one error line.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // frames = samples per channel; samples.size() must be frames * channels.
    static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency,
                                             std::vector<float> samples);
    // Detects the format from the bytes. Null (and one error line) on bad data.
    static std::shared_ptr<AudioClip> LoadFromMemory(std::string name, std::span<const uint8_t> bytes);
    // A file on disk; the clip is named after the file without folder and extension.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& filePath);
    // A resource path such as "audio/click" (.wav, then .ogg), looked up under the assets
    // root and then the generated sound set. Exactly one error line when the file is missing
    // ("Resource not found: <path>") or damaged. Not cached: Resources::Load<AudioClip> is.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // The file a resource path names, or nullopt; logs nothing.
    static std::optional<std::string> Resolve(std::string_view resourcePath);

    const std::string& Name() const { return name_; }
    float Length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }
    int Samples() const { return frames_; }  // per channel
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    std::span<const float> Data() const { return samples_; }

private:
    AudioClip() = default;
    std::string name_;
    int frames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<float> samples_;
};

// Decoded PCM as the decoders hand it over.
struct DecodedAudio {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;  // interleaved
};

}  // namespace Engine
