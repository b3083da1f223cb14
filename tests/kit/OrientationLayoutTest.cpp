// OrientationLayout: placements swapped as the screen turns, the scaler's reference shape
// with them, and elements added while upright still come back to where they were built.

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "kit/OrientationLayout.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Olvesk::GameKit::Orientation;
using Olvesk::GameKit::OrientationLayout;

// Turns a simulated screen and checks that the layout swaps whole placements with it. Of turns a
// width and height into an orientation; the fixture then builds a canvas, a button and a camera in
// landscape. Each test registers upright placements, changes the screen size and runs a frame,
// since the checks expect the swap only after one. ExpectSideways and ExpectUpright hold the two
// full sets of values, and must be kept in step with SetUp and Upright.
TEST(OrientationLayoutOf, TallerThanWideIsPortrait) {
    struct Case {
        int w, h;
        Orientation expected;
    };
    // Equal sides count as landscape, so portrait needs a height strictly above the width. A side
    // of zero or less gives Unknown.
    const Case cases[] = {{720, 1280, Orientation::Portrait},   {1280, 720, Orientation::Landscape},
                          {1024, 768, Orientation::Landscape},  {768, 1024, Orientation::Portrait},
                          {1000, 1000, Orientation::Landscape}, {0, 720, Orientation::Unknown},
                          {720, -1, Orientation::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(OrientationLayout::Of(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

class OrientationLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the layout is created, so each test begins in landscape whatever size an
        // earlier one left behind.
        Engine::Input::SetScreenSize(1280, 720);
        GameObject* root = GameObject::Create("Canvas");
        scaler = root->AddComponent<Engine::CanvasScaler>();
        layout = root->AddComponent<OrientationLayout>();
        layout->scaler = scaler;
        rect = GameObject::Create("Button", &root->GetTransform())->AddComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {1, 0.5f};
        rect->sizeDelta = {200, 60};
        rect->SetAnchoredPosition({-20, 0});
        camera = &GameObject::Create("Camera")->GetTransform();
        camera->SetPosition({0, 2, -6});
    }
    void Frame() { app.Step(1.0f / 60.0f); }
    void ExpectSideways() {
        // Exact comparison works because placements are stored and put back, not calculated.
        EXPECT_EQ(rect->anchorMin, Vector2(1, 0.5f));
        EXPECT_EQ(rect->sizeDelta, Vector2(200, 60));
        EXPECT_EQ(rect->AnchoredPosition(), Vector2(-20, 0));
        // The reference follows the orientation, not the screen's size: at 2400 by 1080 it is
        // still 1280 by 720.
        EXPECT_EQ(scaler->referenceResolution, Vector2(1280, 720));
        EXPECT_EQ(camera->Position(), Vector3(0, 2, -6));
    }
    void ExpectUpright() {
        EXPECT_EQ(rect->anchorMin, Vector2(0.5f, 0));
        EXPECT_EQ(rect->anchorMax, Vector2(0.5f, 0));
        EXPECT_EQ(rect->sizeDelta, Vector2(400, 100));
        EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 30));
        EXPECT_EQ(scaler->referenceResolution, Vector2(720, 1280));
        EXPECT_EQ(camera->Position(), Vector3(-1, 1.5f, -4));
    }
    // The order is minimum anchor, maximum anchor, anchored position, size, matching the values in
    // ExpectUpright.
    OrientationLayout::Placement Upright() const { return {{0.5f, 0}, {0.5f, 0}, {0, 30}, {400, 100}}; }

    Engine::App app;
    Engine::CanvasScaler* scaler = nullptr;
    OrientationLayout* layout = nullptr;
    Engine::RectTransform* rect = nullptr;
    Engine::Transform* camera = nullptr;
};

TEST_F(OrientationLayoutTest, FollowsTheScreenBothWays) {
    // Only the upright placement is passed in; the landscape one is what the element has at this
    // moment.
    layout->Add(*rect, Upright());
    layout->AddPose(*camera, {{-1, 1.5f, -4}, Engine::Quaternion::Euler(20, 0, 0)});
    Frame();
    ExpectSideways();
    Engine::Input::SetScreenSize(720, 1280);
    Frame();
    EXPECT_EQ(layout->Current(), Orientation::Portrait);
    ExpectUpright();
    // A different landscape size from the one at the start, so the return depends on the shape and
    // not on matching the old numbers.
    Engine::Input::SetScreenSize(2400, 1080);
    Frame();
    ExpectSideways();
}

TEST_F(OrientationLayoutTest, AnElementAddedWhileUprightKeepsItsLandscapePlace) {
    Engine::Input::SetScreenSize(720, 1280);
    Frame();
    ASSERT_EQ(layout->Current(), Orientation::Portrait);
    // The button still sits where SetUp put it, though the screen is upright. That place must be
    // recorded as the landscape one, or the turn back below would have nothing right to restore.
    layout->Add(*rect, Upright());
    layout->AddPose(*camera, {{-1, 1.5f, -4}, Engine::Quaternion::Euler(20, 0, 0)});
    Frame();
    ExpectUpright();
    Engine::Input::SetScreenSize(1280, 720);
    Frame();
    ExpectSideways();
}

}  // namespace
