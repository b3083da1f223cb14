// Utils: the pure helpers (angles, percentages, draws, callbacks).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "kit/Utils.h"

namespace {

namespace Utils = Olvesk::GameKit::Utils;
using Engine::Random;
using Engine::Vector3;

// Pins the helpers with small tables of inputs and worked results. Helpers that draw are checked
// by seeding Random, drawing by hand, seeding again with the same number and expecting the helper
// to agree. Random is shared by all tests here, so each test that draws from it seeds it first.
// Helpers that take callbacks get lambdas that record their calls, which pins how often and in
// what order they run.
TEST(Utils, ClampAngleConvertsOnlyNearZero) {
    struct Case {
        float angle, min, max, expected;
    };
    // A negative result comes back with 360 added: 350 is treated as -10, fits and returns as 350,
    // while 300 is treated as -60, stops at -30 and returns as 330.
    const Case cases[] = {
        {350, -30, 30, 350},                                        // -10 stays inside
        {300, -30, 30, 330},                                        // -60 clamped to -30
        {180, -30, 30, 30},                                         // no conversion at 180: clamped to max
        {10, 340, 20, 10},                                          // min 340 becomes -20
        {330, 340, 20, 340},                                        // -30 below -20
        {30, 340, 20, 20},   {0, -30, 30, 0}, {200, 340, 20, 340},  // 90..270 untouched: 200 < 340
        {45, 10, 80, 45},    {5, 10, 80, 10},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Utils::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in " << c.min << ".." << c.max;
}

TEST(Utils, CalculateChanceBounds) {
    Random::InitState(5);
    int half = 0;
    for (int i = 0; i < 4000; ++i) {
        EXPECT_FALSE(Utils::CalculateChance(0));
        EXPECT_FALSE(Utils::CalculateChance(-10));
        EXPECT_TRUE(Utils::CalculateChance(100));
        EXPECT_TRUE(Utils::CalculateChance(250));
        EXPECT_FALSE(Utils::CalculateChance(0.0f));
        EXPECT_TRUE(Utils::CalculateChance(100.0f));
        half += Utils::CalculateChance(50) ? 1 : 0;
    }
    // The seed is fixed, so the result repeats. The spread expected by chance over 4000 draws is
    // about 0.008, well inside 0.04.
    EXPECT_NEAR(half / 4000.0, 0.5, 0.04);
}

TEST(Utils, CalculateChanceIntegerRollIsOneToHundred) {
    // chance 1 succeeds only on a roll of exactly 1; chance 99 fails only on 100.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Random::InitState(seed);
        // The upper bound is exclusive, so the roll is 1..100. Seeding again before each call
        // makes the helper's own draw equal to this one.
        const int roll = Random::Range(1, 101);
        Random::InitState(seed);
        EXPECT_EQ(Utils::CalculateChance(1), roll == 1);
        Random::InitState(seed);
        EXPECT_EQ(Utils::CalculateChance(99), roll != 100);
    }
}

TEST(Utils, Percentages) {
    EXPECT_FLOAT_EQ(Utils::PercentToValue(30), 0.3f);
    EXPECT_FLOAT_EQ(Utils::PercentToMultiplier(30), 0.7f);
    // 1 - 1.5 = -0.5: percentages above 100 are not clamped, so a caller that needs a factor of at
    // least 0 must limit its input.
    EXPECT_FLOAT_EQ(Utils::PercentToMultiplier(150), -0.5f);
}

TEST(Utils, AngleLerpTakesTheShorterArc) {
    struct Case {
        float a, b, t, expected;
    };
    // The difference is brought to the short way round, then scaled by t, and the result is not
    // wrapped. From 10 to 350 the difference 340 becomes -20, half of it is -10, giving 0. From
    // -720 to 10 the difference 730 becomes 10, giving -710.
    const Case cases[] = {
        {350, 10, 0.5f, 360},                         // across 0 upward
        {10, 350, 0.5f, 0},                           // across 0 downward
        {0, 180, 0.5f, 90},                           // exactly half a turn goes up
        {0, 190, 1.0f, -170},  {350, 10, 2.0f, 370},  // t clamped to 1
        {350, 10, -1.0f, 350}, {-720, 10, 1.0f, -710},
    };
    for (const Case& c : cases) {
        // x and z carry the same angles while y stays 0, so each axis must be handled by itself.
        const Vector3 r = Utils::AngleLerp({c.a, 0, c.a}, {c.b, 0, c.b}, c.t);
        EXPECT_FLOAT_EQ(r.x, c.expected) << c.a << " -> " << c.b << " at " << c.t;
        EXPECT_FLOAT_EQ(r.z, c.expected);
        EXPECT_FLOAT_EQ(r.y, 0.0f);
    }
}

TEST(Utils, NormalizeValueClampsFirst) {
    // (15 - 10) / (20 - 10) = 0.5; 5 is first raised to 10 and 25 lowered to 20, which gives
    // exactly 0 and 1.
    EXPECT_FLOAT_EQ(Utils::NormalizeValue(15, 10, 20), 0.5f);
    EXPECT_FLOAT_EQ(Utils::NormalizeValue(5, 10, 20), 0.0f);
    EXPECT_FLOAT_EQ(Utils::NormalizeValue(25, 10, 20), 1.0f);
}

TEST(Utils, GetAverage) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 4, 6}, {4, -1, 0}};
    EXPECT_EQ(Utils::GetAverage(points), Vector3(2, 1, 2));
    EXPECT_EQ(Utils::GetAverage({}), Vector3::Zero());  // outside the contract: no NaN
}

