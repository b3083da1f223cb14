// The virtual joystick driven by real touches: pointer samples go through Engine::Input and
// the UI's event system, frames run on the virtual clock.
#include "GameUIFixture.h"
#include "screens/Joy.h"

namespace ScreensTest {
namespace {

using Engine::PointerPhase;
using Olvesk::GameKit::Joy;

constexpr Vector2 kCentre{400.0f, 300.0f};  // the joystick sits in the middle of the screen

class JoyTest : public ScreensFixture {
protected:
    // A 600 x 600 touch area at the screen centre, a knob and a base at its centre; the
    // base is placed off-centre on purpose so the first frame has to move it.
    void Build(bool continuous = true, bool constrained = true) {
        Engine::Canvas* canvas = MakeCanvas();
        Engine::Image* area = MakeImage("Joystick", canvas->GetTransform(), {600, 600});
        base = &MakeImage("Base", area->GetTransform(), {200, 200}, {50, 50})->GetTransform();
        knob = &MakeImage("Knob", area->GetTransform(), {80, 80})->GetTransform();
        joy = area->GetGameObject().AddComponent<Joy>();
        joy->movable = knob;
        joy->background = base;
        joy->continuous = continuous;
        joy->constrained = constrained;
        joy->onDragStart.Add([this] { ++starts; });
        joy->onDragEnd.Add([this] { ++ends; });
        Step();
    }
    static Vector2 XY(Vector3 v) { return {v.x, v.y}; }
    Vector2 KnobAt() const { return XY(knob->Position()); }
    Vector2 BaseAt() const { return XY(base->Position()); }

    // Finger down at `from`, then moved to `to`; one frame.
    void PressAndDrag(Vector2 from, Vector2 to) {
        Push(from, PointerPhase::Began);
        Push(to, PointerPhase::Moved);
        Step();
    }
    void MoveTo(Vector2 to) {
        Push(to, PointerPhase::Moved);
        Step();
    }
    void Lift(Vector2 at) {
        Push(at, PointerPhase::Ended);
        Step();
    }

