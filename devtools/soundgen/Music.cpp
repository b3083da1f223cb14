/*
 * Composes and renders the background songs as stereo buffers. Each Song is a small set of
 * parameters from which an Arranger writes pads, bass, drums and a melody bar by bar, every part
 * into its own buffer, before the parts are mixed, faded and normalised. Times are worked out in
 * beats and turned into seconds with beat_, and pitches are scale degrees that Degree turns into
 * MIDI notes. A single Rng per song feeds the motifs and the instruments, so an added or moved
 * draw alters everything rendered after it.
 */
#include "Music.h"

#include <algorithm>
#include <array>

namespace SoundGen {
namespace {

// Half the rate of the sound effects, so nothing above 11025 Hz can be represented; keep filter
// cutoffs below that.
constexpr int kRate = 22050;

// Filled by position in MakeMusic, so the order of the fields matters.
struct Song {
    const char* name;
    uint32_t seed;
    float bpm;
    int root;                        // MIDI note of the key's tonic (octave 4)
    std::array<int, 7> scale;        // semitone offsets
    std::array<int, 4> progression;  // scale degrees, one chord per bar
    float leadBrightness;            // lowpass of the lead, Hz
    float swing;                     // 0 = straight eighths
};

const std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};

// Scale degree (any integer, may be negative or past 7) to a MIDI note.
int Degree(const Song& s, int degree, int octaveShift) {
    // Rounds the octave down for negative degrees too, which keeps d between 0 and 6. In C major,
    // degree -1 gives octave -1 and d = 6, so 60 + 11 - 12 = 59, the B below the tonic; plain
    // division would give octave 0 and a negative index.
    int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - oct * 7;
    return s.root + s.scale[static_cast<size_t>(d)] + 12 * (oct + octaveShift);
}

struct Note {
    float start;   // beats
    float length;  // beats
    int degree;    // scale degree relative to the tonic
    float velocity;
};

// Holds the state for one rendering of one song. The instruments add into the part buffers, so
// Render is meant to be called once per object.
class Arranger {
public:
    Arranger(const Song& song, int bars)
        : song_(song),
          bars_(bars),
          beat_(60.0f / song.bpm),
          pad_(kRate, 2, Seconds()),
          bass_(kRate, 2, Seconds()),
          drums_(kRate, 2, Seconds()),
          lead_(kRate, 2, Seconds()),
          rng_(song.seed) {}

    // The length of all bars plus 3 seconds in which the last notes and echoes die away. For 32
    // bars at 112 bpm that is about 68.6 + 3 = 71.6 s.
    float Seconds() const { return bars_ * 4 * beat_ + 3.0f; }