// Every vector helper draws x, then y, then z, one draw each.
TEST(Utils, VectorDrawsComeInXYZOrder) {
    Random::InitState(17);
    // Drawn into named variables because declarators are initialised left to right, whereas the
    // order in which function arguments are evaluated is not fixed.
    const float a = Random::Range(-2.0f, 3.0f), b = Random::Range(-2.0f, 3.0f), c = Random::Range(-2.0f, 3.0f);
    const Random::State after = Random::GetState();
    Random::InitState(17);
    EXPECT_EQ(Utils::RandomVector(-2, 3), Vector3(a, b, c));
    // Equal states prove that the helper took exactly three draws, so whatever is drawn next is
    // not shifted.
    EXPECT_EQ(Random::GetState(), after);

    const Engine::Bounds box{{1, 2, 3}, {1, 2, 4}};  // min (0, 0, -1), size (2, 4, 8)
    Random::InitState(17);
    const float u = Random::Value(), v = Random::Value(), w = Random::Value();
    Random::InitState(17);
    // The second Bounds argument is half the size: z runs from 3 - 4 = -1 to 3 + 4 = 7, so w is
    // scaled by 8 and added to -1.
    EXPECT_EQ(Utils::GetRandomPositionInBounds(box), Vector3(u * 2, v * 4, -1 + w * 8));

    Random::InitState(17);
    const float r = Random::Range(4.0f, 9.0f);
    Random::InitState(17);
    EXPECT_EQ(Utils::RandomRange({4, 9}), r);
}

TEST(Utils, RandomPicksStayInRangeAndReachEveryValue) {
    Random::InitState(3);
    const std::array<char, 4> letters{'a', 'b', 'c', 'd'};
    std::array<int, 4> seen{};
    int trues = 0;
    for (int i = 0; i < 2000; ++i) {
        const char c = Utils::RandomElement(letters);
        // These must be ASSERTs: they leave the test before a bad character could index outside
        // seen.
        ASSERT_GE(c, 'a');
        ASSERT_LE(c, 'd');
        ++seen[static_cast<size_t>(c - 'a')];
        trues += Utils::RandomBool() ? 1 : 0;
    }
    // Each letter is expected about 500 times in 2000 picks, so 350 leaves ample room for chance.
    for (int n : seen) EXPECT_GT(n, 350);
    EXPECT_NEAR(trues / 2000.0, 0.5, 0.05);
    // A single element is always picked.
    EXPECT_EQ(Utils::RandomElement(std::vector<int>{42}), 42);
}

TEST(Utils, ShuffleAlwaysSwapsWithIndexZero) {
    std::vector<char> list{'a', 'b', 'c', 'd'};
    std::vector<int> asked;
    const std::vector<int> picks{3, 1, 2, 0};  // for n = 4, 3, 2, 1
    // Records n before reading the pick, so asked.size() - 1 is the index of the current call.
    auto rnd = [&](int n) {
        asked.push_back(n);
        return picks[asked.size() - 1];
    };
    Utils::Shuffle(list, rnd);
    // swap(0,3): d b c a; swap(0,1): b d c a; swap(0,2): c d b a; swap(0,0): unchanged.
    EXPECT_EQ(list, (std::vector<char>{'c', 'd', 'b', 'a'}));
    EXPECT_EQ(asked, (std::vector<int>{4, 3, 2, 1}));

    std::vector<int> one{7};
    // asked still holds the four calls of the first shuffle.
    asked.clear();
    auto zero = [&](int n) {
        asked.push_back(n);
        return 0;
    };
    Utils::Shuffle(one, zero);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(asked, std::vector<int>{1});  // one swap of index 0 with itself

    // A standard generator works too and keeps every element.
    std::mt19937 gen(1);
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    // std::mt19937 is called without arguments, unlike the lambdas above that take n, so Shuffle
    // has to accept both kinds. The resulting order is left open; sorting checks only that no
    // element was lost or doubled.
    Utils::Shuffle(many, gen);
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Utils, SafeWhile) {
    struct Case {
        int tries;
        bool condition;
        std::string calls;
    };
    // 'a' is the body and 'b' the final callback. With the condition held true, 3 tries give three
    // bodies and then one final call. With no tries, or a false condition from the start, neither
    // runs.
    const Case cases[] = {
        {0, true, ""}, {-2, true, ""}, {3, true, "aaab"}, {1, true, "ab"}, {3, false, ""},
    };
    for (const Case& c : cases) {
        std::string calls;
        Utils::SafeWhile(
            c.tries, c.condition, [&] { calls += 'a'; }, [&] { calls += 'b'; });
        EXPECT_EQ(calls, c.calls) << c.tries << " " << c.condition;
    }
}

}  // namespace