    Joy* joy = nullptr;
    Engine::Transform* knob = nullptr;
    Engine::Transform* base = nullptr;
    int starts = 0;
    int ends = 0;
};

TEST_F(JoyTest, FirstFrameTakesTheCentreFromTheKnobAndBringsTheBaseThere) {
    Build();
    EXPECT_EQ(KnobAt(), kCentre);
    EXPECT_EQ(BaseAt(), kCentre);
    EXPECT_FALSE(joy->Pressing());
    EXPECT_FALSE(joy->Dragging());
    EXPECT_EQ(joy->Value(), Vector2::Zero());
}

TEST_F(JoyTest, ContinuousModeClampsTheKnobAndSquaresEachAxis) {
    struct Case {
        Vector2 finger;  // offset from the centre
        Vector2 knob;    // knob offset from the centre
        Vector2 value;
    };
    const Case cases[] = {
        {{200, 0}, {64, 0}, {1, 0}},                  // far outside the radius
        {{32, -32}, {32, -32}, {0.25f, -0.25f}},      // half deflection per axis
        {{-16, 48}, {-16, 48}, {-0.0625f, 0.5625f}},  // signs kept
        {{0, -300}, {0, -64}, {0, -1}},
    };
    Build();
    for (const Case& c : cases) {
        PressAndDrag(kCentre, kCentre + c.finger);
        EXPECT_TRUE(joy->Pressing());
        EXPECT_TRUE(joy->Dragging());
        Vector2 knobOffset = KnobAt() - kCentre;
        EXPECT_NEAR(knobOffset.x, c.knob.x, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(knobOffset.y, c.knob.y, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(joy->Value().x, c.value.x, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(joy->Value().y, c.value.y, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_LE(std::abs(joy->Value().x), 1.0f);
        EXPECT_LE(std::abs(joy->Value().y), 1.0f);
        Lift(kCentre + c.finger);
    }
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(ends, 4);
}

TEST_F(JoyTest, PressWithoutDragOnlySetsPressing) {
    Build();
    Push(kCentre + Vector2(10, 10), PointerPhase::Began);
    Step();
    Push(kCentre + Vector2(12, 10), PointerPhase::Moved);  // under the drag threshold
    Step();
    EXPECT_TRUE(joy->Pressing());
    EXPECT_FALSE(joy->Dragging());
    EXPECT_EQ(joy->Value(), Vector2::Zero());
    EXPECT_EQ(KnobAt(), kCentre);
    Lift(kCentre + Vector2(12, 10));
    EXPECT_FALSE(joy->Pressing());
    EXPECT_EQ(starts + ends, 0);
}

// A screen that turns lays the area out elsewhere: the next drag is measured from, and its
// release brings the knob back to, the centre where the area now is.
TEST_F(JoyTest, TheCentreMovesWithTheAreaWhenTheScreenIsLaidOutAgain) {
    Build();
    auto* area = joy->GetGameObject().GetComponent<Engine::RectTransform>();
    area->SetAnchoredPosition({0, -150});
    Step();
    const Vector2 centre = kCentre + Vector2(0, -150);
    ASSERT_EQ(KnobAt(), centre);
    PressAndDrag(centre, centre + Vector2(40, 0));
    Step();
    EXPECT_NEAR(joy->Value().x, 0.390625f, 1e-5f) << "40 of the 64 px to the edge, squared";
    EXPECT_NEAR(joy->Value().y, 0.0f, 1e-5f);
    Lift(centre + Vector2(40, 0));
    EXPECT_EQ(KnobAt(), centre);
    EXPECT_EQ(BaseAt(), centre);
}

TEST_F(JoyTest, DragEndZeroesValueAtOnceWhileTheSmoothedValueGlidesBack) {
    Build();
    PressAndDrag(kCentre, kCentre + Vector2(200, 0));
    // After the first dragging frame the smoothed value has moved 10/60 of the way.
    EXPECT_NEAR(joy->ValueSmoothed().x, 1.0f / 6.0f, 1e-5f);
    Step(20);
    float before = joy->ValueSmoothed().x;
    ASSERT_GT(before, 0.9f);

    Lift(kCentre + Vector2(200, 0));
    EXPECT_FALSE(joy->Dragging());
    EXPECT_FALSE(joy->Pressing());
    EXPECT_EQ(joy->Value(), Vector2::Zero());
    EXPECT_EQ(KnobAt(), kCentre);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(joy->ValueSmoothed().x, before * (1.0f - 1.0f / 6.0f), 1e-5f);

    // A frame of 0.1 s at the default rate copies the value outright.
    app->Step(0.1f);
    EXPECT_EQ(joy->ValueSmoothed(), Vector2::Zero());
}

TEST_F(JoyTest, SwipePadFollowsTheFingerWithoutLimitAndReportsMovementPerFrame) {
    Build(/*continuous=*/false);
    PressAndDrag(kCentre, kCentre + Vector2(200, 0));
    EXPECT_EQ(KnobAt(), kCentre + Vector2(200, 0));
    EXPECT_EQ(joy->Value(), Vector2(200, 0));

    Step();  // the finger holds still
    EXPECT_EQ(joy->Value(), Vector2::Zero());

    MoveTo(kCentre + Vector2(250, -30));
    EXPECT_EQ(KnobAt(), kCentre + Vector2(250, -30));
    EXPECT_EQ(joy->Value(), Vector2(50, -30));
}

TEST_F(JoyTest, UnconstrainedDragReanchorsWhereItBeganAndTheBaseStaysAfterwards) {
    Build(/*continuous=*/true, /*constrained=*/false);
    const Vector2 anchor{500, 300};
    // The drag begins once the finger passes the threshold, at the anchor.
    PressAndDrag(anchor - Vector2(10, 0), anchor);
    EXPECT_EQ(BaseAt(), anchor);
    MoveTo(anchor + Vector2(0, 32));
    EXPECT_EQ(KnobAt(), anchor + Vector2(0, 32));
    EXPECT_NEAR(joy->Value().y, 0.25f, 1e-5f);

    Lift(anchor + Vector2(0, 32));
    EXPECT_EQ(KnobAt(), anchor);
    EXPECT_EQ(BaseAt(), anchor);
    Step(5);
    EXPECT_EQ(BaseAt(), anchor);

    // The next drag takes the base with it.
    const Vector2 second{300, 200};
    PressAndDrag(second + Vector2(0, 10), second);
    EXPECT_EQ(BaseAt(), second);
}

TEST_F(JoyTest, ResetInputCancelsAtOnceAndALaterDragEventResumes) {
    Build();
    PressAndDrag(kCentre, kCentre + Vector2(40, 0));
    Step(3);
    joy->ResetInput();
    EXPECT_FALSE(joy->Pressing());
    EXPECT_FALSE(joy->Dragging());
    EXPECT_EQ(joy->Value(), Vector2::Zero());
    EXPECT_EQ(joy->ValueSmoothed(), Vector2::Zero());
    EXPECT_EQ(KnobAt(), kCentre);
    EXPECT_EQ(ends, 0);  // no callback

    // The same touch goes on: its next move drags again.
    MoveTo(kCentre + Vector2(32, 0));
    EXPECT_TRUE(joy->Dragging());
    EXPECT_NEAR(joy->Value().x, 0.25f, 1e-5f);
}

// Two thumbs: the stick follows the finger that pressed it; another finger pressing, dragging
// or lifting on it leaves the first drag as it is.
TEST_F(JoyTest, ASecondFingerNeitherEndsNorMovesTheFirstFingersDrag) {
    Build();
    Push(kCentre, PointerPhase::Began, 0);
    Push(kCentre + Vector2(200, 0), PointerPhase::Moved, 0);
    Step();
    ASSERT_TRUE(joy->Pressing());
    ASSERT_TRUE(joy->Dragging());
    ASSERT_EQ(joy->Value(), Vector2(1, 0));

    struct Touch {
        PointerPhase phase;
        Vector2 at;
    };
    const Touch second[] = {
        {PointerPhase::Began, kCentre + Vector2(-100, -100)},  // press
        {PointerPhase::Moved, kCentre + Vector2(-100, 100)},   // drag the other way
        {PointerPhase::Moved, kCentre + Vector2(0, 150)},     {PointerPhase::Ended, kCentre + Vector2(0, 150)},  // lift
        {PointerPhase::Began, kCentre + Vector2(50, 50)},  // a tap
        {PointerPhase::Ended, kCentre + Vector2(50, 50)},
    };
    for (const Touch& t : second) {
        Push(t.at, t.phase, 1);
        Step();
        EXPECT_TRUE(joy->Pressing()) << static_cast<int>(t.phase);
        EXPECT_TRUE(joy->Dragging()) << static_cast<int>(t.phase);
        EXPECT_EQ(KnobAt(), kCentre + Vector2(64, 0));
        EXPECT_EQ(joy->Value(), Vector2(1, 0));
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);

    // The first thumb still steers, and its lift ends the drag.
    MoveTo(kCentre + Vector2(0, -32));
    EXPECT_EQ(KnobAt(), kCentre + Vector2(0, -32));
    Lift(kCentre + Vector2(0, -32));
    EXPECT_FALSE(joy->Pressing());
    EXPECT_FALSE(joy->Dragging());
    EXPECT_EQ(ends, 1);

    // Free again: the other finger may take it now.
    PressAndDrag(kCentre + Vector2(10, 0), kCentre + Vector2(-32, 0));
    EXPECT_TRUE(joy->Pressing());
    EXPECT_TRUE(joy->Dragging());
}

// A finger that only pressed lets go on its release; the stick is free for the next one.
TEST_F(JoyTest, APressOfTheHoldingFingerOnlyIsReleasedWithIt) {
    Build();
    Push(kCentre, PointerPhase::Began, 3);
    Step();
    Push(kCentre + Vector2(40, 0), PointerPhase::Began, 4);  // ignored: finger 3 holds it
    Push(kCentre + Vector2(40, 0), PointerPhase::Ended, 4);
    Step();
    EXPECT_TRUE(joy->Pressing());
    Push(kCentre, PointerPhase::Ended, 3);
    Step();
    EXPECT_FALSE(joy->Pressing());
    Push(kCentre, PointerPhase::Began, 4);
    Step();
    EXPECT_TRUE(joy->Pressing());
}

TEST_F(JoyTest, HiddenMidDragComesBackIdleAndCentred) {
    Build();
    PressAndDrag(kCentre, kCentre + Vector2(60, 0));
    joy->GetGameObject().SetActive(false);
    EXPECT_FALSE(joy->Dragging());
    EXPECT_FALSE(joy->Pressing());
    EXPECT_EQ(KnobAt(), kCentre);
    joy->GetGameObject().SetActive(true);
    Step();
    EXPECT_EQ(joy->Value(), Vector2::Zero());
}

TEST_F(JoyTest, BadSceneValuesAreReportedAndDoNotBreakTheStick) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::Image* area = MakeImage("Joystick", canvas->GetTransform(), {600, 600});
    knob = &MakeImage("Knob", area->GetTransform(), {80, 80})->GetTransform();
    joy = area->GetGameObject().AddComponent<Joy>();
    joy->movable = knob;
    joy->maxDist = 0.0f;  // would divide by zero
    Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "maxDist"), 1u);
    PressAndDrag(kCentre, kCentre + Vector2(200, 0));
    EXPECT_EQ(joy->Value(), Vector2(1, 0));  // the default radius of 64

    // No knob at all: one line, and a drag still reports flags without crashing.
    Engine::Image* bare = MakeImage("Bare", canvas->GetTransform(), {100, 100}, {-300, 0});
    Joy* loose = bare->GetGameObject().AddComponent<Joy>();
    Lift(kCentre + Vector2(200, 0));
    Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no knob"), 1u);
    PressAndDrag({100, 300}, {130, 300});
    EXPECT_TRUE(loose->Dragging());
    EXPECT_EQ(loose->Value(), Vector2::Zero());
}

}  // namespace
}  // namespace ScreensTest
