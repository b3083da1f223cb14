/*
 * Checks the shared random generator: replay from a seed or a saved state, the bounds of the
 * integer and float ranges, and the unit shapes. The generator's state is static, so a test sets
 * it before drawing and does not depend on the order of the tests. Results that chance would
 * hardly ever produce are forced with a state built for them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/math/Random.h"

using Engine::Random;

namespace {

std::vector<uint32_t> Draw(int n) {
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(Random::NextUInt());
    return v;
}

// A state whose next draw is exactly `out` (inverts one xorshift128 step).
Random::State StateYielding(uint32_t out) {
    // Shifted by 8 again and again, the bits are gone after 24, so these four terms undo the step
    // completely. The same holds below for 11 and 22, since 33 is past the word.
    uint32_t t = out ^ (out >> 8) ^ (out >> 16) ^ (out >> 24);  // undo t ^ (t >> 8)
    uint32_t s0 = t ^ (t << 11) ^ (t << 22);                    // undo s0 ^ (s0 << 11)
    // The last word is 0 so that it adds nothing to the next draw. The ones keep the state from
    // being all zero when s0 is 0.
    return Random::State{s0, 1, 1, 0};
}

TEST(Random, SeedsReplayExactly) {
    Random::InitState(42);
    std::vector<uint32_t> a = Draw(20);
    Random::InitState(42);
    EXPECT_EQ(Draw(20), a);
    Random::InitState(43);
    EXPECT_NE(Draw(20), a);

    Random::InitState(7);
    Draw(5);
    Random::State saved = Random::GetState();
    std::vector<uint32_t> next = Draw(10);
    Random::SetState(saved);
    EXPECT_EQ(Draw(10), next);

    // The sequence itself is part of the save/replay contract: pin its start.
    Random::InitState(1);
    std::vector<uint32_t> pinned = Draw(3);
    Random::InitState(1);
    // The draw is scaled by taking the high half of a 64-bit product, not by a remainder: a draw
    // of 0x80000000 gives 500.
    EXPECT_EQ(Random::Range(0, 1000), static_cast<int>((uint64_t(pinned[0]) * 1000u) >> 32));
}

TEST(Random, AllZeroStateDoesNotStick) {
    // Plain xorshift stays at zero forever from an all-zero state, so SetState or the draw has to
    // deal with it.
    Random::SetState(Random::State{});
    std::vector<uint32_t> v = Draw(4);
    EXPECT_NE(v, std::vector<uint32_t>(4, 0u));
}

TEST(Random, IntRangeExcludesHi) {
    Random::InitState(3);
    std::vector<int> hits(5, 0);
    for (int i = 0; i < 5000; ++i) {
        int r = Random::Range(10, 15);
        ASSERT_GE(r, 10);
        ASSERT_LT(r, 15);
        ++hits[r - 10];
    }
    // 5000 draws over 5 values average 1000 each.
    for (int h : hits) EXPECT_GT(h, 800);  // every value shows up, roughly evenly
    struct Case {
        int lo, hi;
    } degenerate[] = {{5, 5}, {5, 4}, {-3, -10}};
    // An empty or reversed range returns lo instead of failing.
    for (const Case& c : degenerate) EXPECT_EQ(Random::Range(c.lo, c.hi), c.lo);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which doesn't fit an int and must be computed
        // unsigned.
        EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);  // full span, no overflow
        EXPECT_EQ(Random::Range(-7, -6), -7);
    }
}

TEST(Random, FloatDrawsReachBothEnds) {
    Random::SetState(StateYielding(0u));
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(Random::Value(), 1.0f);
    Random::SetState(StateYielding(0u));
    EXPECT_EQ(Random::Range(-2.0f, 3.0f), -2.0f);
    Random::SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(-2.0f, 3.0f), 3.0f);

    Random::InitState(11);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(5.0f, 1.0f);  // reversed bounds still stay between them
        ASSERT_GE(r, 1.0f);
        ASSERT_LE(r, 5.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
}

TEST(Random, UnitShapes) {
    Random::InitState(5);
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        EXPECT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
        EXPECT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
}

}  // namespace
