/*
 * Each way of getting a clip leads into the next: Load turns a resource path into a file,
 * LoadFromFile reads its bytes, LoadFromMemory picks a decoder by looking at them, and Create
 * checks the layout and makes the object. A step that fails reports the error and returns null,
 * which the steps above pass on unchanged.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>
#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavDecoder.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels, int frequency,
                                             std::vector<float> samples) {
    // The sign test comes first because the cast to size_t would turn a negative count into a huge
    // one. Zero frames with no samples pass, giving a clip of length 0.
    if (frames < 0 || channels < 1 || channels > 2 || frequency <= 0 ||
        samples.size() != static_cast<size_t>(frames) * static_cast<size_t>(channels)) {
        Log::Error("Audio clip '" + name + "': invalid sample layout");
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->frames_ = frames;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->samples_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string name, std::span<const uint8_t> bytes) {
    DecodedAudio decoded;
    std::string error;
    bool ok = false;
    if (WavDecoder::LooksLikeWav(bytes)) {
        ok = WavDecoder::Decode(bytes, decoded, error);
    } else if (OggDecoder::LooksLikeOgg(bytes)) {
        ok = OggDecoder::Decode(bytes, decoded, error);
    } else {
        error = "not a WAV or Ogg Vorbis file";
    }
    if (!ok) {
        Log::Error("Audio clip '" + name + "' could not be loaded: " + error);
        return nullptr;
    }
    // A remainder is dropped here and makes Create refuse the data: 7 stereo samples give 3
    // frames, and 3 * 2 is not 7.
    int frames = static_cast<int>(decoded.samples.size() / static_cast<size_t>(decoded.channels));
    return Create(std::move(name), frames, decoded.channels, decoded.frequency, std::move(decoded.samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& filePath) {
    size_t slash = filePath.find_last_of('/');
    std::string name = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // Only the last extension goes, so "sfx/coin.low.wav" becomes "coin.low". A leading dot is
    // kept, or ".wav" would end up nameless.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip '" + name + "' could not be loaded: cannot open " + filePath);
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(std::move(name), bytes);
}

std::optional<std::string> AudioClip::Resolve(std::string_view resourcePath) {
    static const std::vector<std::string> exts{".wav", ".ogg"};
    if (auto file = Resources::Resolve(resourcePath, exts)) return file;
    std::string generated = AudioSubsystem::GeneratedAssetsRoot();
    // The path is tested before the loop joins it to a folder and opens the result.
    if (generated.empty() || !Resources::IsSafePath(resourcePath)) return std::nullopt;
    for (const std::string& ext : exts) {
        std::string candidate = generated + "/" + std::string(resourcePath) + ext;
        if (std::ifstream(candidate, std::ios::binary).good()) return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    std::optional<std::string> file = Resolve(resourcePath);
    if (!file) {
        Resources::ReportMissing(resourcePath);
        return nullptr;
    }
    return LoadFromFile(*file);
}

}  // namespace Engine
