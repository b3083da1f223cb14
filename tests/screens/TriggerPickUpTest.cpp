// Pick-ups and triggers with real trigger volumes: a kinematic ball moved into and out of a
// box trigger, one physics step per frame.
#include <string>
#include <vector>

#include "GameUIFixture.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "flow/GameController.h"
#include "screens/PickUp.h"
#include "screens/Trigger.h"

namespace ScreensTest {
namespace {

using Olvesk::GameKit::GameController;
using Olvesk::GameKit::PickUp;
using Olvesk::GameKit::Trigger;

// Moves balls into and out of a box trigger and checks which callbacks PickUp and Trigger raise. A
// test builds the volume with Zone and a ball outside it with Ball, then pairs MoveTo with Frames,
// so expectations are read after physics has stepped. Callbacks feed a counter or a list of names,
// which is compared with the expected result.
constexpr float kStep = 0.02f;  // exactly one physics step per frame

class TriggerPickUpTest : public ScreensFixture {
protected:
    // The zone keeps its default position; the tests treat z = 0 as inside the box and z = -5 as
    // outside.
    GameObject* Zone(const char* name) {
        GameObject* go = GameObject::Create(name);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        return go;
    }
    // Kinematic and without gravity, so the ball stays where the test puts it until MoveTo is
    // called.
    GameObject* Ball(const char* name, const char* tag, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->GetTransform().SetPosition(at);
        go->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
        auto* rb = go->AddComponent<Engine::Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        return go;
    }
    // Needs an object with a Rigidbody, such as one made by Ball.
    static void MoveTo(GameObject* ball, Vector3 at) { ball->GetComponent<Engine::Rigidbody>()->MovePosition(at); }
    void Frames(int n) { Step(n, kStep); }
};

TEST_F(TriggerPickUpTest, PickUpIsTakenOnlyDuringPlayAndOnlyByTaggedColliders) {
    GameObject* coin = Zone("Coin");
    PickUp* pickUp = coin->AddComponent<PickUp>();
    int picked = 0;
    pickUp->onPickUp.Add([&] { ++picked; });
    // Later shows whether the object is still alive, which the raw pointer cannot tell once the
    // pick-up has removed it.
    Engine::Ref<GameObject> coinRef(coin);
    GameObject* player = Ball("Hero", "Player", {0, 0, -5});
    GameObject* stranger = Ball("Crate", "Untagged", {0, 0, -5});
    Frames(2);

    // State Pre: the player walks through, nothing happens.
    ASSERT_EQ(GameController::GameState(), Olvesk::GameKit::GameStates::Pre);
    MoveTo(player, {0, 0, 0});
    Frames(2);
    // Leaving again before the game starts makes the later move a fresh entry.
    MoveTo(player, {0, 0, -5});
    Frames(2);
    EXPECT_EQ(picked, 0);
    EXPECT_TRUE(coinRef);

    // State Game: an untagged collider is ignored, the player takes it.
    GameController::StartGame();
    MoveTo(stranger, {0, 0, 0});
    Frames(2);
    EXPECT_EQ(picked, 0);
    // The crate is still inside, so the count of 1 comes from the player's entry alone.
    MoveTo(player, {0, 0, 0});
    Frames(2);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(coinRef) << "the pick-up removes its own object";
}

TEST_F(TriggerPickUpTest, TwoCollectorsInOneFrameTakeThePickUpOnce) {
    GameController::StartGame();
    GameObject* coin = Zone("Coin");
    PickUp* pickUp = coin->AddComponent<PickUp>();
    int picked = 0;
    pickUp->onPickUp.Add([&] { ++picked; });
    GameObject* a = Ball("A", "Player", {0, 0, -5});
    GameObject* b = Ball("B", "Player", {0, 0, 5});
    Frames(2);
    // Both balls end inside the box in the same step, 1 apart with radii of 0.25, so they do not
    // touch each other.
    MoveTo(a, {0, 0, 0.5f});
    MoveTo(b, {0, 0, -0.5f});
    Frames(1);
    EXPECT_EQ(picked, 1);
}

TEST_F(TriggerPickUpTest, TriggerRaisesEnterStayExitForMatchingTagsAndOnceEndsItForGood) {
    struct Case {
        const char* what;
        bool once;
        std::vector<std::string> tags;
        std::vector<std::string> expected;  // lists raised, in order
    };
    const Case cases[] = {
        {"plain", false, {"Player"}, {"enter", "stay", "stay", "exit"}},
        {"once", true, {"Player"}, {"enter"}},
        {"second tag matches", false, {"Enemy", "Player"}, {"enter", "stay", "stay", "exit"}},
        {"no tags", false, {}, {}},
        {"other tag", false, {"Enemy"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* zone = Zone("Zone");
        Trigger* trigger = zone->AddComponent<Trigger>();
        trigger->once = c.once;
        trigger->tags = c.tags;
        // The callbacks hold this by reference, so the zone is destroyed below while the log still
        // exists.
        std::vector<std::string> log;
        trigger->onEnter.Add([&] { log.push_back("enter"); });
        trigger->onStay.Add([&] { log.push_back("stay"); });
        trigger->onExit.Add([&] { log.push_back("exit"); });
        GameObject* player = Ball("Hero", "Player", {0, 0, -5});
        Frames(2);
        MoveTo(player, {0, 0, 0});
        Frames(3);  // enter, then two stays
        // Adds "exit" in the plain case; with once set, the log must still hold just "enter".
        MoveTo(player, {0, 0, -5});
        Frames(2);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(trigger->Done(), c.once);
        // A zone left behind would also be entered by the next case's player, as every pass uses
        // the same place.
        Engine::DestroyImmediate(zone);
        Engine::DestroyImmediate(player);
        Frames(1);
    }
}

}  // namespace
}  // namespace ScreensTest
