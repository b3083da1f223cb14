#pragma once
// Small synthesis toolkit for the sound generator: a seeded noise source, oscillators,
// envelopes and filters. Everything works on float buffers at a given sample rate; nothing
// here is used by the game at run time.

#include <cmath>
#include <cstdint>
#include <vector>

namespace SoundGen {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// Deterministic generator: the same build writes the same files.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 1u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // 0..1
    float Signed() { return Unit() * 2.0f - 1.0f; }                         // -1..1
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo)); }

private:
    uint32_t state_;
};

// Frequency of a MIDI note (69 = A4 = 440 Hz).
inline float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Attack-decay-sustain-release, times in seconds; `length` is how long the note is held.
float Adsr(float t, float length, float attack, float decay, float sustain, float release);
// Exponential decay from 1 with the given time constant.
inline float Decay(float t, float tau) { return t < 0.0f ? 0.0f : std::exp(-t / tau); }

// Band-limited enough for our purposes: polyBLEP saw and square.
float SawBlep(float phase, float dphase);
float SquareBlep(float phase, float dphase);

// State-variable filter (Chamberlin, oversampled twice for stability).
class Svf {
public:
    void Set(float cutoffHz, float q, float rate);
    float Low(float x) {
        Run(x);
        return low_;
    }
    float Band(float x) {
        Run(x);
        return band_;
    }
    float High(float x) {
        Run(x);
        return high_;
    }

private:
    void Run(float x);
    float f_ = 0.1f, damp_ = 1.0f;
    float low_ = 0.0f, band_ = 0.0f, high_ = 0.0f;
};

class OnePole {
public:
    void SetLowpass(float cutoffHz, float rate) { a_ = 1.0f - std::exp(-kTwoPi * cutoffHz / rate); }
    float Low(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    float High(float x) { return x - Low(x); }

private:
    float a_ = 0.5f, y_ = 0.0f;
};

// A mono or stereo buffer that instruments add into.
struct Buffer {
    int rate = 44100;
    int channels = 1;
    std::vector<float> data;  // interleaved

    Buffer(int sampleRate, int channelCount, float seconds)
        : rate(sampleRate),
          channels(channelCount),
          data(static_cast<size_t>(seconds * sampleRate) * static_cast<size_t>(channelCount), 0.0f) {}
    int Frames() const { return static_cast<int>(data.size()) / channels; }
    // Adds a sample at frame i with a pan of -1..1 (mono buffers ignore the pan).
    void Add(int i, float v, float pan = 0.0f) {
        if (i < 0 || i >= Frames()) return;
        if (channels == 1) {
            data[static_cast<size_t>(i)] += v;
            return;
        }
        float l = std::sqrt(0.5f * (1.0f - pan));
        float r = std::sqrt(0.5f * (1.0f + pan));
        data[static_cast<size_t>(2 * i)] += v * l * 1.41421356f;
        data[static_cast<size_t>(2 * i + 1)] += v * r * 1.41421356f;
    }
};

// Scales to the given peak, with a gentle saturation so stacked drums never clip hard.
void Normalize(Buffer& b, float peak);
// Fades the first and last `seconds` so clips never start or stop with a click.
void Fade(Buffer& b, float inSeconds, float outSeconds);
// Feedback echo with a damped tail (stereo buffers swap sides for width).
void Echo(Buffer& b, float delaySeconds, float feedback, float mix, float damp);

}  // namespace SoundGen
