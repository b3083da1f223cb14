/*
 * Checks boxes, planes, rays, rectangles and colours against values worked out by hand, with no
 * scene or app running. The tests share no state and can run in any order. Much of the weight lies
 * on the edges: boxes that touch do intersect, while a rectangle leaves out its far edges and does
 * not overlap a neighbour that only shares one.
 */
#include <gtest/gtest.h>

#include "MathMatchers.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

using namespace Engine;
using MathTest::Near;

namespace {

TEST(Bounds, ContainsEncapsulateIntersect) {
    Bounds b = Bounds::FromCenterSize({0, 1, 0}, {2, 2, 2});
    EXPECT_EQ(b.Min(), Vector3(-1, 0, -1));
    EXPECT_EQ(b.Max(), Vector3(1, 2, 1));
    EXPECT_TRUE(b.Contains({1, 2, 1}));  // faces inclusive
    EXPECT_FALSE(b.Contains({1.01f, 1, 0}));
    // Only the side facing the point moves: max x goes from 1 to 3 and min x stays.
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.Max().x, 3.0f);
    EXPECT_EQ(b.Min().x, -1.0f);
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({3, 0, 0}, {4, 1, 1})));  // touching
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({3.1f, 0, 0}, {4, 1, 1})));
    Bounds s;
    s.SetMinMax({0, 0, 0}, {4, 2, 6});
    EXPECT_EQ(s.center, Vector3(2, 1, 3));
    EXPECT_EQ(s.Size(), Vector3(4, 2, 6));

    float d = -1;
    EXPECT_TRUE(s.IntersectRay(Ray({-5, 1, 3}, {1, 0, 0}), d));
    EXPECT_NEAR(d, 5.0f, 1e-5f);
    // The box lies behind the origin, and a ray runs forward only. The next ray passes above it,
    // at y = 5 over a top of 2.
    EXPECT_FALSE(s.IntersectRay(Ray({-5, 1, 3}, {-1, 0, 0}), d));
    EXPECT_FALSE(s.IntersectRay(Ray({-5, 5, 3}, {1, 0, 0}), d));
    EXPECT_TRUE(s.IntersectRay(Ray({1, 1, 1}, {0, 1, 0}), d));
    EXPECT_EQ(d, 0.0f);  // origin inside
}

TEST(Plane, SidesAndDistances) {
    Plane floor(Vector3::Up(), Vector3{0, 2, 0});
    EXPECT_NEAR(floor.GetDistanceToPoint({5, 5, 5}), 3.0f, 1e-6f);
    EXPECT_TRUE(floor.GetSide({0, 3, 0}));
    EXPECT_FALSE(floor.GetSide({0, 1, 0}));
    EXPECT_TRUE(Near(floor.ClosestPointOnPlane({4, -1, 2}), {4, 2, 4 - 2}));
    // Winding a -> b -> c sets the normal: (0,0,0),(0,0,1),(1,0,0) faces up.
    Plane p(Vector3{0, 0, 0}, Vector3{0, 0, 1}, Vector3{1, 0, 0});
    // (0, 0, 1) x (1, 0, 0) = (0, 1, 0); swapping two corners would turn the normal down.
    EXPECT_TRUE(Near(p.normal, Vector3::Up()));
    float enter = 0;
    EXPECT_TRUE(floor.Raycast(Ray({0, 10, 0}, Vector3::Down()), enter));
    EXPECT_NEAR(enter, 8.0f, 1e-5f);
    EXPECT_FALSE(floor.Raycast(Ray({0, 10, 0}, Vector3::Right()), enter));
    EXPECT_FALSE(floor.Raycast(Ray({0, 10, 0}, Vector3::Up()), enter));
    // The ray normalises its direction, so 2 is a distance: z = 1 + 2 = 3, not 1 + 2 * 5 = 11.
    EXPECT_TRUE(Near(Ray({1, 1, 1}, {0, 0, 5}).GetPoint(2), {1, 1, 3}));
}

TEST(Rect, ContainsHalfOpenAndOverlaps) {
    Rect r(10, 20, 100, 50);
    EXPECT_EQ(r.XMax(), 110.0f);
    EXPECT_EQ(r.YMax(), 70.0f);
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({110, 20}));
    EXPECT_FALSE(r.Contains({50, 70}));
    // A negative size reaches backwards: this one covers x 5 to 10 and y 15 to 20.
    EXPECT_TRUE(Rect(10, 20, -5, -5).Contains({7, 17}));
    EXPECT_TRUE(r.Overlaps(Rect(100, 60, 50, 50)));
    EXPECT_FALSE(r.Overlaps(Rect(110, 20, 5, 5)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    EXPECT_EQ(r.Center(), Vector2(60, 45));
}

TEST(Color, LerpClampsAndBytesRoundTrip) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Channels are clamped to 0..1 first, then rounded: 0.5 * 255 = 127.5 becomes 128.
    Color32 c(Color{1.5f, -1.0f, 0.5f, 1.0f});
    EXPECT_EQ(c, Color32(255, 0, 128, 255));
    EXPECT_EQ(Color32::FromRGBA(c.ToRGBA()), c);
    // Red sits in the lowest byte and alpha in the highest: 10 is 0x0A, 40 is 0x28.
    EXPECT_EQ(Color32(10, 20, 30, 40).ToRGBA(), 0x281E140Au);
    for (int v : {0, 1, 127, 128, 254, 255}) {
        Color32 b(uint8_t(v), 0, 0, 0);
        EXPECT_EQ(Color32(b.ToColor()).r, v);
    }
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f).r, 128);
}

}  // namespace