    Buffer Render() {
        // Both motifs are written before the first bar so that they can be repeated; only their
        // chords, endings and octave change later.
        std::vector<Note> motifA = MakeMotif(0);
        std::vector<Note> motifB = MakeMotif(3);
        for (int bar = 0; bar < bars_; ++bar) {
            int chord = song_.progression[static_cast<size_t>(bar % 4)];
            bool intro = bar < 4, outro = bar >= bars_ - 4;
            // With 32 bars the form is intro 0-3, first motif 4-11, second motif 12-19, first
            // motif an octave up 20-27, outro 28-31. Bars 12 and 20 are fixed, while the outro
            // moves with bars_.
            bool sectionB = bar >= 12 && bar < 20;
            float t0 = bar * 4 * beat_;
            Pad(t0, chord, intro || outro ? 0.7f : 1.0f);
            Bass(t0, chord, intro ? 0.6f : 1.0f, sectionB);
            Drums(t0, bar, intro, outro, sectionB);
            if (!intro && !outro) {
                const std::vector<Note>& motif = sectionB ? motifB : motifA;
                int half = (bar - 4) % 2;  // motifs span two bars
                // Every second playing of the two-bar motif is an answer, which ends on the
                // chord's root: bars 4-5 ask and bars 6-7 answer.
                bool answer = ((bar - 4) / 2) % 2 == 1;
                Melody(t0, motif, half, chord, answer, bar >= 20);
            }
        }
        // Only the lead and pad get echoes, and they get them before the mix, so bass and drums
        // stay tight. Tying the delay to beat_ keeps the repeats in rhythm at any tempo.
        Echo(lead_, beat_ * 0.75f, 0.35f, 0.35f, 0.4f);
        Echo(pad_, beat_ * 1.5f, 0.25f, 0.2f, 0.2f);
        Buffer mix(kRate, 2, Seconds());
        // One index serves all the buffers because they are created with the same rate, channel
        // count and length.
        for (size_t i = 0; i < mix.data.size(); ++i)
            mix.data[i] = 0.55f * pad_.data[i] + 0.8f * bass_.data[i] + 0.75f * drums_.data[i] + 0.6f * lead_.data[i];
        Fade(mix, 0.3f, 2.5f);
        Normalize(mix, 0.85f);
        return mix;
    }

private:
    void Pad(float t0, int chord, float level) {
        const float pans[] = {-0.4f, 0.0f, 0.4f};
        float held = 4 * beat_;
        for (int k = 0; k < 3; ++k) {
            // Stacking every other scale degree gives the triad, and it comes out major or minor
            // as the scale dictates.
            float hz = NoteHz(static_cast<float>(Degree(song_, chord + 2 * k, 0)));
            for (int det = -1; det <= 1; det += 2) {
                Svf f;
                f.Set(1100.0f, 0.8f, kRate);
                // Each of the six voices starts at a random phase and has its own filter, so the
                // detuned pairs do not begin in step and the chord sounds wide.
                float phase = rng_.Unit();
                float freq = hz * (1.0f + 0.004f * det);
                int s = static_cast<int>(t0 * kRate);
                // The note is held for the full bar and then given 0.9 s to release, so it
                // overlaps the next chord instead of leaving a hole.
                int n = static_cast<int>((held + 0.9f) * kRate);
                for (int i = 0; i < n; ++i) {
                    float t = static_cast<float>(i) / kRate;
                    phase += freq / kRate;
                    if (phase >= 1.0f) phase -= 1.0f;
                    float env = Adsr(t, held, 0.35f, 0.5f, 0.7f, 0.9f);
                    pad_.Add(s + i, 0.07f * level * env * f.Low(SawBlep(phase, freq / kRate)),
                             pans[k] * (det < 0 ? 1.0f : 0.6f));
                }
            }
        }
    }

    void BassNote(float t, float beats, int midi, float vel) {
        float hz = NoteHz(static_cast<float>(midi));
        Svf f;
        f.Set(500.0f, 1.2f, kRate);
        int s = static_cast<int>(t * kRate);
        // Sounding for 85 percent of the written length leaves a small gap between repeated notes.
        // The extra 0.1 s in n covers the 0.08 s release.
        float held = beats * beat_ * 0.85f;
        int n = static_cast<int>((held + 0.1f) * kRate);
        float phase = 0.0f;
        for (int i = 0; i < n; ++i) {
            float tt = static_cast<float>(i) / kRate;
            phase += hz / kRate;
            if (phase >= 1.0f) phase -= 1.0f;
            float env = Adsr(tt, held, 0.008f, 0.15f, 0.6f, 0.08f);
            float v = std::sin(kTwoPi * phase) + 0.35f * f.Low(SawBlep(phase, hz / kRate));
            bass_.Add(s + i, 0.35f * vel * env * v);
        }
    }

    void Bass(float t0, int chord, float level, bool busy) {
        int root = Degree(song_, chord, -2);
        // Eighth-note pulse: root, root, fifth, octave ... with accents on the beats.
        const int pattern[8] = {0, 0, 7, 0, 12, 0, 7, 0};
        // Steps are semitones above the chord root, and -1 marks a rest. The fixed 7 is a perfect
        // fifth, which fits every chord in the current progressions; degree 6 of the major scale
        // would clash, as its fifth within the scale is only 6 semitones up.
        const int sparse[8] = {0, -1, -1, 0, 7, -1, 0, -1};
        for (int e = 0; e < 8; ++e) {
            int step = busy ? pattern[e] : sparse[e];
            if (step < 0) continue;
            // Swing delays the off-beat eighths: 0.06 of a beat at 96 bpm is about 38 ms. Drums
            // uses the same formula, and the two must stay equal for bass and drums to line up.
            float at = t0 + e * 0.5f * beat_ + (e % 2 ? song_.swing * beat_ : 0.0f);
            BassNote(at, 0.5f, root + step, level * (e % 2 ? 0.7f : 1.0f));
        }
    }

    void Kick(float t, float vel) {
        int s = static_cast<int>(t * kRate);
        float phase = 0.0f;
        for (int i = 0; i < static_cast<int>(0.35f * kRate); ++i) {
            float tt = static_cast<float>(i) / kRate;
            // The pitch drops from 158 to 48 Hz within a fraction of a second, which gives the
            // drum its punch.
            float hz = 48.0f + 110.0f * Decay(tt, 0.03f);
            phase += hz / kRate;
            drums_.Add(s + i, 0.9f * vel * std::sin(kTwoPi * phase) * Decay(tt, 0.12f));
        }
    }

