// Spline walkers (loop, ping-pong, facing, placement in world space) and decorators (how
// many copies, where, parented how), driven by the virtual clock.
#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "tools/BezierSpline.h"
#include "tools/SplineDecorator.h"
#include "tools/SplineWalker.h"

namespace ToolsTest {
namespace {

using Engine::Vector3;
using Olvesk::GameKit::BezierControlPointMode;
using Olvesk::GameKit::BezierSpline;
using Olvesk::GameKit::SplineDecorator;
using Olvesk::GameKit::SplineWalker;
using Olvesk::GameKit::SplineWalkerMode;

// Moves walkers and places copies along small hand-made curves, then compares world positions with
// values worked out from the curve. Walkers are set up first and advance only through Frames, so
// progress after n frames is n x 0.25 / duration until an end is reached. Decorators need no
// frames: they place their copies while their object is being activated, and the tests read the
// children straight afterwards. Most expected points come from Straight, whose x is three times t;
// the ring asks the spline itself through GetPoint.
class SplineConsumersTest : public ToolsFixture {
protected:
    // Straight and evenly parametrised: the point at t is (3t, 0, 0) plus the object's offset.
    BezierSpline* Straight(Vector3 offset = {}) {
        BezierSpline* s = Engine::GameObject::Create("Spline")->AddComponent<BezierSpline>();
        // Evenly spaced control points make the cubic linear: at t = 0.5 the terms give 0.375 +
        // 0.75 + 0.375 = 1.5, which is 3t.
        s->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
        s->GetTransform().SetPosition(offset);
        return s;
    }
    SplineWalker* Walker(BezierSpline* s, float duration, SplineWalkerMode mode) {
        SplineWalker* w = Engine::GameObject::Create("Walker")->AddComponent<SplineWalker>();
        // The fields are filled in before the first Step, so Start already sees them.
        w->spline = s;
        w->duration = duration;
        w->mode = mode;
        return w;
    }
    // Quarter-second frames keep the walker's arithmetic exact.
    void Frames(int n) { Step(n, 0.25f); }
};

TEST_F(SplineConsumersTest, PingPongWalkerReachesTheEndAndComesBack) {
    SplineWalker* w = Walker(Straight(), 2.0f, SplineWalkerMode::PingPong);
    Step(1, 0.0f);  // Start; no time passes
    Frames(8);      // 2 s
    EXPECT_FLOAT_EQ(w->progress, 1.0f);
    ExpectNear(w->GetTransform().Position(), {3, 0, 0});
    // Landing exactly on 1 did not turn the walker. This frame overshoots to 1.125, which is
    // mirrored to 2 - 1.125 = 0.875 and reverses the direction.
    Frames(1);
    EXPECT_FALSE(w->goingForward);
    EXPECT_FLOAT_EQ(w->progress, 0.875f);
    Frames(7);  // 4 s in all
    EXPECT_FLOAT_EQ(w->progress, 0.0f);
    ExpectNear(w->GetTransform().Position(), {0, 0, 0});
    // The step to -0.125 is mirrored to 0.125.
    Frames(1);  // bounces off the start
    EXPECT_TRUE(w->goingForward);
    EXPECT_FLOAT_EQ(w->progress, 0.125f);
}

TEST_F(SplineConsumersTest, LoopWalkerJumpsFromTheEndBackToTheStart) {
    SplineWalker* w = Walker(Straight(), 1.0f, SplineWalkerMode::Loop);
    Step(1, 0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(w->progress, 1.0f);
    ExpectNear(w->GetTransform().Position(), {3, 0, 0});
    // Progress 1.25 loses one whole lap and becomes 0.25, so x is 3 x 0.25 = 0.75. Exactly 1 was
    // not wrapped, which lets the walker be seen at the end.
    Frames(1);
    EXPECT_TRUE(w->goingForward);
    EXPECT_FLOAT_EQ(w->progress, 0.25f);
    ExpectNear(w->GetTransform().Position(), {0.75f, 0, 0});
}

TEST_F(SplineConsumersTest, WalkerFollowsTheSplineInWorldSpaceAndFacesAlongIt) {
    // The walker hangs under a moved parent; it still rides the spline where it is.
    BezierSpline* s = Straight({0, 5, 0});
    Engine::GameObject* parent = Engine::GameObject::Create("Rig");
    parent->GetTransform().SetPosition({-10, 0, 4});
    SplineWalker* w = Walker(s, 1.0f, SplineWalkerMode::Loop);
    w->GetTransform().SetParent(&parent->GetTransform());
    w->lookForward = true;
    Step(1, 0.0f);
    Frames(2);
    // Half of the one-second lap is x = 1.5. Had the point been written as a local position, the
    // rig's offset would put the walker at (-8.5, 5, 4).
    ExpectNear(w->GetTransform().Position(), {1.5f, 5, 0});
    ExpectNear(w->GetTransform().Forward(), {1, 0, 0});
}

TEST_F(SplineConsumersTest, WalkerWithoutSplineOrDurationStaysPut) {
    SplineWalker* lost = Walker(nullptr, 1.0f, SplineWalkerMode::Loop);
    // Progress is time over duration, so a zero duration must be caught before the division.
    SplineWalker* frozen = Walker(Straight(), 0.0f, SplineWalkerMode::PingPong);
    lost->GetTransform().SetPosition({1, 2, 3});
    frozen->GetTransform().SetPosition({4, 5, 6});
    Frames(3);
    ExpectNear(lost->GetTransform().Position(), {1, 2, 3});
    // (4, 5, 6) is off the spline, so even a move to the spline's start would be noticed.
    ExpectNear(frozen->GetTransform().Position(), {4, 5, 6});
    EXPECT_EQ(frozen->progress, 0.0f);
}

class DecoratorTest : public SplineConsumersTest {
protected:
    void SetUp() override {
        SplineConsumersTest::SetUp();
        itemA_ = Engine::Templates::Create("ItemA");
        itemB_ = Engine::Templates::Create("ItemB");
    }
    // The decorator works when it is created, so its object wakes only once it is set up.
    SplineDecorator* Decorate(BezierSpline* s, int frequency, std::vector<Engine::GameObject*> items,
                              bool lookForward = false) {
        Engine::GameObject* go = Engine::GameObject::Create("Decorator");
        // On an active object AddComponent would wake the decorator at once, with no spline and no
        // items.
        go->SetActive(false);
        // The offset makes a copy placed in local instead of world space miss by 5 along x.
        go->GetTransform().SetPosition({5, 0, 0});
        SplineDecorator* d = go->AddComponent<SplineDecorator>();
        d->spline = s;
        d->frequency = frequency;
        d->lookForward = lookForward;
        for (Engine::GameObject* item : items) d->items.emplace_back(&item->GetTransform());
        // Copies are made during this call, so callers can read the children without a Step.
        go->SetActive(true);
        return d;
    }
    // Children come in sibling order, which the tests take as the order of placement along the
    // spline.
    static std::vector<Engine::Transform*> Children(const SplineDecorator& d) {
        std::vector<Engine::Transform*> out;
        for (std::size_t i = 0; i < d.GetTransform().ChildCount(); ++i) out.push_back(d.GetTransform().GetChild(i));
        return out;
    }
    Engine::GameObject* itemA_ = nullptr;
    Engine::GameObject* itemB_ = nullptr;
};

TEST_F(DecoratorTest, OpenSplineSpreadsCopiesFromStartToEnd) {
    BezierSpline* s = Straight({0, 1, 0});
    SplineDecorator* d = Decorate(s, 2, {itemA_, itemB_}, true);
    const std::vector<Engine::Transform*> copies = Children(*d);
    ASSERT_EQ(copies.size(), 4u);
    // Two rounds of two items make 4 copies with 3 gaps between them, so the step is 1/3 and the
    // last copy sits on the end.
    const float ts[] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        // World placement is kept under the moved decorator.
        ExpectNear(copies[i]->Position(), s->GetPoint(ts[i]));
        ExpectNear(copies[i]->Forward(), {1, 0, 0});
        const std::string& name = copies[i]->GetGameObject().Name();
        // Items alternate within each round. The name is searched, not compared whole, so a copy's
        // name may carry more than the template's.
        EXPECT_NE(name.find(i % 2 == 0 ? "ItemA" : "ItemB"), std::string::npos) << name;
        EXPECT_TRUE(copies[i]->GetGameObject().ActiveInHierarchy());
    }
}

TEST_F(DecoratorTest, LoopingSplineLeavesTheGapBeforeTheStart) {
    BezierSpline* s = Engine::GameObject::Create("Ring")->AddComponent<BezierSpline>();
    // Seven points form two cubic pieces sharing the middle point, and the last point repeats the
    // first to close the ring.
    s->points = {{0, 0, 0}, {1, 0, 1}, {2, 0, 1}, {3, 0, 0}, {2, 0, -1}, {1, 0, -1}, {0, 0, 0}};
    // One mode for each of the three joints: points 0, 3 and 6.
    s->modes.assign(3, BezierControlPointMode::Free);
    s->SetLoop(true);
    SplineDecorator* d = Decorate(s, 2, {itemA_, itemB_});
    const std::vector<Engine::Transform*> copies = Children(*d);
    ASSERT_EQ(copies.size(), 4u);
    // Here 4 copies share 4 gaps, a step of 1/4. With the open spline's step of 1/3 the last copy
    // would land at t = 1, on top of the first.
    const float ts[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (std::size_t i = 0; i < copies.size(); ++i) ExpectNear(copies[i]->Position(), s->GetPoint(ts[i]));
}

TEST_F(DecoratorTest, NothingToPlaceMakesNoCopies) {
    BezierSpline* s = Straight();
    EXPECT_TRUE(Children(*Decorate(s, 0, {itemA_})).empty());
    EXPECT_TRUE(Children(*Decorate(s, -2, {itemA_})).empty());
    EXPECT_TRUE(Children(*Decorate(s, 3, {})).empty());
    EXPECT_TRUE(Children(*Decorate(nullptr, 3, {itemA_})).empty());
    // A single copy sits at the start.
    const std::vector<Engine::Transform*> one = Children(*Decorate(s, 1, {itemB_}));
    // Spacing by copies less one would divide by 0 here, so a lone copy has to be handled apart.
    ASSERT_EQ(one.size(), 1u);
    ExpectNear(one[0]->Position(), {0, 0, 0});
}

}  // namespace
}  // namespace ToolsTest
