// PathGlideCamera: travel along the waypoints at its speed, the view toward the waypoint
// ahead, the pause and restart at the end, and paths it cannot fly.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/PathGlideCamera.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace ContentTest {
namespace {

using Engine::Vector3;
using Trevane::Content::PathGlideCamera;

constexpr float kFrame = 1.0f / 60.0f;

class PathGlideCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        glide = Engine::GameObject::Create("Camera")->AddComponent<PathGlideCamera>();
        glide->speed = 3.0f;  // 0.05 units a frame
    }
    void Advance(int frames) {
        for (int i = 0; i < frames; ++i) glide->Advance(kFrame);
    }
    static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
        EXPECT_LT(Vector3::Distance(a, b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                                      << ", " << b.y << ", " << b.z << ")";
    }

    Engine::App app;
    PathGlideCamera* glide = nullptr;
    // Ten units forward, then ten to the right.
    const std::vector<Vector3> corner{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
};

TEST_F(PathGlideCameraTest, StartsBehindTheFirstWaypointLookingAtTheNext) {
    glide->SetPath(corner);
    const Engine::Transform& t = glide->GetTransform();
    ExpectNear(t.Position(), Vector3{0.0f, glide->height, -glide->distance});
    ExpectNear(t.Forward(), (corner[1] - t.Position()).Normalized());
    EXPECT_EQ(glide->TargetWaypoint(), 1);
}

TEST_F(PathGlideCameraTest, TravelsAtItsSpeedAroundTheCornersThenStartsOver) {
    glide->SetPath(corner);
    Advance(100);  // 5 units
    ExpectNear(glide->FollowPoint(), {0, 0, 5});
    EXPECT_EQ(glide->TargetWaypoint(), 1);
    Advance(200);  // past the corner by 5
    ExpectNear(glide->FollowPoint(), {5, 0, 10});
    EXPECT_EQ(glide->TargetWaypoint(), 2);
    // The camera hangs behind the point against the new heading (-x) once it has eased in.
    glide->response = 1000.0f;
    Advance(1);
    ExpectNear(glide->GetTransform().Position(), Vector3{5.05f - glide->distance, glide->height, 10.0f});

    Advance(99);
    EXPECT_TRUE(glide->AtEnd());
    ExpectNear(glide->FollowPoint(), corner.back());
    Advance(static_cast<int>(glide->endPause / kFrame) - 2);
    EXPECT_TRUE(glide->AtEnd());
    Advance(5);
    EXPECT_FALSE(glide->AtEnd());
    EXPECT_EQ(glide->TargetWaypoint(), 1);
    EXPECT_LT(glide->FollowPoint().z, 0.3f);
}

TEST_F(PathGlideCameraTest, OneHugeStepStopsAtTheLastWaypoint) {
    glide->SetPath(corner);
    glide->Advance(1000.0f);
    EXPECT_TRUE(glide->AtEnd());
    ExpectNear(glide->FollowPoint(), corner.back());
}

TEST_F(PathGlideCameraTest, PathsItCannotFlyLeaveTheCameraWhereItIs) {
    const std::vector<std::vector<Vector3>> unusable{{}, {{3, 0, 3}}};
    for (const auto& path : unusable) {
        glide->GetTransform().SetPosition({1, 2, 3});
        glide->SetPath(path);
        Advance(10);
        ExpectNear(glide->GetTransform().Position(), {1, 2, 3});
    }
    // No time passing (a paused game) holds it still too.
    glide->SetPath(corner);
    const Vector3 start = glide->GetTransform().Position();
    glide->Advance(0.0f);
    ExpectNear(glide->GetTransform().Position(), start);
}

TEST_F(PathGlideCameraTest, RepeatedWaypointsAreStepsOfNoLength) {
    glide->SetPath({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 10}});
    Advance(100);
    ExpectNear(glide->FollowPoint(), {0, 0, 5});
    const Vector3 p = glide->GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    Advance(200);
    EXPECT_TRUE(glide->AtEnd());
}

}  // namespace
}  // namespace ContentTest
