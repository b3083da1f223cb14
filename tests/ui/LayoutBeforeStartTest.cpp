// Elements built by a scene are laid out before their components' first frame, so a
// component that remembers its screen position in Start (a joystick's rest point) gets the
// final position, not one relative to a canvas that was not sized yet.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/SceneManager.h"

namespace UiTest {
namespace {

struct StartProbe : ComponentT<StartProbe> {
    Vector3 seen;
    bool started = false;
    void Start() override {
        seen = GetTransform().Position();
        started = true;
    }
};

class LayoutBeforeStartTest : public UiFixture {};

TEST_F(LayoutBeforeStartTest, StartSeesTheLaidOutPositionOfASceneElement) {
    StartProbe* probe = nullptr;
    SceneManager::SetBuildList({{"hud", [&](Scene&) {
                                     GameObject* root = GameObject::Create("Canvas");
                                     root->AddComponent<Canvas>();
                                     GameObject* knob = GameObject::Create("Knob", &root->GetTransform());
                                     RectTransform* rt = knob->AddComponent<RectTransform>();
                                     rt->anchorMin = rt->anchorMax = Vector2(0.5f, 0.0f);
                                     rt->sizeDelta = Vector2(80.0f, 80.0f);
                                     rt->SetAnchoredPosition(Vector2(0.0f, 120.0f));
                                     probe = knob->AddComponent<StartProbe>();
                                 }}});
    SceneManager::LoadScene(0);
    SceneManager::ApplyPendingLoads();
    Step();
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(probe->started);
    EXPECT_NEAR(probe->seen.x, 400.0f, 1e-3f) << "centred on the 800 px wide screen";
    EXPECT_NEAR(probe->seen.y, 120.0f, 1e-3f);
}

}  // namespace
}  // namespace UiTest
