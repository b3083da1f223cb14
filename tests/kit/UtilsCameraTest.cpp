// Utils camera caches: the main camera re-checked after destruction, and the frustum planes
// computed once per frame.

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "kit/UtilsCamera.h"

namespace {

namespace Utils = Olvesk::GameKit::Utils;
using Engine::Camera;
using Engine::GameObject;
using Engine::Vector3;

// Checks two cached lookups, the main camera and its frustum planes, by changing cameras and
// stepping frames between calls. The camera cache holds until its camera is destroyed, while the
// planes hold for one frame only. A box ahead and a box behind reveal which view the planes
// describe. The last test repeats the lookup in two Apps to show that nothing carries over.
class UtilsCamera : public ::testing::Test {
protected:
    static Camera* MakeCamera(const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }
    void Frame() { app.Step(1.0f / 60.0f); }

    Engine::App app;
};

TEST_F(UtilsCamera, MainCameraIsLookedUpAgainOnceDestroyed) {
    EXPECT_EQ(Utils::Helpers::MainCamera(), nullptr);
    // Without a main camera the planes come back as an empty list, which callers have to expect.
    EXPECT_TRUE(Utils::FrustrumPlanes().empty());

    MakeCamera("Untagged");
    EXPECT_EQ(Utils::Helpers::MainCamera(), nullptr);

    Camera* first = MakeCamera();
    EXPECT_EQ(Utils::Helpers::MainCamera(), first);
    Camera* second = MakeCamera();
    EXPECT_EQ(Utils::Helpers::MainCamera(), first) << "a live cached camera is kept";

    Engine::Destroy(&first->GetGameObject());
    // Destroy takes effect as the frame runs, so the lookup is repeated only after it.
    Frame();
    EXPECT_EQ(Utils::Helpers::MainCamera(), second);

    Engine::Destroy(&second->GetGameObject());
    Frame();
    EXPECT_EQ(Utils::Helpers::MainCamera(), nullptr);
}

TEST_F(UtilsCamera, FrustumIsComputedOncePerFrame) {
    Camera* cam = MakeCamera();
    Frame();
    const auto planes = Utils::FrustrumPlanes();
    ASSERT_EQ(planes.size(), 6u);
    // Copied out, since the returned planes look into shared storage: both calls below give the
    // same address.
    const Engine::Plane firstLeft = planes[0];
    const Engine::Bounds ahead{{0, 0, 20}, {1, 1, 1}};
    const Engine::Bounds behind{{0, 0, -20}, {1, 1, 1}};
    EXPECT_TRUE(Engine::GeometryUtility::TestPlanesAABB(planes, ahead));
    EXPECT_FALSE(Engine::GeometryUtility::TestPlanesAABB(planes, behind));

    // Turned around within the same frame: every caller still gets this frame's array.
    cam->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    // A fresh calculation would now see the box behind; the old normal and the box ahead show that
    // the turn is ignored until the next frame.
    const auto again = Utils::FrustrumPlanes();
    EXPECT_EQ(again.data(), planes.data());
    EXPECT_EQ(again[0].normal, firstLeft.normal);
    EXPECT_TRUE(Engine::GeometryUtility::TestPlanesAABB(again, ahead));

    Frame();  // the next frame recomputes
    const auto next = Utils::FrustrumPlanes();
    EXPECT_FALSE(Engine::GeometryUtility::TestPlanesAABB(next, ahead));
    EXPECT_TRUE(Engine::GeometryUtility::TestPlanesAABB(next, behind));
}

// A new App counts frames from the start again; the planes of the last App's camera must not
// be taken for this frame's.
TEST(UtilsCameraAcrossApps, PlanesDoNotOutliveTheirApp) {
    const Engine::Bounds ahead{{0, 0, 20}, {1, 1, 1}};
    for (float yaw : {0.0f, 180.0f}) {
        // Built inside the loop, so the first App is gone before the second begins.
        Engine::App app;
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->AddComponent<Camera>();
        go->GetTransform().SetRotation(Engine::Quaternion::Euler(0, yaw, 0));
        // Both passes stop at the same frame number. A cache that compared only that number would
        // reuse the planes of yaw 0 at yaw 180 and still report the box as visible.
        app.Run(3);
        EXPECT_EQ(Engine::GeometryUtility::TestPlanesAABB(Utils::FrustrumPlanes(), ahead), yaw == 0.0f)
            << "yaw " << yaw;
    }
}

}  // namespace
