// The tween animator on the virtual clock: start pose, channels, flags, curves and ends.
#include "GameUIFixture.h"
#include "engine/ui/Text.h"
#include "screens/Tween.h"

namespace ScreensTest {
namespace {

using Engine::Color;
using Olvesk::GameKit::Tween;

// Plays tweens in quarter-second frames and compares position, scale and colour with worked
// values. Make builds an object with a known pose and Anim fills in an animation; most tests then
// step one frame so that the tween takes its start pose, call Play and step on. Position targets
// are offsets from that start pose, while scale and colour targets are absolute. Stop and a new
// Play both return to the start pose, which is why many checks look for (1, 2, 3).
constexpr float kQuarter = 0.25f;  // exact steps: 4 frames make a 1 s animation

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

class TweenTest : public ScreensFixture {
protected:
    // An object at (1, 2, 3), scale 3, with an image whose colour is black; not yet started.
    Tween* Make(std::vector<Tween::Animation> list = {}) {
        GameObject* go = GameObject::Create("Tweened");
        go->GetTransform().SetLocalPosition({1, 2, 3});
        go->GetTransform().SetLocalScale({3, 3, 3});
        image = go->AddComponent<Engine::Image>();
        // Opaque black against Anim's transparent white target: red rises from 0 to 1 while alpha
        // falls from 1 to 0.
        image->color = Color::Black();
        Tween* tween = go->AddComponent<Tween>();
        tween->graphic = image;
        tween->animations = std::move(list);
        return tween;
    }
    // The position is an offset and the scale an absolute target, so the default scale of 1
    // shrinks Make's object from 3 to 1 rather than leaving it alone.
    static Tween::Animation Anim(std::string name, Vector3 pos = {}, float scale = 1.0f, float time = 1.0f) {
        Tween::Animation a;
        a.name = std::move(name);
        a.targetPos = pos;
        a.targetScale = scale;
        a.targetColor = Color(1, 1, 1, 0);
        a.maxTime = time;
        return a;
    }
    Vector3 Pos(Tween* t) const { return t->GetTransform().LocalPosition(); }
    Vector3 Scale(Tween* t) const { return t->GetTransform().LocalScale(); }

