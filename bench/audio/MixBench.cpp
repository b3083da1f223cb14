// Mixing cost: 32 voices (mono and stereo clips, mixed pitches, looping, half routed to a
// mixer group) into 48 kHz stereo blocks of 1024 frames. "core_percent" is the share of one
// core the mixing takes (CPU time per second of audio, in percent); the budget is 5.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"

using namespace Engine;

static void BM_Mix32Voices(benchmark::State& state) {
    constexpr int kRate = 48000;
    constexpr int kBlock = 1024;
    const int voices = static_cast<int>(state.range(0));
    VoiceMixer mixer(128, kRate);
    auto mixerAsset = AudioMixer::CreateDefault("Mixer");
    mixerAsset->SetFloat("volume", -3.0f);

    std::vector<float> mono(44100 * 2), stereo(2 * 44100 * 2);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.2f * std::sin(0.05f * static_cast<float>(i));
    for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = 0.2f * std::sin(0.031f * static_cast<float>(i));
    auto monoClip = AudioClip::Create("mono", static_cast<int>(mono.size()), 1, 44100, mono);
    auto stereoClip = AudioClip::Create("stereo", static_cast<int>(stereo.size() / 2), 2, 44100, stereo);

    for (int v = 0; v < voices; ++v) {
        VoiceCommand c;
        c.type = VoiceCommandType::Play;
        c.slot = v;
        c.sequence = 1;
        c.clip = v % 4 == 0 ? stereoClip : monoClip;
        c.params.volume = 0.5f;
        c.params.pitch = 0.8f + 0.4f * static_cast<float>(v) / static_cast<float>(voices);
        c.params.pan = -1.0f + 2.0f * static_cast<float>(v) / static_cast<float>(voices);
        c.params.loop = true;
        if (v % 2 == 0) c.params.group = mixerAsset->Master();
        mixer.Submit(c);
    }
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        mixer.Mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["core_percent"] =
        benchmark::Counter(static_cast<double>(kBlock) / kRate / 100.0,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["playing"] = mixer.PlayingVoices();
}
BENCHMARK(BM_Mix32Voices)->Arg(32)->Unit(benchmark::kMicrosecond);
