// The full-screen fade: rate, clamping, and the touch blocking that follows its alpha.
#include "GameUIFixture.h"
#include "engine/ui/Button.h"
#include "screens/Fade.h"

namespace ScreensTest {
namespace {

using Engine::PointerPhase;
using Trevane::Fade;

// Puts a counting button under a full-screen cover, so a test can see both the alpha of the fade
// and whether a touch gets through it.
class FadeTest : public ScreensFixture {
protected:
    // A button in the middle of the screen, and the fade on a canvas above it.
    void Build(float alpha, float rate) {
        Engine::Canvas* below = MakeCanvas("Below");
        Engine::Image* face = MakeImage("Button", below->GetTransform(), {200, 100});
        button = face->GetGameObject().AddComponent<Engine::Button>();
        button->onClick.Add([this] { ++clicks; });
        Engine::Canvas* above = MakeCanvas("Above");
        // The higher order puts the cover in front, so it gets the touch first whenever it is a
        // raycast target.
        above->sortingOrder = 10;
        cover = MakeImage("Cover", above->GetTransform(), {800, 600});
        cover->color = Engine::Color(0, 0, 0, alpha);
        fade = cover->GetGameObject().AddComponent<Fade>();
        fade->image = cover;
        // Despite its name, the field acts as a speed in alpha per second: at 2, a step of 0.25 s
        // changes alpha by 0.5.
        fade->time = rate;
    }
    // Presses and releases at the centre, where button and cover overlap, and returns how many
    // clicks that added. The step has zero length, so the touches are handled without moving the
    // fade on.
    int Tap() {
        int before = clicks;
        Push({400, 300}, PointerPhase::Began);
        Push({400, 300}, PointerPhase::Ended);
        Step(1, 0.0f);
        return clicks - before;
    }

    Engine::Button* button = nullptr;
    Engine::Image* cover = nullptr;
    Fade* fade = nullptr;
    int clicks = 0;
};

TEST_F(FadeTest, FadeInAtRateTwoClearsTheScreenInHalfASecondAndThenLetsTouchesThrough) {
    Build(1.0f, 2.0f);
    fade->FadeIn();
    Step(1, 0.25f);  // the first frame starts the components and fades
    EXPECT_NEAR(cover->color.a, 0.5f, 1e-5f);
    EXPECT_EQ(Tap(), 0) << "still covered";
    Step(1, 0.25f);
    EXPECT_EQ(cover->color.a, 0.0f);
    EXPECT_FALSE(cover->raycastTarget);
    EXPECT_EQ(Tap(), 1);
    Step(10, 0.25f);
    EXPECT_EQ(cover->color.a, 0.0f) << "clamped at transparent";
    EXPECT_EQ(cover->color.r, 0.0f) << "colour channels untouched";
}

TEST_F(FadeTest, BlockingStartsAtATenthOfOpacity) {
    struct Case {
        float alpha;
        bool blocks;
    };
    // The limit itself blocks: 0.1 stops the touch, and 0.0999 lets it through.
    const Case cases[] = {{0.05f, false}, {0.0999f, false}, {0.1f, true}, {0.5f, true}};
    for (const Case& c : cases) {
        Build(c.alpha, 0.0f);  // rate 0 holds the alpha still
        Step(1, kFrame);
        EXPECT_EQ(cover->raycastTarget, c.blocks) << c.alpha;
        EXPECT_EQ(Tap(), c.blocks ? 0 : 1) << c.alpha;
        // Build makes two new canvases for each case. Removing the old ones by their roots keeps
        // an earlier cover or button from taking the next tap.
        Engine::DestroyImmediate(&button->GetGameObject().GetTransform().Root().GetGameObject());
        Engine::DestroyImmediate(&cover->GetGameObject().GetTransform().Root().GetGameObject());
    }
}

TEST_F(FadeTest, FadeOutCoversAndClampsAtOpaque) {
    Build(0.0f, 1.0f);
    fade->FadeOut();
    // Three half-second steps at rate 1 would reach 1.5, so the alpha must stop at 1.
    Step(3, 0.5f);
    EXPECT_EQ(cover->color.a, 1.0f);
    EXPECT_TRUE(cover->raycastTarget);
    EXPECT_EQ(Tap(), 0);
}

TEST_F(FadeTest, MissingImageIsReportedOnce) {
    // No image is assigned here, and five frames must still log just one error.
    Fade* alone = GameObject::Create("Fade")->AddComponent<Fade>();
    alone->FadeOut();
    Step(5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no image"), 1u);
}

}  // namespace
}  // namespace ScreensTest
