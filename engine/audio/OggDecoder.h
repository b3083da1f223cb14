#pragma once
// OggDecoder: Ogg Vorbis through stb_vorbis. Before decoding, the Ogg page structure is walked
// and every page's checksum verified, and the stream must end with its end-of-stream page:
// the decoder alone would quietly return the first half of a truncated download.

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine::OggDecoder {

bool LooksLikeOgg(std::span<const uint8_t> bytes);
bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);

}  // namespace Engine::OggDecoder