    void Snare(float t, float vel) {
        int s = static_cast<int>(t * kRate);
        Svf f;
        f.Set(3000.0f, 0.9f, kRate);
        for (int i = 0; i < static_cast<int>(0.25f * kRate); ++i) {
            float tt = static_cast<float>(i) / kRate;
            float tone = std::sin(kTwoPi * 185.0f * tt) * Decay(tt, 0.04f);
            // The noise outlasts the tone (0.07 against 0.04), so the hit begins with a pitch and
            // ends as a rattle.
            float noise = f.Band(rng_.Signed()) * Decay(tt, 0.07f);
            drums_.Add(s + i, 0.45f * vel * (0.6f * tone + 1.4f * noise), -0.1f);
        }
    }

    void Hat(float t, float vel, bool open) {
        int s = static_cast<int>(t * kRate);
        Svf f;
        f.Set(8000.0f, 1.0f, kRate);
        float tau = open ? 0.08f : 0.02f;
        for (int i = 0; i < static_cast<int>(tau * 5.0f * kRate); ++i) {
            float tt = static_cast<float>(i) / kRate;
            drums_.Add(s + i, 0.16f * vel * f.High(rng_.Signed()) * Decay(tt, tau), 0.35f);
        }
    }

    void Drums(float t0, int bar, bool intro, bool outro, bool sectionB) {
        for (int e = 0; e < 8; ++e) {
            float at = t0 + e * 0.5f * beat_ + (e % 2 ? song_.swing * beat_ : 0.0f);
            float accent = e % 2 ? 0.6f : 1.0f;
            // With bars counted from 0, bar % 4 == 3 is the last of each group of four; its final
            // eighth gets the open hat.
            Hat(at, accent * (0.8f + 0.2f * rng_.Unit()), e == 7 && bar % 4 == 3);
            if (sectionB) Hat(at + 0.25f * beat_, 0.35f, false);
            // Leaves the intro and outro with hats alone.
            if (intro || outro) continue;
            // Kick on beats one and three with a softer extra hit in odd bars, against the snare
            // on beats two and four.
            if (e == 0 || e == 4 || (e == 5 && bar % 2 == 1)) Kick(at, e == 5 ? 0.7f : 1.0f);
            if (e == 2 || e == 6) Snare(at, 1.0f);
        }
        // A small fill before every fourth bar.
        if (!intro && !outro && bar % 4 == 3) {
            Snare(t0 + 3.5f * beat_, 0.6f);
            Snare(t0 + 3.75f * beat_, 0.8f);
        }
    }

    // Two bars of melody: a rhythm from a stock of patterns, pitches walking the scale with
    // strong beats drawn toward the chord.
    std::vector<Note> MakeMotif(int offset) {
        static const std::vector<std::vector<float>> rhythms{
            {1.0f, 0.5f, 0.5f, 1.0f, 1.0f, 1.5f, 0.5f, 1.0f, 1.0f},
            {0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 1.0f, 2.0f, 1.0f, 1.0f},
            {1.5f, 0.5f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 2.0f},
            {0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.5f, 0.5f, 2.0f},
        };
        // Range must leave out its upper bound here, since there are four patterns and the result
        // is used as an index.
        const std::vector<float>& r = rhythms[static_cast<size_t>(rng_.Range(0, 4))];
        std::vector<Note> notes;
        float at = 0.0f;
        int degree = 4 + offset % 3;
        for (float len : r) {
            // The patterns in stock all add up to 8 beats, so this check and the shortening below
            // only matter if a longer one is added.
            if (at >= 8.0f) break;
            int step = rng_.Range(-2, 3);
            // The walk stays between degree 0 and degree 9, a little over an octave, so the tune
            // cannot drift away.
            degree = std::clamp(degree + step, 0, 9);
            notes.push_back({at, std::min(len, 8.0f - at), degree, 0.75f + 0.25f * rng_.Unit()});
            at += len;
        }
        return notes;
    }

