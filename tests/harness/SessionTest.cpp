// The harness session: a level built at a chosen index and seed repeats exactly, and the
// joystick driven through pointer events turns the view the way it is pushed.

#include <gtest/gtest.h>

#include <vector>

#include "content/ScenesBuildList.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "harness/Session.h"
#include "kit/UtilsCamera.h"
#include "level/Enemy.h"
#include "level/Player.h"

namespace {

using Engine::Vector3;
using Olvesk::GameKit::GameController;
using Olvesk::GameKit::GameStates;
using Trevane::Harness::Session;

// Two tests run real levels through the harness session. This helper serves the repeat test: it
// builds a level in a session of its own, steps two frames and returns the enemy positions in the
// order Enemies() lists them. The session is local, so it ends before the next call builds its
// own, and the returned vector holds copies that outlive it. The stick test keeps one session
// instead and must pass the start panel and wait for a close enemy before it measures any turn.
std::vector<Vector3> EnemyPositions(int levelIndex, std::uint32_t seed) {
    Session session;
    session.BuildLevel(levelIndex, seed);
    session.StepFrames(2);
    EXPECT_EQ(Session::ActiveScene(), Trevane::Content::ScenesBuildList::kLevel);
    EXPECT_EQ(GameController::LevelIndex(), levelIndex);
    std::vector<Vector3> out;
    for (const Trevane::Enemy* e : Trevane::Enemy::Enemies()) out.push_back(e->GetTransform().Position());
    EXPECT_EQ(session.ErrorLines(), "");
    return out;
}

TEST(Session, ALevelBuiltAtAnIndexAndSeedRepeats) {
    const std::vector<Vector3> first = EnemyPositions(9, 42);
    const std::vector<Vector3> again = EnemyPositions(9, 42);
    const std::vector<Vector3> other = EnemyPositions(9, 43);
    ASSERT_EQ(first.size(), 17u) << "level 9: five buildings, four of four enemies and the boss alone";
    ASSERT_EQ(again.size(), first.size());
    // A different enemy count already makes another layout, so the flag starts false then, and the
    // check in the loop never indexes other past its end.
    bool sameAsOther = other.size() == first.size();
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], again[i]) << i;
        if (sameAsOther && !(first[i] == other[i])) sameAsOther = false;
    }
    EXPECT_FALSE(sameAsOther) << "another seed, another layout";
}

TEST(Session, TheStickHeldToOneSideTurnsTheViewThatWay) {
    Session session;
    session.BuildLevel(0, 7);
    session.StepFrames(30);
    ASSERT_EQ(GameController::GameState(), GameStates::Pre) << "a level loaded directly shows its start panel";
    ASSERT_TRUE(session.Tap("Play"));
    ASSERT_EQ(GameController::GameState(), GameStates::Game);
    ASSERT_TRUE(session.StepUntil([] { return Trevane::Player::EnemiesClose(); }, 60 * 30)) << "an enemy comes close";

    const auto yaw = [] {
        // Dropping the y part leaves only the heading, so looking up or down does not count as a
        // turn.
        const Vector3 f = Olvesk::GameKit::Utils::Helpers::MainCamera()->GetTransform().Forward();
        return Vector3::SignedAngle(Vector3(0, 0, 1), Vector3(f.x, 0, f.z), Vector3::Up());
    };
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        // Read afresh for each side: the second turn is measured from where the first one left the
        // view.
        const float before = yaw();
        for (int frame = 0; frame < 20; ++frame) {
            ASSERT_TRUE(session.HoldStick({side * 60.0f, 0.0f}));
            session.StepFrames(1);
        }
        session.ReleaseStick();
        session.StepFrames(1);
        // Multiplying by side lets one check serve both directions: with side -1, a yaw change of
        // -5 gives 5 and passes, while +5 gives -5 and fails.
        EXPECT_GT(side * (yaw() - before), 1.0f) << "turned " << yaw() - before << " degrees";
    }
    EXPECT_EQ(session.ErrorLines(), "");
}

}  // namespace
