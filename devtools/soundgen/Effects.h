#pragma once
// The game's sound effects, one recipe each. Mono, 44.1 kHz.

#include <string>
#include <vector>

#include "Synth.h"

namespace SoundGen {

struct NamedSound {
    std::string name;  // file name without extension, under audio/
    Buffer buffer;
};

std::vector<NamedSound> MakeEffects();

}  // namespace SoundGen
