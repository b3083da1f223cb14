/*
 * Draws repeatable pseudo-random numbers and points from one shared generator state. The integer,
 * real and geometric draws all end in NextUInt, which advances that state, so one extra draw
 * shifts the results that follow. A replay needs the same seed or saved state and then the same
 * calls in the same order.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace Engine {

namespace {

// A word that comes out 0 is followed by 1, so no seed produces the all-zero state.
constexpr Random::State StateFromSeed(uint32_t seed) {
    Random::State s;
    s.s0 = seed;
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

}  // namespace

Random::State& Random::Current() {
    static State state = StateFromSeed(0);
    return state;
}

void Random::InitState(uint32_t seed) { Current() = StateFromSeed(seed); }

Random::State Random::GetState() { return Current(); }

void Random::SetState(const State& s) {
    if (s == State{}) {
        Current() = StateFromSeed(0);
        return;
    }
    Current() = s;
}

uint32_t Random::NextUInt() {
    State& st = Current();
    uint32_t t = st.s0 ^ (st.s0 << 11);
    st.s0 = st.s1;
    st.s1 = st.s2;
    st.s2 = st.s3;
    st.s3 = st.s3 ^ (st.s3 >> 19) ^ t ^ (t >> 8);
    return st.s3;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo));
    // The high 32 bits of draw x span stay below span; a draw of 0x80000000 with span 10 picks 5.
    const uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(pick));
}

float Random::Value() {
    // 23 bits map exactly onto 0..1 with both ends representable.
    return static_cast<float>(NextUInt() >> 9) * (1.0f / 8388607.0f);
}

float Random::Range(float lo, float hi) {
    const float v = Value();
    float r = lo * (1.0f - v) + hi * v;
    const float mn = lo < hi ? lo : hi, mx = lo < hi ? hi : lo;
    return r < mn ? mn : (r > mx ? mx : r);
}

// Points outside the ball are redrawn, so one call uses a varying number of draws, in threes.
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float sq = p.SqrMagnitude();
        if (sq > 1e-4f) return p / std::sqrt(sq);
    }
}

}  // namespace Engine
