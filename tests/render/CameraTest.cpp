// Camera projection, headless: known points against hand-computed pixels.
#include <cmath>

#include "RenderTestSupport.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"

using namespace Engine;

namespace {

class CameraTest : public RenderTest::HeadlessFixture {};

// The view reaches this far up and down per metre of depth, so 10 m ahead its top edge is about
// 5.77 m above the centre.
constexpr float kTan30 = 0.57735027f;  // tan(fov / 2) for the default 60 degrees

TEST_F(CameraTest, WorldToScreenPointOfKnownPoints) {
    Camera* cam = MakeCamera({0, 0, 0});
    // Sideways reach is the vertical reach times the aspect. The pixels in the table are those of
    // a 1280 by 720 screen with its origin at the bottom left, and the third number is the depth
    // along the camera's forward axis.
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;
    };
    // Half way to the right edge gives 640 + 0.5 * 640 = 960. For the point behind the camera the
    // division by a negative depth flips both signs, so half way up and right lands at 640 - 320 =
    // 320 and 360 - 180 = 180.
    const Case cases[] = {
        {"centre of view", {0, 0, 10}, {640, 360, 10}},
        {"right edge", {10 * kTan30 * aspect, 0, 10}, {1280, 360, 10}},
        {"top edge", {0, 10 * kTan30, 10}, {640, 720, 10}},
        {"bottom-left corner", {-5 * kTan30 * aspect, -5 * kTan30, 5}, {0, 0, 5}},
        {"halfway right, farther", {20 * kTan30 * aspect * 0.5f, 0, 20}, {960, 360, 20}},
        // Behind the camera the point is projected as it comes: mirrored through the centre.
        {"behind, up-right", {10 * kTan30 * aspect * 0.5f, 10 * kTan30 * 0.5f, -10}, {320, 180, -10}},
        {"straight behind", {0, 0, -4}, {640, 360, -4}},
    };
    for (const Case& c : cases) {
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.what;
        EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.what;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.what;
    }
}

TEST_F(CameraTest, ProjectionFollowsTheCameraTransform) {
    // Yaw 90: forward is +x. Pitch 30: forward tilts downward.
    Camera* yawed = MakeCamera({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    // 10 m along +x from the camera at (1, 2, 3), so after the yaw it lies straight ahead and
    // appears in the centre.
    Vector3 s = yawed->WorldToScreenPoint({11, 2, 3});
    EXPECT_NEAR(s.x, 640, 0.05f);
    EXPECT_NEAR(s.y, 360, 0.05f);
    EXPECT_NEAR(s.z, 10, 1e-4f);
    // +z is now on the camera's left.
    EXPECT_LT(yawed->WorldToScreenPoint({11, 2, 5}).x, 640);

    Camera* pitched = MakeCamera({0, 10, 0}, Quaternion::Euler(30, 0, 0), "Untagged");
    // The point is built from the transform's own forward vector, so the check is that projection
    // and transform agree on where ahead is, at a depth of 7.
    const Vector3 ahead = Vector3{0, 10, 0} + pitched->GetTransform().Forward() * 7.0f;
    s = pitched->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 640, 0.05f);
    EXPECT_NEAR(s.y, 360, 0.05f);
    EXPECT_NEAR(s.z, 7, 1e-4f);
}

TEST_F(CameraTest, ScreenPointsAndRaysInvertTheProjection) {
    Camera* cam = MakeCamera({3, 1, -2}, Quaternion::Euler(10, -35, 0));
    // A field of view other than the default shows that the way back uses the camera's current
    // value, as the way there does.
    cam->fieldOfView = 50.0f;
    const Vector3 points[] = {{0, 0, 5}, {4, -1, 3}, {-2, 3, 12}};
    for (const Vector3& p : points) {
        const Vector3 s = cam->WorldToScreenPoint(p);
        // The z of the screen point carries the depth. Without it a pixel would stand for a whole
        // ray and not for one point.
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(Vector3::Distance(back, p), 0.0f, 1e-3f);
        // The ray through the pixel passes through the point, starting at the near plane.
        const Ray ray = cam->ScreenPointToRay(s);
        const Vector3 toP = p - ray.origin;
        // For a unit direction the length of this cross product is the distance of the point from
        // the ray's line. It would also be zero for a point behind the origin, which the dot
        // product below rules out.
        EXPECT_NEAR(Vector3::Cross(ray.direction, toP).Magnitude(), 0.0f, 1e-3f);
        EXPECT_GT(Vector3::Dot(ray.direction, toP), 0.0f);
        EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
    }
}

TEST_F(CameraTest, PointInTheCameraPlaneStaysFinite) {
    Camera* cam = MakeCamera({0, 0, 0});
    // The point has depth 0, so a plain perspective division would divide by zero. The result has
    // to stay finite, keep its side, and still report a depth of 0.
    const Vector3 s = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(s.x));
    EXPECT_TRUE(std::isfinite(s.y));
    EXPECT_GT(s.x, 1280.0f);  // far off to the right
    EXPECT_FLOAT_EQ(s.z, 0.0f);
}

TEST_F(CameraTest, AspectFollowsTheScreenOrAnExplicitTarget) {
    Camera* cam = MakeCamera({0, 0, 0});
    Input::SetScreenSize(800, 800);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    // With a square screen the sideways reach equals the vertical one, so the point at 10 * tan 30
    // lies on the right edge, now at pixel 800.
    EXPECT_NEAR(cam->WorldToScreenPoint({10 * kTan30, 0, 10}).x, 800, 0.05f);
    // An explicit target replaces the screen for both aspect and pixels: 200 by 100 gives an
    // aspect of 2 and a centre at x = 100.
    cam->SetTargetSize(200, 100);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).x, 100, 0.05f);
    // A target of zero size hands the camera back to the screen, so its width is 800 again.
    cam->SetTargetSize(0, 0);
    EXPECT_EQ(cam->PixelWidth(), 800);
}

TEST_F(CameraTest, MainIsTheLiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* other = MakeCamera({0, 0, 0}, Quaternion::Identity(), "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main camera";
    Camera* main = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::Main(), main);

    // Main must follow the camera's present state: disabling the component, deactivating its
    // object and destroying it each make it disappear, and the first two can be undone. The
    // untagged camera is live throughout and must never step in.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->SetEnabled(true);
    main->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), main);

    DestroyImmediate(&main->GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)other;
}

TEST_F(CameraTest, MainSurvivesAFreshApp) {
    Camera* first = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::Main(), first);
    // A new App tears the old world down; the old camera must not come back.
    app_.reset();
    // Built only after the reset above. Assigning the new App directly would construct it while
    // the old one was still alive, so the two would overlap.
    app_ = std::make_unique<App>();
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* second = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::Main(), second);
}

}  // namespace
