/*
 * Synthesises every sound effect as a mono buffer. Bell, Thump and Noise each mix one layer into a
 * buffer at a given start time, and the recipe functions stack these layers, adding hand-written
 * loops where a sound needs its own source or filter. MakeEffects runs each recipe and passes the
 * result through Finish, which trims the ends and sets the peak level. Recipes that use randomness
 * seed their own Rng, so changing one leaves the others alone, but within a recipe the order of
 * draws shapes the result.
 */
#include "Effects.h"

#include <algorithm>

namespace SoundGen {
namespace {

// The layer helpers read b.rate while the recipes' own loops use this constant; they agree because
// every buffer here is created with kRate.
constexpr int kRate = 44100;

// A struck metal tone: a few inharmonic partials with their own decays.
void Bell(Buffer& b, float start, float hz, float amp, float tau) {
    static const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    static const float levels[] = {1.0f, 0.45f, 0.25f, 0.12f};
    int s = static_cast<int>(start * b.rate);
    // The tone is computed for six times tau whatever the buffer's length. The second bell in Cash
    // would run to 0.11 + 1.5 = 1.61 s in a 0.9 s buffer, so the helpers count on Add to cope with
    // frames past the end.
    int n = static_cast<int>(tau * 6.0f * b.rate);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / b.rate;
        float v = 0.0f;
        // Higher partials die away sooner, with time constants of tau, tau/2, tau/3 and tau/4, so
        // the strike is bright and the ring ends close to a pure tone.
        for (int k = 0; k < 4; ++k) v += levels[k] * std::sin(kTwoPi * hz * ratios[k] * t) * Decay(t, tau / (1.0f + k));
        // The level ramps up over the first 0.5 ms, which softens the onset; Thump and Noise do
        // the same with shorter ramps.
        b.Add(s + i, amp * v * std::min(1.0f, t * 2000.0f));
    }
}

// A pitched body thump: a sine sweeping from hz0 to hz1.
void Thump(Buffer& b, float start, float hz0, float hz1, float sweepTau, float amp, float tau) {
    int s = static_cast<int>(start * b.rate);
    int n = static_cast<int>(tau * 7.0f * b.rate);
    float phase = 0.0f;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / b.rate;
        float hz = hz1 + (hz0 - hz1) * Decay(t, sweepTau);
        // Phase is summed in cycles, sample by sample, because the frequency changes all the time.
        // Computing sin(2 pi * hz * t) from the current hz would bend the pitch wrongly during the
        // sweep.
        phase += hz / b.rate;
        b.Add(s + i, amp * std::sin(kTwoPi * phase) * Decay(t, tau) * std::min(1.0f, t * 3000.0f));
    }
}

// Filtered noise burst.
void Noise(Buffer& b, Rng& rng, float start, float seconds, float cutoff0, float cutoff1, float q, float amp, float tau,
           bool band = false) {
    // The filter keeps its state across the whole burst, so it must stay outside the loop even
    // though its cutoff is set anew for each sample.
    Svf f;
    int s = static_cast<int>(start * b.rate);
    int n = static_cast<int>(seconds * b.rate);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / b.rate;
        float k = static_cast<float>(i) / n;
        // The cutoff moves in a straight line over the whole burst while the level falls with tau,
        // so a short tau hides the end of the sweep. In the pistol shot (0.35 s, tau 0.04) the
        // cutoff has only gone from 7000 to about 6250 Hz after one tau.
        f.Set(cutoff0 + (cutoff1 - cutoff0) * k, q, static_cast<float>(b.rate));
        float x = rng.Signed();
        float y = band ? f.Band(x) : f.Low(x);
        b.Add(s + i, amp * y * Decay(t, tau) * std::min(1.0f, t * 4000.0f));
    }
}

