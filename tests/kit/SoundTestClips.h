#pragma once
// Silent clips of a given length for the sound and music tests. The headless audio output
// moves playback positions on by each frame's real step, so a test reads what plays and where.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSubsystem.h"

namespace SoundTest {

constexpr int kClipRate = 1000;  // low rate: long clips stay small

inline std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float seconds) {
    const int frames = static_cast<int>(seconds * kClipRate);
    return Engine::AudioClip::Create(name, frames, 1, kClipRate, std::vector<float>(static_cast<std::size_t>(frames)));
}

inline void InstallHeadlessAudio() { Engine::AudioSubsystem::Install(true); }

}  // namespace SoundTest
