// The merge sequence: its timeline, the models and overlay it shows, its sound and vibration,
// and a second start during a running sequence.

#include "MenuTestScene.h"

namespace MenuTest {
namespace {

using MergeSequence = MenuFixture;

// False for an empty list. The tests use the negated result to say that every model is hidden.
bool AnyShown(const std::vector<GameObject*>& objs) {
    for (auto* o : objs)
        if (o->ActiveSelf()) return true;
    return false;
}

TEST_F(MergeSequence, PlaysForThreeSecondsAndMergesOnceAtTwoPointTwo) {
    LoadMenu();
    std::vector<float> raised;
    // Storing the time of each call lets the test check both how often and when the event is
    // raised.
    menu.effect->mergeDone.Add([&] { raised.push_back(Engine::Time::GameTime()); });
    const float start = Engine::Time::GameTime();
    phone.ClearCalls();

    menu.effect->StartMerge(WeaponTypes::Rifle, BoosterTypes::Ice);
    EXPECT_TRUE(menu.effect->Playing());
    for (int w = 0; w < 3; ++w) EXPECT_EQ(menu.mergeGuns[w]->ActiveSelf(), w == 1);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(menu.mergeBoosters[b]->ActiveSelf(), b == 1);
    EXPECT_TRUE(menu.overlay->GetGameObject().ActiveSelf());

    // 2.15 s is just before the merge moment and 2.25 s just after it, so the vibration must come
    // with the event and not at the start.
    Seconds(2.15f);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(Vibrations().empty());
    Seconds(0.1f);
    ASSERT_EQ(raised.size(), 1u);
    // The event can only fall on a frame, so it may be off by up to one and a half frames, or
    // 0.025 s.
    EXPECT_NEAR(raised[0] - start, 2.2f, 1.5f * kFrame);
    EXPECT_EQ(Vibrations(), (std::vector<std::pair<long long, int>>{{30, 30}}));

    Seconds(0.7f);  // 2.95 s
    EXPECT_TRUE(menu.effect->Playing());
    EXPECT_TRUE(menu.mergeGuns[1]->ActiveSelf());
    // 2.95 + 0.1 = 3.05 s, just past the end, when models and overlay must be hidden again.
    Seconds(0.1f);
    EXPECT_FALSE(menu.effect->Playing());
    EXPECT_FALSE(AnyShown(menu.mergeGuns));
    EXPECT_FALSE(AnyShown(menu.mergeBoosters));
    EXPECT_FALSE(menu.overlay->GetGameObject().ActiveSelf());

    // Long enough for another 2.2 s to pass, so a sequence that repeated itself would raise the
    // event again.
    Seconds(3.0f);
    EXPECT_EQ(raised.size(), 1u) << "mergeDone is raised once per sequence";
}

TEST_F(MergeSequence, TriggersTheMergeAndTheBoostersOverlay) {
    LoadMenu();
    for (int b = 0; b < 4; ++b) {
        SCOPED_TRACE("booster " + std::to_string(b));
        // Neither controller has a transition back to Idle, so both are reset by hand before each
        // round.
        menu.overlay->Play("Idle");
        menu.mergeAnimator->Play("Idle");
        menu.effect->StartMerge(WeaponTypes::Pistol, static_cast<BoosterTypes>(b));
        Frames(1);
        EXPECT_EQ(menu.overlay->GetCurrentAnimatorStateInfo().name, "Show_" + std::to_string(b));
        EXPECT_EQ(menu.mergeAnimator->GetCurrentAnimatorStateInfo().name, "Merging");
        // Lets the 3 s sequence finish, so that its end cannot hide the models of the next round.
        Seconds(3.1f);
    }
}

TEST_F(MergeSequence, SoundRestartsFromItsBeginning) {
    LoadMenu();
    menu.mergeSound->Play();
    Seconds(1.0f);
    // Checks that the 5 s clip has really moved on; otherwise the restart below could not be seen.
    ASSERT_GT(menu.mergeSound->Time(), 0.5f);

    menu.effect->StartMerge(WeaponTypes::Pistol, BoosterTypes::Fire);
    EXPECT_TRUE(menu.mergeSound->IsPlaying());
    // No frame has run since StartMerge, so the position must still be at the very beginning.
    EXPECT_LT(menu.mergeSound->Time(), 0.01f);
}

TEST_F(MergeSequence, NothingIsHiddenBeforeTheFirstStart) {
    LoadMenu();
    Seconds(1.0f);
    // The models are built active, and only a sequence changes that.
    EXPECT_TRUE(menu.mergeGuns[0]->ActiveSelf());
    EXPECT_TRUE(menu.mergeBoosters[3]->ActiveSelf());
    EXPECT_FALSE(menu.effect->Playing());
}

TEST_F(MergeSequence, SecondStartRunsItsOwnTimelineBesideTheFirst) {
    LoadMenu();
    int raised = 0;
    menu.effect->mergeDone.Add([&] { ++raised; });

    menu.effect->StartMerge(WeaponTypes::Pistol, BoosterTypes::Fire);
    Seconds(1.0f);
    // Started at 1.0 s, this one merges at 3.2 s and ends at 4.0 s, while the first keeps its own
    // times of 2.2 s and 3.0 s.
    menu.effect->StartMerge(WeaponTypes::Shotgun, BoosterTypes::Acid);
    EXPECT_TRUE(menu.mergeGuns[2]->ActiveSelf());
    EXPECT_FALSE(menu.mergeGuns[0]->ActiveSelf());

    Seconds(1.3f);  // 2.3 s: the first merges
    EXPECT_EQ(raised, 1);
    Seconds(0.8f);  // 3.1 s: the first ends and hides the second's models
    // Playing is already false although the second sequence still has its merge to come: the end
    // of the first one clears it for both.
    EXPECT_FALSE(menu.effect->Playing());
    EXPECT_FALSE(menu.mergeGuns[2]->ActiveSelf());
    Seconds(0.15f);  // 3.25 s: the second has merged
    EXPECT_EQ(raised, 2);
    // 4.25 s, past the end of the second sequence as well.
    Seconds(1.0f);
    EXPECT_FALSE(menu.effect->Playing());
}

TEST_F(MergeSequence, RunsTheSameWithVibrationSwitchedOff) {
    LoadMenu();
    Olvesk::GameKit::Settings::SetVibration(false);
    int raised = 0;
    menu.effect->mergeDone.Add([&] { ++raised; });
    phone.ClearCalls();

    menu.effect->StartMerge(WeaponTypes::Rifle, BoosterTypes::Dirt);
    // Covers the merge moment and the end, so both must come without any vibration.
    Seconds(3.1f);

    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(menu.effect->Playing());
    EXPECT_TRUE(phone.Calls().empty());
}

}  // namespace
}  // namespace MenuTest
