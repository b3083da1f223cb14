#pragma once
// Procedural background music: chord progressions with pads, bass, drums and a melody built
// from a motif that is repeated and varied. Stereo, 22.05 kHz, a minute or more each.

#include <vector>

#include "Effects.h"

namespace SoundGen {

std::vector<NamedSound> MakeMusic();

}  // namespace SoundGen
