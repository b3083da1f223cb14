#pragma once
// Random: the one global generator (xorshift128), seedable for exact replays.
// Integer draws cover lo..hi-1, real draws lo..hi with both ends reachable, Value() 0..1
// inclusive. Before any InitState the generator runs from the state of InitState(0);
// the game seeds it at start-up where runs should differ.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        constexpr bool operator==(const State& o) const { return s0 == o.s0 && s1 == o.s1 && s2 == o.s2 && s3 == o.s3; }
        constexpr bool operator!=(const State& o) const { return !(*this == o); }
    };

    static void InitState(uint32_t seed);
    static State GetState();
    // An all-zero state would stick at zero forever; it is replaced by InitState(0)'s.
    static void SetState(const State& s);

    // lo..hi-1; returns lo when hi <= lo.
    static int Range(int lo, int hi);
    // lo..hi inclusive (also when hi < lo: then hi..lo).
    static float Range(float lo, float hi);
    // 0..1 inclusive.
    static float Value();
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
    static Vector3 OnUnitSphere();

    // Raw 32-bit draw (for hashing-style uses and tests).
    static uint32_t NextUInt();

private:
    static State& Current();
};

}  // namespace Engine