Buffer Click() {
    Buffer b(kRate, 1, 0.08f);
    Rng rng(11);
    Thump(b, 0.0f, 2600.0f, 1500.0f, 0.004f, 0.8f, 0.012f);
    Noise(b, rng, 0.0f, 0.01f, 6000.0f, 3000.0f, 0.8f, 0.3f, 0.002f, true);
    return b;
}

Buffer Cash() {
    Buffer b(kRate, 1, 0.9f);
    Rng rng(12);
    Noise(b, rng, 0.0f, 0.05f, 9000.0f, 5000.0f, 1.0f, 0.5f, 0.01f, true);  // drawer "ka"
    Bell(b, 0.03f, 1568.0f, 0.5f, 0.18f);                                   // G6
    Bell(b, 0.11f, 2093.0f, 0.6f, 0.25f);                                   // C7 "ching"
    // E7, struck together with the C7 to make a major third.
    Bell(b, 0.11f, 2637.0f, 0.25f, 0.2f);
    return b;
}

Buffer Pain() {
    Buffer b(kRate, 1, 0.42f);
    Rng rng(13);
    // Two band-passes side by side act as vocal formants; the buzzing source below them supplies
    // the pitch.
    Svf f1, f2;
    f1.Set(650.0f, 5.0f, kRate);
    f2.Set(1100.0f, 6.0f, kRate);
    float phase = 0.0f;
    int n = b.Frames();
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The pitch falls from 210 to 120 Hz over the 0.42 s buffer, with a 7 Hz wobble of 6 Hz
        // either way.
        float hz = 210.0f - 90.0f * (t / 0.42f) + 6.0f * std::sin(kTwoPi * 7.0f * t);
        phase += hz / kRate;
        // One subtraction is enough, as hz / kRate is far below 1. SawBlep gets the wrapped phase
        // and the step per sample.
        if (phase >= 1.0f) phase -= 1.0f;
        float src = SawBlep(phase, hz / kRate) + 0.15f * rng.Signed();
        float env = Adsr(t, 0.28f, 0.015f, 0.08f, 0.7f, 0.12f);
        b.Add(i, env * (f1.Band(src) + 0.6f * f2.Band(src)));
    }
    return b;
}

// Gunshots: a noise crack, a low body and a short room tail.
Buffer Shot(uint32_t seed, float length, float crackCutoff, float body0, float body1, float bodyTau, float noiseTau,
            float boom) {
    Buffer b(kRate, 1, length);
    Rng rng(seed);
    Noise(b, rng, 0.0f, length, crackCutoff, 400.0f, 0.7f, 1.0f, noiseTau);
    Noise(b, rng, 0.0f, 0.012f, 8000.0f, 6000.0f, 1.0f, 0.6f, 0.003f, true);
    Thump(b, 0.0f, body0, body1, 0.02f, boom, bodyTau);
    // The echo comes last so that the crack, the click and the body all feed the tail.
    Echo(b, 0.045f, 0.3f, 0.25f, 0.3f);
    return b;
}

Buffer Hit(uint32_t seed, float pitch) {
    Buffer b(kRate, 1, 0.2f);
    Rng rng(seed);
    // The pitch factor scales the whole thump but only the starting cutoff of the noise, so
    // variants differ mostly in their body.
    Thump(b, 0.0f, 260.0f * pitch, 90.0f * pitch, 0.02f, 0.9f, 0.04f);
    Noise(b, rng, 0.0f, 0.05f, 3500.0f * pitch, 800.0f, 1.2f, 0.5f, 0.012f, true);
    return b;
}

Buffer Footstep(uint32_t seed, float pitch) {
    Buffer b(kRate, 1, 0.16f);
    Rng rng(seed);
    Noise(b, rng, 0.0f, 0.06f, 1400.0f * pitch, 500.0f, 0.9f, 0.7f, 0.018f);
    Noise(b, rng, 0.025f, 0.07f, 2600.0f * pitch, 900.0f, 1.0f, 0.35f, 0.02f, true);  // heel-toe roll
    Thump(b, 0.0f, 120.0f * pitch, 60.0f, 0.01f, 0.35f, 0.025f);
    return b;
}

