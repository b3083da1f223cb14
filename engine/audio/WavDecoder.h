#pragma once
// WavDecoder: reads RIFF/WAVE files (PCM 8, 16, 24, 32 bit; IEEE float 32; the extensible
// header) into float samples. Every length is checked against the bytes present: a data
// chunk that claims more than the file holds is a truncated file, not a shorter sound.

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine::WavDecoder {

bool LooksLikeWav(std::span<const uint8_t> bytes);
// On failure returns false and sets error to a short reason.
bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);

}  // namespace Engine::WavDecoder
