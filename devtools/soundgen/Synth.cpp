/*
 * Computes envelope, oscillator and filter samples one at a time, and reshapes whole buffers in
 * place. Adsr and the oscillators keep no state, so the caller advances time and phase. Svf
 * carries its state from one sample to the next, so separate signals need separate instances.
 */
#include "Synth.h"

#include <algorithm>

namespace SoundGen {

float Adsr(float t, float length, float attack, float decay, float sustain, float release) {
    if (t < 0.0f) return 0.0f;
    float level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    else
        level = sustain;
    if (t > length) {
        // Release from whatever level the note had reached when it was let go.
        float held = length < attack
                         ? length / attack
                         : (length < attack + decay ? 1.0f - (1.0f - sustain) * (length - attack) / decay : sustain);
        float r = (t - length) / release;
        level = r >= 1.0f ? 0.0f : held * (1.0f - r);
    }
    return level;
}

// Correction within one phase step of the wrap at 0 or 1, zero elsewhere. At t = 0 it is -1, which
// puts SawBlep at 0, the middle of its jump.
static float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float SawBlep(float phase, float dphase) { return 2.0f * phase - 1.0f - PolyBlep(phase, dphase); }

float SquareBlep(float phase, float dphase) {
    float v = phase < 0.5f ? 1.0f : -1.0f;
    v += PolyBlep(phase, dphase);
    // The falling edge sits at phase 0.5; shifting by half a cycle moves it to the wrap point
    // PolyBlep handles.
    float p2 = phase + 0.5f;
    if (p2 >= 1.0f) p2 -= 1.0f;
    v -= PolyBlep(p2, dphase);
    return v;
}

void Svf::Set(float cutoffHz, float q, float rate) {
    // Capping the cutoff keeps f_ below about 0.74, even for cutoffs near or above the Nyquist
    // frequency.
    float fc = std::min(cutoffHz, rate * 0.24f);
    f_ = 2.0f * std::sin(kPi * fc / (2.0f * rate));
    damp_ = 1.0f / std::max(q, 0.5f);
}

void Svf::Run(float x) {
    for (int i = 0; i < 2; ++i) {
        low_ += f_ * band_;
        high_ = x - low_ - damp_ * band_;
        band_ += f_ * high_;
    }
}

void Normalize(Buffer& b, float peak) {
    float maxAbs = 0.0f;
    for (float v : b.data) maxAbs = std::max(maxAbs, std::fabs(v));
    if (maxAbs <= 0.0f) return;
    float gain = 1.0f / maxAbs;
    // The loudest sample lands exactly on peak, while one at half its level comes out at about
    // 0.64 of peak.
    for (float& v : b.data) v = peak * std::tanh(1.2f * v * gain) / std::tanh(1.2f);
}

void Fade(Buffer& b, float inSeconds, float outSeconds) {
    int frames = b.Frames();
    int in = std::min(frames, static_cast<int>(inSeconds * b.rate));
    int out = std::min(frames, static_cast<int>(outSeconds * b.rate));
    for (int i = 0; i < frames; ++i) {
        float g = 1.0f;
        if (in > 0 && i < in) g *= static_cast<float>(i) / in;
        // The last frame gets gain 0. Fades that overlap in a short clip multiply.
        if (out > 0 && i >= frames - out) g *= static_cast<float>(frames - 1 - i) / out;
        for (int c = 0; c < b.channels; ++c) b.data[static_cast<size_t>(i * b.channels + c)] *= g;
    }
}

void Echo(Buffer& b, float delaySeconds, float feedback, float mix, float damp) {
    int d = static_cast<int>(delaySeconds * b.rate);
    // A delay shorter than one frame leaves the buffer unchanged; d = 0 would also divide by zero
    // in i % d.
    if (d <= 0) return;
    std::vector<float> line(static_cast<size_t>(d * b.channels), 0.0f);
    std::vector<float> lp(static_cast<size_t>(b.channels), 0.0f);
    int frames = b.Frames();
    for (int i = 0; i < frames; ++i) {
        size_t slot = static_cast<size_t>((i % d) * b.channels);
        for (int c = 0; c < b.channels; ++c) {
            int other = b.channels == 2 ? 1 - c : c;  // ping-pong
            float delayed = line[slot + static_cast<size_t>(other)];
            float& dry = b.data[static_cast<size_t>(i * b.channels + c)];
            lp[static_cast<size_t>(c)] += damp * (delayed - lp[static_cast<size_t>(c)]);
            float wet = lp[static_cast<size_t>(c)];
            line[slot + static_cast<size_t>(c)] = dry + wet * feedback;
            dry += wet * mix;
        }
    }
}

}  // namespace SoundGen
