// Bezier formulas, single curves and splines: sampling in world space, curve selection,
// tangent modes, loops, adding and removing curves, length and the nearest-point search.
#include <cmath>
#include <limits>
#include <vector>

#include "ToolsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tools/Bezier.h"
#include "tools/BezierCurve.h"
#include "tools/BezierSpline.h"
#include "tools/UtilsSplines.h"

namespace ToolsTest {
namespace {

using Engine::Vector3;
using Olvesk::GameKit::Bezier;
using Olvesk::GameKit::BezierControlPointMode;
using Olvesk::GameKit::BezierCurve;
using Olvesk::GameKit::BezierSpline;

class BezierSplineTest : public ToolsFixture {
protected:
    BezierSpline* MakeSpline(std::vector<Vector3> points, std::vector<BezierControlPointMode> modes) {
        BezierSpline* s = Engine::GameObject::Create("Spline")->AddComponent<BezierSpline>();
        s->points = std::move(points);
        s->modes = std::move(modes);
        return s;
    }
    // Two curves: an arch from the origin to (3, 0, 0), then a dip on to (6, 0, 0).
    BezierSpline* TwoCurves() {
        return MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}, {5, -1, 0}, {6, 0, 0}},
                          {BezierControlPointMode::Free, BezierControlPointMode::Free, BezierControlPointMode::Free});
    }
};

TEST(BezierTest, FormulasClampWhereTheyShould) {
    const Vector3 p0{0, 0, 0}, p1{0, 1, 0}, p2{1, 1, 0}, p3{1, 0, 0};
    struct Case {
        float t;
        Vector3 cubic;
    } cases[] = {{0.5f, {0.5f, 0.75f, 0}}, {-1.0f, p0}, {0.0f, p0}, {1.0f, p3}, {2.0f, p3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, c.t), c.cubic);
    }
    // Quadratic: the point clamps, its derivative does not; the cubic derivative clamps.
    ExpectNear(Bezier::GetPoint(p0, p1, p2, 0.5f), {0.25f, 0.75f, 0});
    ExpectNear(Bezier::GetPoint(p0, p1, p2, 3.0f), p2);
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, 2.0f), (p1 - p0) * -2.0f + (p2 - p1) * 4.0f);
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 2.0f), (p3 - p2) * 3.0f);
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0.0f), (p1 - p0) * 3.0f);
}

TEST_F(BezierSplineTest, CurveSamplesInWorldSpace) {
    BezierCurve* curve = Engine::GameObject::Create("Curve")->AddComponent<BezierCurve>();
    ASSERT_EQ(curve->points.size(), 4u);
    ExpectNear(curve->points[0], {1, 0, 0});
    ExpectNear(curve->points[3], {4, 0, 0});
    Engine::Transform& tr = curve->GetTransform();
    tr.SetPosition({10, 0, 0});
    tr.SetRotation(Engine::Quaternion::Euler(0, 90, 0));  // +x turns to -z
    ExpectNear(curve->GetPoint(0.0f), {10, 0, -1});
    ExpectNear(curve->GetPoint(1.0f), {10, 0, -4});
    // The velocity is a direction: turned with the object but not moved with it.
    ExpectNear(curve->GetVelocity(0.5f), {0, 0, -3});
    ExpectNear(curve->GetDirection(0.5f), {0, 0, -1});
}

TEST_F(BezierSplineTest, ParameterPicksTheCurveAndItsLocalParameter) {
    BezierSpline* s = TwoCurves();
    ASSERT_EQ(s->CurveCount(), 2);
    const auto& p = s->points;
    ExpectNear(s->GetPoint(0.75f), Bezier::GetPoint(p[3], p[4], p[5], p[6], 0.5f));
    ExpectNear(s->GetPoint(0.25f), Bezier::GetPoint(p[0], p[1], p[2], p[3], 0.5f));
    ExpectNear(s->GetPoint(0.5f), p[3]);
    for (float t : {1.0f, 7.0f, std::numeric_limits<float>::quiet_NaN()}) ExpectNear(s->GetPoint(t), p[6]);
    ExpectNear(s->GetPoint(-3.0f), p[0]);
    ExpectNear(s->GetVelocity(0.75f), Bezier::GetFirstDerivative(p[3], p[4], p[5], p[6], 0.5f));

    // World space: moved and scaled objects move and scale their splines.
    s->GetTransform().SetPosition({0, 0, 5});
    s->GetTransform().SetLocalScale({2, 2, 2});
    ExpectNear(s->GetPoint(1.0f), {12, 0, 5});
    ExpectNear(s->GetVelocity(1.0f), (p[6] - p[5]) * 6.0f);
}

