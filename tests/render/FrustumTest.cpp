// Frustum planes and the box test, headless.
#include "RenderTestSupport.h"
#include "engine/render/GeometryUtility.h"

using namespace Engine;

namespace {

// Derives clipping planes from a camera and tests boxes against them. Each test sets the camera's
// pose and clip distances before calling CalculateFrustumPlanes, since the planes are computed
// from them, and the box tests then hand the result to TestPlanesAABB.
class FrustumTest : public RenderTest::HeadlessFixture {};

TEST_F(FrustumTest, PlanesFaceIntoTheViewVolume) {
    Camera* cam = MakeCamera({0, 0, 0});
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 100.0f;
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    for (const Plane& p : planes) {
        EXPECT_NEAR(p.normal.Magnitude(), 1.0f, 1e-5f);
        // Normals point inward, so a positive distance means the inner side of a plane.
        EXPECT_GT(p.GetDistanceToPoint({0, 0, 50}), 0.0f);  // a point in the middle of the view
    }
    // Near and far planes sit at their distances along forward.
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 0, 1}), 0.0f, 1e-3f);
    // The order is fixed: index 4 is the near plane and index 5 the far one.
    EXPECT_NEAR(planes[5].GetDistanceToPoint({0, 0, 100}), 0.0f, 1e-2f);
}

TEST_F(FrustumTest, BoxTestTable) {
    // Camera at the origin looking along +z; 60 degree vertical view, 16:9, near 0.3, far 100.
    Camera* cam = MakeCamera({0, 0, 0});
    cam->farClipPlane = 100.0f;
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // Boxes are given as centre and half size. At z = 10 the view reaches 10 x 0.57735 x 16/9,
    // about 10.26 units, to each side. The huge box ends at x = -60 + 55 = -5 and is visible,
    // while the one at -30 ends at -29 and is not.
    const Case cases[] = {
        {"straight ahead", {{0, 0, 10}, {1, 1, 1}}, true},
        {"behind the camera", {{0, 0, -10}, {1, 1, 1}}, false},
        {"beyond the far plane", {{0, 0, 120}, {1, 1, 1}}, false},
        {"crossing the far plane", {{0, 0, 100}, {1, 1, 1}}, true},
        {"far to the left", {{-30, 0, 10}, {1, 1, 1}}, false},
        {"above the view", {{0, 20, 10}, {1, 1, 1}}, false},
        {"straddling the right edge", {{10 * 0.57735f * 16.0f / 9.0f, 0, 10}, {0.5f, 0.5f, 0.5f}}, true},
        {"around the camera", {{0, 0, 0}, {5, 5, 5}}, true},
        {"just in front, inside the near plane", {{0, 0, 0.1f}, {0.05f, 0.05f, 0.05f}}, false},
        {"huge box far to the side reaching in", {{-60, 0, 10}, {55, 1, 1}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.visible) << c.what;
    }
}

TEST_F(FrustumTest, PlanesFollowATurnedCamera) {
    Camera* cam = MakeCamera({5, 0, 5}, Quaternion::Euler(0, 180, 0));  // looking along -z
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    // Both boxes are centred 10 units from the camera, so only the direction of view decides the
    // results.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds{{5, 0, -5}, {1, 1, 1}}));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds{{5, 0, 15}, {1, 1, 1}}));
}

}  // namespace
