// Utils helpers that work on scene objects or the frame clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/Utils.h"

namespace {

namespace Utils = Olvesk::GameKit::Utils;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

// Exercises the helpers that need live objects or a running clock, against an Engine::App that
// gtest builds anew for each test. Objects enter the scene through GameObject::Create, with no
// frame needed before their transforms can be read. Work that waits for a frame, such as
// destruction or per-frame smoothing, shows up only after app.Step or app.Run, so the checks are
// placed before and after those calls.
class UtilsScene : public ::testing::Test {
protected:
    Transform* At(Vector3 p, const char* name = "t") {
        Transform& t = GameObject::Create(name)->GetTransform();
        t.SetPosition(p);
        return &t;
    }
    Engine::App app;
};

TEST_F(UtilsScene, GetClosestKeepsTheEarliestAmongEquals) {
    Transform* a = At({3, 0, 0});
    Transform* b = At({0, 3, 0});  // as far as a
    Transform* c = At({0, 0, 2});
    Transform* far = At({10, 0, 0});
    struct Case {
        std::vector<Transform*> list;
        Transform* expected;
    };
    // a and b are both 3 away from the origin, so swapping them shows that list order alone breaks
    // the tie. c wins from the last place because it is only 2 away. A null entry is skipped, and
    // an empty list gives null.
    const Case cases[] = {
        {{a, b}, a}, {{b, a}, b}, {{far, a, b, c}, c}, {{far}, far}, {{nullptr, b}, b}, {{}, nullptr},
    };
    for (const Case& k : cases) EXPECT_EQ(Utils::GetClosest(Vector3::Zero(), k.list), k.expected);
}

TEST_F(UtilsScene, ClearChildrenDestroysEveryChildAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    // Refs rather than raw pointers: they turn false once their object is destroyed, so the kids
    // can still be asked about afterwards.
    std::vector<Engine::Ref<GameObject>> kids;
    for (int i = 0; i < 3; ++i) {
        GameObject* kid = GameObject::Create("kid", &parent->GetTransform());
        // Gives each kid a subtree of its own; the count of 3 below covers direct children only.
        GameObject::Create("grandchild", &kid->GetTransform());
        kids.emplace_back(kid);
    }
    Utils::ClearChildren(parent->GetTransform());
    EXPECT_EQ(parent->GetTransform().ChildCount(), 3u) << "nothing goes before the frame ends";
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
    for (const auto& k : kids) EXPECT_FALSE(k);
    EXPECT_TRUE(parent->IsAlive());

    Utils::ClearChildren(parent->GetTransform());  // no children: nothing happens
    app.Step(1.0f / 60.0f);
    EXPECT_TRUE(parent->IsAlive());
}

TEST_F(UtilsScene, CompareTags) {
    Transform& t = GameObject::Create("player")->GetTransform();
    t.GetGameObject().SetTag("Player");
    const std::vector<std::string> none;
    const std::vector<std::string> other{"Enemy", "Damage"};
    const std::vector<std::string> match{"Enemy", "Player"};
    EXPECT_FALSE(Utils::CompareTags(t, none));
    EXPECT_FALSE(Utils::CompareTags(t, other));
    EXPECT_TRUE(Utils::CompareTags(t, match));
}

TEST_F(UtilsScene, GetAveregePosUsesWorldPositions) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    Transform& child = GameObject::Create("child", &parent->GetTransform())->GetTransform();
    child.SetLocalPosition({2, 0, 0});  // world (12, 0, 0)
    std::vector<Transform*> list{&child, At({0, 6, 0})};
    // x is (12 + 0) / 2 = 6 and y is (0 + 6) / 2 = 3. With the child's local x of 2, the first
    // would come out as 1.
    EXPECT_EQ(Utils::GetAveregePos(list), Vector3(6, 3, 0));
}

// Per-frame smoothing toward a target across 0: it heads the short way round, follows the
// frame step and settles on the target.
class AngleDamper : public Engine::ComponentT<AngleDamper> {
public:
    Vector3 angles{350, 10, 0};
    Vector3 target{10, 350, 0};
    Vector3 velocity;
    std::vector<Vector3> history;
    void Update() override {
        // velocity is carried from one call to the next, so it has to be a member and not a local.
        angles = Utils::DampAngle(angles, target, velocity, 0.2f);
        history.push_back(angles);
    }
};

TEST_F(UtilsScene, DampAngleSmoothsAlongTheShorterArc) {
    auto* d = GameObject::Create("damper")->AddComponent<AngleDamper>();
    app.Run(240, 1.0f / 60.0f);
    // Guards the loop below, which would pass on an empty history, and the read of history[0].
    ASSERT_GE(d->history.size(), 200u);
    // x climbs from 350 toward 370, y falls from 10 toward -10, never the long way.
    for (const Vector3& a : d->history) {
        EXPECT_GE(a.x, 350.0f);
        EXPECT_LE(a.x, 370.0f + 1e-3f);
        EXPECT_LE(a.y, 10.0f);
        EXPECT_GE(a.y, -10.0f - 1e-3f);
        EXPECT_EQ(a.z, 0.0f);
    }
    EXPECT_GT(d->history[0].x, 350.0f) << "the first frame already moves";
    EXPECT_NEAR(d->angles.x, 370.0f, 0.01f);
    EXPECT_NEAR(d->angles.y, -10.0f, 0.01f);
    EXPECT_NEAR(d->velocity.x, 0.0f, 0.05f);

    // A frozen clock moves nothing.
    Engine::Time::SetTimeScale(0.0f);
    // The target is still 20 degrees away on x and y, so any clock advance would show up in the
    // angles.
    d->angles = {350, 10, 0};
    app.Run(5, 1.0f / 60.0f);
    EXPECT_EQ(d->angles, Vector3(350, 10, 0));
}

}  // namespace
