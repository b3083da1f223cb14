#pragma once
// A headless App with the audio subsystem installed (null output), plus clip makers.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace TestAudio {

constexpr int kRate = Engine::AudioSystem::kOutputRate;

// frames of value v (mono), at the mixer's rate unless told otherwise.
inline std::shared_ptr<Engine::AudioClip> ConstantClip(int frames, float v, int rate = kRate) {
    return Engine::AudioClip::Create("constant", frames, 1, rate, std::vector<float>(static_cast<size_t>(frames), v));
}

// 0, 1/n, 2/n ... : position is readable from the sample value.
inline std::shared_ptr<Engine::AudioClip> RampClip(int frames, int rate = kRate) {
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) data[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
    return Engine::AudioClip::Create("ramp", frames, 1, rate, std::move(data));
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() { Engine::AudioSubsystem::Install(true); }

    Engine::AudioSource* MakeSource(std::shared_ptr<Engine::AudioClip> clip) {
        auto* go = Engine::GameObject::Create("speaker");
        auto* s = go->AddComponent<Engine::AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    // Mixes `frames` stereo frames right now.
    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        Engine::AudioSystem::Get().Mix(out.data(), frames);
        return out;
    }

    Engine::App app;
};

}  // namespace TestAudio