    void Melody(float t0, const std::vector<Note>& motif, int half, int chord, bool answer, bool octaveUp) {
        for (size_t k = 0; k < motif.size(); ++k) {
            Note n = motif[k];
            // Picks the notes of this bar out of the two-bar motif: in the second half, a note at
            // beat 5.5 becomes beat 1.5.
            float local = n.start - half * 4.0f;
            if (local < 0.0f || local >= 4.0f) continue;
            int degree = n.degree;
            // Comparing floats exactly works because every length is a multiple of 0.5, which adds
            // up without rounding. Patterns with thirds of a beat would break it.
            bool strong = std::fmod(local, 2.0f) == 0.0f;
            if (strong) {
                // Snap to the nearest chord tone.
                int best = degree, bestDist = 99;
                for (int c = chord - 7; c <= chord + 14; c += 2) {
                    if ((c - chord) % 7 == 6 || (c - chord) % 7 == -1) continue;
                    int rel = ((c - chord) % 7 + 7) % 7;
                    if (rel != 0 && rel != 2 && rel != 4) continue;
                    int d = std::abs(c - degree);
                    if (d < bestDist) {
                        bestDist = d;
                        best = c;
                    }
                }
                degree = best;
            }
            bool last = k + 1 == motif.size() || motif[k + 1].start >= (half + 1) * 4.0f;
            // Moves to a root of the chord, stepping whole octaves toward it. With chord 0, degree
            // 9 becomes 7; with chord 5, degree 3 becomes 5, because the division drops the
            // fraction.
            if (answer && half == 1 && last) degree = chord + 7 * ((degree - chord) / 7);  // resolve
            LeadNote(t0 + local * beat_, n.length, Degree(song_, degree, octaveUp ? 1 : 0), n.velocity);
        }
    }

    void LeadNote(float t, float beats, int midi, float vel) {
        float hz = NoteHz(static_cast<float>(midi));
        Svf f;
        int s = static_cast<int>(t * kRate);
        float held = beats * beat_ * 0.9f;
        int n = static_cast<int>((held + 0.35f) * kRate);
        float phase = 0.0f;
        float pan = 0.2f * rng_.Signed();
        for (int i = 0; i < n; ++i) {
            float tt = static_cast<float>(i) / kRate;
            // The vibrato fades in over a third of a second, so short notes stay steady and only
            // longer ones waver.
            float vib = 1.0f + 0.004f * std::sin(kTwoPi * 5.0f * tt) * std::min(1.0f, tt * 3.0f);
            float freq = hz * vib;
            phase += freq / kRate;
            if (phase >= 1.0f) phase -= 1.0f;
            // A triangle made from the phase: -1 at phase 0, 1 at phase 0.5, and back.
            float tri = 1.0f - 4.0f * std::fabs(phase - 0.5f);
            float sq = SquareBlep(phase, freq / kRate);
            // The filter opens at 1.5 times leadBrightness and settles at half of it, so 2600 Hz
            // means a sweep from 3900 down to 1300 and a plucked attack.
            f.Set(song_.leadBrightness * (0.5f + Decay(tt, 0.15f)), 1.0f, kRate);
            float env = Adsr(tt, held, 0.01f, 0.2f, 0.55f, 0.3f);
            lead_.Add(s + i, 0.22f * vel * env * f.Low(0.7f * tri + 0.3f * sq), pan);
        }
    }

    // The declaration order matters: members are initialised in this order, and the buffers call
    // Seconds(), which reads bars_ and beat_. Moving a buffer above them would size it from unset
    // values.
    Song song_;
    int bars_;
    float beat_;
    Buffer pad_, bass_, drums_, lead_;
    Rng rng_;
};

}  // namespace

std::vector<NamedSound> MakeMusic() {
    const Song songs[] = {
        // Bright and bouncy: C major, I-V-vi-IV.
        {"music_sunny_roofs", 101, 112.0f, 60, kMajor, {0, 4, 5, 3}, 2600.0f, 0.0f},
        // Laid back: A minor, i-VI-III-VII, a little swing.
        {"music_night_planks", 202, 96.0f, 57, kMinor, {0, 5, 2, 6}, 1800.0f, 0.06f},
        // Driving: D dorian, i-IV-i-VII... as i-IV-v-VII.
        {"music_rush_hour", 303, 124.0f, 62, kDorian, {0, 3, 4, 6}, 3200.0f, 0.0f},
    };
    std::vector<NamedSound> out;
    for (const Song& s : songs) {
        // A new Arranger for each song starts with empty buffers and the song's own seed, so songs
        // do not affect one another.
        Arranger a(s, 32);
        out.push_back({std::string("music/") + s.name, a.Render()});
    }
    return out;
}

}  // namespace SoundGen