TEST_F(BezierSplineTest, MovingAnAnchorCarriesItsHandles) {
    BezierSpline* s = TwoCurves();
    const std::vector<Vector3> before = s->points;
    s->SetControlPoint(3, before[3] + Vector3{0, 1, 0});
    for (int i : {2, 3, 4}) ExpectNear(s->GetControlPoint(i), before[static_cast<size_t>(i)] + Vector3{0, 1, 0});
    for (int i : {0, 1, 5, 6}) ExpectNear(s->GetControlPoint(i), before[static_cast<size_t>(i)]);

    // Open ends: the first and last anchors have one handle each.
    s->SetControlPoint(0, {0, 0, 1});
    ExpectNear(s->GetControlPoint(1), before[1] + Vector3{0, 0, 1});
    s->SetControlPoint(6, {6, 0, 1});
    ExpectNear(s->GetControlPoint(5), before[5] + Vector3{0, 0, 1});
}

TEST_F(BezierSplineTest, TangentModesShapeTheOppositeHandle) {
    // Anchor 3 at (3, 0, 0); handle 2 one unit before it, handle 4 two units after it.
    auto make = [&] {
        return MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {6, 1, 0}, {7, 0, 0}},
                          {BezierControlPointMode::Free, BezierControlPointMode::Free, BezierControlPointMode::Free});
    };
    {
        SCOPED_TRACE("Mirrored");
        BezierSpline* s = make();
        s->SetControlPointMode(3, BezierControlPointMode::Mirrored);
        s->SetControlPoint(2, {2, 1, 0});
        ExpectNear(s->GetControlPoint(4), {4, -1, 0});  // mirror image of 2 about 3
        // Editing the other handle drives handle 2 in turn.
        s->SetControlPoint(4, {3, 0, 2});
        ExpectNear(s->GetControlPoint(2), {3, 0, -2});
    }
    {
        SCOPED_TRACE("Aligned");
        BezierSpline* s = make();
        s->SetControlPointMode(4, BezierControlPointMode::Aligned);  // point 4 shares entry 1
        EXPECT_EQ(s->GetControlPointMode(3), BezierControlPointMode::Aligned);
        s->SetControlPoint(2, {3, 1, 0});               // straight above the anchor
        ExpectNear(s->GetControlPoint(4), {3, -2, 0});  // opposite direction, its own length 2
    }
    {
        SCOPED_TRACE("Free, and the open ends are never enforced");
        BezierSpline* s = make();
        s->SetControlPoint(2, {2, 1, 0});
        ExpectNear(s->GetControlPoint(4), {5, 0, 0});
        s->SetControlPointMode(0, BezierControlPointMode::Mirrored);
        s->SetControlPoint(1, {1, 1, 0});
        // Without a loop the first anchor has no opposite handle to wrap round to.
        ExpectNear(s->GetControlPoint(5), {6, 1, 0});
    }
}

TEST_F(BezierSplineTest, LoopTiesTheLastAnchorToTheFirst) {
    BezierSpline* s =
        MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {2, -1, 0}, {1, -1, 0}, {0, 0, 1}},
                   {BezierControlPointMode::Mirrored, BezierControlPointMode::Free, BezierControlPointMode::Free});
    s->SetLoop(true);
    EXPECT_TRUE(s->Loop());
    EXPECT_EQ(s->GetControlPointMode(6), BezierControlPointMode::Mirrored);
    ExpectNear(s->GetControlPoint(6), s->GetControlPoint(0));
    // Mirrored across the seam: handle 1 now mirrors handle 5 about anchor 0.
    ExpectNear(s->GetControlPoint(1), {-1, 1, 0});
    ExpectNear(s->GetControlPoint(5), {1, -1, 0});

    // Moving the first anchor moves both neighbours across the seam and the last anchor.
    s->SetControlPoint(0, {0, 2, 0});
    ExpectNear(s->GetControlPoint(6), {0, 2, 0});
    ExpectNear(s->GetControlPoint(1), {-1, 3, 0});
    ExpectNear(s->GetControlPoint(5), {1, 1, 0});
    // And from the other end.
    s->SetControlPoint(6, {0, 0, 0});
    ExpectNear(s->GetControlPoint(0), {0, 0, 0});
    ExpectNear(s->GetControlPoint(1), {-1, 1, 0});
    ExpectNear(s->GetControlPoint(5), {1, -1, 0});

    // A mode change at either end is shared.
    s->SetControlPointMode(6, BezierControlPointMode::Free);
    EXPECT_EQ(s->GetControlPointMode(0), BezierControlPointMode::Free);
}

