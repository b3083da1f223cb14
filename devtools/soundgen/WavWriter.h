#pragma once
// Writes 16-bit PCM WAV files.

#include <string>

#include "Synth.h"

namespace SoundGen {

bool WriteWav(const std::string& path, const Buffer& buffer);

}  // namespace SoundGen