    // Image of the latest Make call; a second call in the same test replaces it.
    Engine::Image* image = nullptr;
};

TEST_F(TweenTest, PlayMovesByOffsetsAndScalesToTheAbsoluteTargetThenStaysAtTheEnd) {
    Tween* tween = Make({Anim("grow", {0, 10, 0}, 2.0f)});
    // Lets the tween take its start pose before Play.
    Step();
    tween->Play(0);
    ASSERT_TRUE(tween->IsPlaying());

    struct Frame {
        float y;      // position y after the frame
        float scale;  // uniform scale after the frame
        float alpha;
    };
    // After the first quarter: y = 2 + 10 * 0.25 = 4.5, scale = 3 + (2 - 3) * 0.25 = 2.75, alpha =
    // 1 - 0.25 = 0.75.
    const Frame frames[] = {{4.5f, 2.75f, 0.75f}, {7.0f, 2.5f, 0.5f}, {9.5f, 2.25f, 0.25f}, {12.0f, 2.0f, 0.0f}};
    for (const Frame& f : frames) {
        Step(1, kQuarter);
        ExpectNear(Pos(tween), {1, f.y, 3}, "position");
        ExpectNear(Scale(tween), {f.scale, f.scale, f.scale}, "scale (towards 2, not 6)");
        EXPECT_NEAR(image->color.a, f.alpha, 1e-4f);
        EXPECT_NEAR(image->color.r, 1.0f - f.alpha, 1e-4f);
    }
    // The next frame ends it without applying anything; the pose stays at the end.
    EXPECT_TRUE(tween->IsPlaying());
    Step(1, kQuarter);
    EXPECT_FALSE(tween->IsPlaying());
    ExpectNear(Pos(tween), {1, 12, 3}, "end pose kept");
    Step(3, kQuarter);
    ExpectNear(Pos(tween), {1, 12, 3}, "end pose kept");
}

TEST_F(TweenTest, ZeroLengthAnimationStopsOnItsFirstFrameAtTheStartPose) {
    Tween* tween = Make({Anim("instant", {0, 10, 0}, 2.0f, 0.0f)});
    Step();
    // Done after the start pose was taken, so the snap back made by Play can be seen.
    tween->GetTransform().SetLocalPosition({50, 0, 0});  // moved by other code
    tween->Play(0);
    ExpectNear(Pos(tween), {1, 2, 3}, "Play restores the start pose");
    Step();
    EXPECT_FALSE(tween->IsPlaying());
    ExpectNear(Pos(tween), {1, 2, 3}, "nothing applied");
    ExpectNear(Scale(tween), {3, 3, 3}, "nothing applied");
}

TEST_F(TweenTest, NamesPickTheFirstMatchAndUnknownNamesDoNothing) {
    // The two "b" entries move along different axes: the first ends at x = 11, the second would
    // end at z = 13.
    Tween* tween = Make({Anim("a", {0, 10, 0}), Anim("b", {10, 0, 0}), Anim("b", {0, 0, 10})});
    Step();
    ASSERT_NE(tween->GetAnimation("b"), nullptr);
    EXPECT_EQ(tween->GetAnimation("b")->TargetPos(), Vector3(10, 0, 0));
    EXPECT_EQ(tween->GetAnimation("B"), nullptr);  // case-sensitive

    tween->Play("b");
    tween->ToEnd();
    ExpectNear(Pos(tween), {11, 2, 3}, "first 'b'");

    // Back to the start pose first, so that a change made by the unknown name would show.
    tween->Stop();
    tween->Play("missing");
    EXPECT_FALSE(tween->IsPlaying());
    ExpectNear(Pos(tween), {1, 2, 3}, "untouched");
}

TEST_F(TweenTest, ChannelFlagsGovernPlayingButNotToEndOrStop) {
    Tween::Animation a = Anim("still", {0, 10, 0}, 2.0f);
    a.animatePos = false;
    a.SetAnimateColot(false);
    Tween* tween = Make({a});
    Step();
    tween->Play(0);
    // Set after Play, because Play itself writes the start pose. Neither this position nor the red
    // below lies on the animation's path, so a write to a switched-off channel would show.
    tween->GetTransform().SetLocalPosition({50, 0, 0});
    image->color = Color::Red();
    Step(2, kQuarter);
    ExpectNear(Pos(tween), {50, 0, 0}, "position left alone while playing");
    EXPECT_EQ(image->color, Color::Red());
    ExpectNear(Scale(tween), {2.5f, 2.5f, 2.5f}, "scale still animates");

    tween->ToEnd();
    // Counted from the start pose, not from the (50, 0, 0) set above: y = 2 + 10 = 12.
    ExpectNear(Pos(tween), {1, 12, 3}, "ToEnd moves every channel");
    EXPECT_EQ(image->color, Color(1, 1, 1, 0));
    // Jumping to the end pose does not end the animation; that takes Stop or the end frame.
    EXPECT_TRUE(tween->IsPlaying());
    tween->Stop();
    ExpectNear(Pos(tween), {1, 2, 3}, "Stop resets every channel");
    EXPECT_EQ(image->color, Color::Black());
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TweenTest, PlayWhilePlayingRestartsFromTheStartPose) {
    Tween* tween = Make({Anim("up", {0, 10, 0}), Anim("right", {8, 0, 0})});
    Step();
    tween->Play(0);
    // Half way, at y = 7, so the second Play has something to undo.
    Step(2, kQuarter);
    tween->Play(1);
    ExpectNear(Pos(tween), {1, 2, 3}, "snapped back");
    Step(1, kQuarter);
    // x = 1 + 8 * 0.25 = 3, and y = 2 shows that nothing of the first animation is left.
    ExpectNear(Pos(tween), {3, 2, 3}, "new animation from 0");
}

TEST_F(TweenTest, IndexOutsideTheListIsLoggedAndLeavesTheTweenStopped) {
    Tween* tween = Make({Anim("only", {0, 10, 0})});
    Step();
    tween->Play(0);
    Step(1, kQuarter);
    // One past the single entry, then below zero. The first call interrupts a running animation,
    // the second finds the tween already stopped.
    for (int bad : {1, -1}) {
        tween->Play(bad);
        EXPECT_FALSE(tween->IsPlaying());
        ExpectNear(Pos(tween), {1, 2, 3}, "reset by the stop");
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no animation at index"), 2u);
    Step(2, kQuarter);
    ExpectNear(Pos(tween), {1, 2, 3}, "nothing plays");
}

TEST_F(TweenTest, CurvesThatOvershootAreCutAndLoopingRestartsNearTheStart) {
    Tween::Animation a = Anim("overshoot", {0, 10, 0});
    // The weight is twice the time: 0.25 s gives 0.5 and y = 2 + 10 * 0.5 = 7. Uncut, the weight
    // of 1.5 at 0.75 s would give y = 17.
    a.curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    Tween* tween = Make({a});
    tween->loop = true;
    Step();
    tween->Play(0);
    Step(1, kQuarter);
    ExpectNear(Pos(tween), {1, 7, 3}, "weight 0.5");
    Step(1, kQuarter);
    ExpectNear(Pos(tween), {1, 12, 3}, "weight 1.0");
    Step(1, kQuarter);
    ExpectNear(Pos(tween), {1, 12, 3}, "weight 1.5 cut to 1");
    Step(2, kQuarter);  // t reaches the end, then the end frame
    EXPECT_TRUE(tween->IsPlaying());
    ExpectNear(Pos(tween), {1, 12, 3}, "end frame applies nothing");
    // The loop counts from zero again, so this frame matches the first one.
    Step(1, kQuarter);
    ExpectNear(Pos(tween), {1, 7, 3}, "started over");
}

TEST_F(TweenTest, StartPoseIsTakenAtCreationOrOnFirstFrameOrWhenCalledFirst) {
    // Captured at creation: a move before the first frame does not change the start pose.
    GameObject* early = GameObject::Create("Early");
    // Kept inactive while the flags and the list are filled in, so that activation finds them set.
    early->SetActive(false);
    Tween* atCreation = early->AddComponent<Tween>();
    atCreation->initOnAwake = true;
    atCreation->playOnAwake = true;
    atCreation->animations = {Anim("a", {0, 10, 0})};
    early->SetActive(true);
    EXPECT_TRUE(atCreation->IsPlaying());
    // The next frame writes the position from the start pose, so x returns to 0 and this move is
    // lost.
    early->GetTransform().SetLocalPosition({5, 0, 0});
    Step(1, kQuarter);
    ExpectNear(early->GetTransform().LocalPosition(), {0, 2.5f, 0}, "from the pose at creation");

    // Played by another component before its own first frame: the pose it has then is the
    // start pose, rather than the origin.
    Tween* eager = Make({Anim("a", {0, 10, 0})});
    // No Step comes before this, unlike in the other tests, so Play has to take the start pose
    // itself.
    eager->Play(0);
    ExpectNear(Pos(eager), {1, 2, 3}, "not snapped to a pose it never had");
    Step(1, kQuarter);
    ExpectNear(Pos(eager), {1, 4.5f, 3}, "animates from its own pose");

    // SetScale replaces the start scale.
    eager->SetScale({4, 4, 4});
    // Stop writes the start pose, which brings out the new scale; the old start scale would give
    // 3.
    eager->Stop();
    ExpectNear(Scale(eager), {4, 4, 4}, "new start scale");
}

TEST_F(TweenTest, ColourGoesToTheUiGraphicFirstElseToTheLabel) {
    GameObject* go = GameObject::Create("Label");
    Engine::Text* label = go->AddComponent<Engine::Text>();
    label->color = Color::Black();
    // No graphic is assigned at first, so the label receives the colour.
    Tween* tween = go->AddComponent<Tween>();
    tween->textMesh = label;
    tween->animations = {Anim("fade")};
    Step();
    tween->Play(0);
    Step(2, kQuarter);
    EXPECT_NEAR(label->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-4f);

    // With both set, the label is left alone.
    Engine::Image* other = GameObject::Create("Other")->AddComponent<Engine::Image>();
    other->color = Color::Black();
    tween->graphic = other;
    // Blue is neither the start nor the target colour, so a write to the label would show.
    label->color = Color::Blue();
    tween->Play(0);  // Stop writes the start colour to the graphic
    Step(2, kQuarter);
    EXPECT_EQ(label->color, Color::Blue());
    EXPECT_NEAR(other->color.r, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace ScreensTest