TEST_F(BezierSplineTest, AddAndRemoveCurves) {
    BezierSpline* s = Engine::GameObject::Create("Spline")->AddComponent<BezierSpline>();
    ASSERT_EQ(s->ControlPointCount(), 4);  // the reset spline, last point (0.4, 0, 0)
    s->SetControlPointMode(3, BezierControlPointMode::Aligned);
    s->AddCurve();
    ASSERT_EQ(s->ControlPointCount(), 7);
    ASSERT_EQ(s->modes.size(), 3u);
    ExpectNear(s->GetControlPoint(4), {0.5f, 0, 0});
    ExpectNear(s->GetControlPoint(5), {0.6f, 0, 0});
    ExpectNear(s->GetControlPoint(6), {0.7f, 0, 0});
    EXPECT_EQ(s->modes[2], BezierControlPointMode::Aligned);

    s->RemoveCurve();
    EXPECT_EQ(s->ControlPointCount(), 4);
    EXPECT_EQ(s->modes.size(), 2u);
    // The last curve stays: a spline of no curves cannot be sampled.
    Engine::Log::Capture log;
    s->RemoveCurve();
    EXPECT_EQ(s->ControlPointCount(), 4);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);

    // On a loop the new end closes onto the start.
    s->SetLoop(true);
    s->AddCurve();
    ASSERT_EQ(s->ControlPointCount(), 7);
    ExpectNear(s->GetControlPoint(6), s->GetControlPoint(0));
    EXPECT_EQ(s->modes.back(), s->modes.front());
}

TEST_F(BezierSplineTest, DistanceIsMeasuredOnceInWorldSpace) {
    BezierSpline* s = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                                 {BezierControlPointMode::Free, BezierControlPointMode::Free});
    s->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(Olvesk::GameKit::Utils::GetTotalDistance(*s), 6.0f, 1e-4f);
    EXPECT_NEAR(s->Distance(), 6.0f, 1e-4f);
    s->SetControlPoint(3, {9, 0, 0});
    EXPECT_NEAR(s->Distance(), 6.0f, 1e-4f);  // cached
    EXPECT_GT(Olvesk::GameKit::Utils::GetTotalDistance(*s), 6.5f);

    // A curved path measures a little short of its true length (chords), never longer.
    BezierSpline* arch = TwoCurves();
    const float chords = arch->Distance();
    float fine = 0.0f;
    for (int k = 0; k < 2000; ++k)
        fine += Vector3::Distance(arch->GetPoint(k / 2000.0f), arch->GetPoint((k + 1) / 2000.0f));
    EXPECT_LT(chords, fine);
    EXPECT_GT(chords, fine * 0.99f);
}

TEST_F(BezierSplineTest, StickToCurveFindsTheNearestParameterWithinItsMargins) {
    // A straight, evenly parametrised spline from (0, 0, 0) to (3, 0, 0): t = x / 3.
    BezierSpline* s = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                                 {BezierControlPointMode::Free, BezierControlPointMode::Free});
    struct Case {
        Vector3 pos;
        float size;
        float t;
    } cases[] = {
        {{1.5f, 2, 0}, 0.0f, 0.5f}, {{0.72f, -1, 3}, 0.0f, 0.24f}, {{2.9f, 0, 0}, 0.0f, 0.9667f},
        {{-5, 0, 0}, 0.1f, 0.1f},   {{9, 1, 0}, 0.1f, 0.9f},       {{0.15f, 0, 0}, 0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos.x);
        float t = -1.0f;
        const Vector3 point = s->StickToCurve(c.pos, t, c.size);
        EXPECT_NEAR(t, c.t, 2e-3f);
        EXPECT_GE(t, c.size);
        EXPECT_LE(t, 1.0f - c.size);
        ExpectNear(point, s->GetPoint(t));
    }
}

TEST_F(BezierSplineTest, BrokenPointListsAreRefusedQuietly) {
    BezierSpline* s = MakeSpline({{1, 2, 3}}, {BezierControlPointMode::Free});
    s->GetTransform().SetPosition({4, 0, 0});
    ExpectNear(s->GetPoint(0.5f), {4, 0, 0});
    ExpectNear(s->GetVelocity(0.5f), {0, 0, 0});
    float t = 0.0f;
    s->StickToCurve({0, 0, 0}, t, 0.0f);
    EXPECT_GE(t, 0.0f);

    Engine::Log::Capture log;
    s->SetControlPoint(7, {0, 0, 0});
    s->SetControlPointMode(-1, BezierControlPointMode::Aligned);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_EQ(s->ControlPointCount(), 1);
}

}  // namespace
}  // namespace ToolsTest