Buffer Merge() {
    Buffer b(kRate, 1, 1.8f);
    Rng rng(21);
    // Whoosh: rising band of noise.
    Svf f;
    int n = static_cast<int>(1.0f * kRate);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The band rises with the square of time: 300 Hz at the start, 1175 Hz at half a second
        // and 3800 Hz at the end.
        f.Set(300.0f + 3500.0f * t * t, 3.0f, kRate);
        b.Add(i, 0.5f * f.Band(rng.Signed()) * Adsr(t, 0.8f, 0.5f, 0.1f, 0.9f, 0.2f));
    }
    // Rising arpeggio into a bright chord (C major: C E G C E).
    const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f};
    // The notes start 90 ms apart, from 0.45 to 0.81 s, which leaves a short gap before the chord
    // and thump land together at 0.95 s.
    for (int k = 0; k < 5; ++k) Bell(b, 0.45f + 0.09f * k, NoteHz(notes[k]), 0.28f, 0.25f);
    for (float m : {84.0f, 88.0f, 91.0f}) Bell(b, 0.95f, NoteHz(m), 0.3f, 0.5f);
    Thump(b, 0.95f, 140.0f, 50.0f, 0.05f, 0.6f, 0.2f);
    return b;
}

Buffer FireSizzle() {
    Buffer b(kRate, 1, 1.3f);
    Rng rng(31);
    OnePole lp;
    lp.SetLowpass(2500.0f, kRate);
    int n = b.Frames();
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = Adsr(t, 1.0f, 0.05f, 0.3f, 0.6f, 0.3f);
        float roar = lp.Low(rng.Signed()) * 0.6f;
        // A chance of 0.0025 per sample makes about 110 pops a second, each a single-sample spike
        // that bypasses the low-pass and so stays sharp.
        float crackle = (rng.Unit() < 0.0025f) ? rng.Signed() * 2.0f : 0.0f;  // embers popping
        b.Add(i, env * (roar + crackle));
    }
    Noise(b, rng, 0.0f, 1.3f, 6000.0f, 3000.0f, 0.7f, 0.15f, 0.5f, true);
    return b;
}

Buffer IceSizzle() {
    Buffer b(kRate, 1, 1.3f);
    Rng rng(32);
    Noise(b, rng, 0.0f, 1.2f, 9000.0f, 7000.0f, 2.0f, 0.35f, 0.35f, true);  // frosty hiss
    for (int k = 0; k < 9; ++k) {                                           // crystals tinkling
        float at = 0.02f + 0.11f * k + 0.03f * rng.Unit();
        // Pitches are picked at random from MIDI note 91 upwards, and the level falls from 0.18
        // for the first bell to 0.06 for the ninth.
        Bell(b, at, NoteHz(91.0f + rng.Range(0, 8)), 0.18f * (1.0f - k / 12.0f), 0.08f);
    }
    return b;
}

Buffer DirtSizzle() {
    Buffer b(kRate, 1, 1.2f);
    Rng rng(33);
    OnePole lp, lp2;
    lp.SetLowpass(180.0f, kRate);
    lp2.SetLowpass(900.0f, kRate);
    int n = b.Frames();
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = Adsr(t, 0.9f, 0.03f, 0.3f, 0.6f, 0.3f);
        float rumble = lp.Low(rng.Signed()) * 3.0f;
        float gravel = (rng.Unit() < 0.01f) ? rng.Signed() : 0.0f;
        // The low-pass runs on every sample, including the silent ones, because its memory is what
        // stretches a one-sample spike into a dull knock. The gain of 6 makes up for the level
        // lost that way.
        b.Add(i, env * (rumble + lp2.Low(gravel) * 6.0f));
    }
    return b;
}

