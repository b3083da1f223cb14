// Easing curves: values at keys, between keys (Hermite with tangents) and beyond both ends.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"

using namespace Engine;

TEST(AnimationCurveTest, EvaluatesAtBetweenAndBeyondKeys) {
    AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve steep = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    AnimationCurve hill{Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(0.5f, 2.0f, 0.0f, 0.0f),
                        Keyframe(1.0f, 1.0f, 0.0f, 0.0f)};
    AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 0.7f);
    struct Case {
        const char* label;
        const AnimationCurve& curve;
        float t;
        float expected;
    } cases[] = {
        {"linear at first key", linear, 0.0f, 0.0f},
        {"linear at last key", linear, 1.0f, 1.0f},
        {"linear between", linear, 0.25f, 0.25f},
        {"linear before first", linear, -3.0f, 0.0f},
        {"linear after last", linear, 1.7f, 1.0f},
        {"ease midpoint", ease, 0.5f, 0.5f},
        {"ease slow start", ease, 0.1f, 0.028f},  // 3t^2 - 2t^3
        {"ease slow end", ease, 0.9f, 0.972f},
        {"offset keys between", steep, 2.5f, 17.5f},
        {"offset keys before", steep, 0.0f, 10.0f},
        {"offset keys after", steep, 9.0f, 20.0f},
        {"middle key", hill, 0.5f, 2.0f},
        {"second segment", hill, 0.75f, 1.5f},
        {"beyond a falling end", hill, 2.0f, 1.0f},
        {"constant", constant, 0.3f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-4f);
    }
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    // Same end values, steep out-tangent: the curve overshoots early on.
    AnimationCurve fast{Keyframe(0.0f, 0.0f, 0.0f, 4.0f), Keyframe(1.0f, 1.0f, 0.0f, 0.0f)};
    EXPECT_GT(fast.Evaluate(0.25f), 0.5f);
    // An infinite tangent makes a step: the first key's value until the next key.
    AnimationCurve step{Keyframe(0.0f, 1.0f, 0.0f, INFINITY), Keyframe(1.0f, 5.0f)};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndDegenerateCurvesAreSafe) {
    AnimationCurve c;
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.0f);  // no keys
    EXPECT_EQ(c.AddKey(1.0f, 3.0f), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 3.0f);  // one key: its value everywhere
    EXPECT_FLOAT_EQ(c.Evaluate(5.0f), 3.0f);
    EXPECT_EQ(c.AddKey(0.0f, 1.0f), 0);  // inserted in front
    EXPECT_EQ(c.AddKey(1.0f, 4.0f), 1);  // same time replaces
    ASSERT_EQ(c.Length(), 2);
    EXPECT_FLOAT_EQ(c[1].value, 4.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(NAN), 1.0f);
    AnimationCurve unsorted{Keyframe(1.0f, 1.0f), Keyframe(0.0f, 0.0f)};
    EXPECT_FLOAT_EQ(unsorted.Keys().front().time, 0.0f);
}