Buffer AcidSizzle() {
    Buffer b(kRate, 1, 1.3f);
    Rng rng(34);
    Noise(b, rng, 0.0f, 1.2f, 5000.0f, 4000.0f, 1.0f, 0.25f, 0.5f, true);  // hiss
    for (int k = 0; k < 16; ++k) {                                         // bubbles: short rising sine chirps
        float at = 0.05f * k + 0.04f * rng.Unit();
        float hz = 500.0f + 700.0f * rng.Unit();
        int s = static_cast<int>(at * kRate);
        int len = static_cast<int>(0.05f * kRate);
        float phase = 0.0f;
        for (int i = 0; i < len; ++i) {
            float t = static_cast<float>(i) / kRate;
            // The pitch climbs by 40 percent over the 50 ms bubble, so one that starts at 500 Hz
            // ends near 700 Hz.
            phase += hz * (1.0f + 8.0f * t) / kRate;
            b.Add(s + i, 0.25f * std::sin(kTwoPi * phase) * Decay(t, 0.015f));
        }
    }
    return b;
}

Buffer CoinDrop() {
    Buffer b(kRate, 1, 1.0f);
    float at = 0.0f, gap = 0.16f, amp = 0.6f;
    for (int k = 0; k < 5; ++k) {  // a coin bouncing to rest
        Bell(b, at, 2350.0f + 40.0f * k, amp, 0.06f);
        // Each gap is 0.65 of the one before, so the bounces fall at about 0, 0.16, 0.26, 0.33 and
        // 0.38 s, getting quieter each time.
        at += gap;
        gap *= 0.65f;
        amp *= 0.7f;
    }
    return b;
}

// Fading comes before normalising so that the peak is measured on the final shape. The peak
// argument is what balances the effects against each other, so layer levels inside a recipe only
// matter relative to one another.
NamedSound Finish(std::string name, Buffer b, float peak) {
    Fade(b, 0.0005f, 0.01f);
    Normalize(b, peak);
    return {std::move(name), std::move(b)};
}

}  // namespace

std::vector<NamedSound> MakeEffects() {
    std::vector<NamedSound> out;
    out.push_back(Finish("click", Click(), 0.6f));
    out.push_back(Finish("cash", Cash(), 0.7f));
    out.push_back(Finish("pain", Pain(), 0.8f));
    out.push_back(Finish("shot_pistol", Shot(41, 0.35f, 7000.0f, 180.0f, 55.0f, 0.05f, 0.04f, 0.9f), 0.9f));
    out.push_back(Finish("shot_rifle", Shot(42, 0.25f, 10000.0f, 220.0f, 70.0f, 0.03f, 0.025f, 0.6f), 0.85f));
    out.push_back(Finish("shot_shotgun", Shot(43, 0.7f, 5000.0f, 140.0f, 40.0f, 0.09f, 0.09f, 1.2f), 0.95f));
    out.push_back(Finish("hit_1", Hit(51, 1.0f), 0.8f));
    out.push_back(Finish("hit_2", Hit(52, 0.85f), 0.8f));
    out.push_back(Finish("hit_3", Hit(53, 1.15f), 0.8f));
    out.push_back(Finish("footstep_1", Footstep(61, 1.0f), 0.5f));
    out.push_back(Finish("footstep_2", Footstep(62, 0.9f), 0.5f));
    out.push_back(Finish("footstep_3", Footstep(63, 1.1f), 0.5f));
    out.push_back(Finish("footstep_4", Footstep(64, 0.95f), 0.5f));
    out.push_back(Finish("merge", Merge(), 0.85f));
    out.push_back(Finish("booster_fire", FireSizzle(), 0.7f));
    out.push_back(Finish("booster_ice", IceSizzle(), 0.7f));
    out.push_back(Finish("booster_dirt", DirtSizzle(), 0.7f));
    out.push_back(Finish("booster_acid", AcidSizzle(), 0.7f));
    out.push_back(Finish("coin_drop", CoinDrop(), 0.6f));
    return out;
}

}  // namespace SoundGen
