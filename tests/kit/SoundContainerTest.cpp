// SoundContainer: one sound at a time, priority clashes, per-sound cooldowns on scaled time,
// pitch variation and the silent refusals.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SoundTestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "kit/SoundContainer.h"

namespace {

using Olvesk::GameKit::Sound;
using Olvesk::GameKit::SoundContainer;

// The tests build Sound records, hand them to a container and judge each request by its
// AudioSource: position 0 means a restart, an unchanged position means a refusal. A request can
// fail on an unknown id, a lower priority than the playing sound, a running cooldown or a missing
// clip. Stepping the app advances both the playing position and the cooldowns, so the frames
// between two requests decide the outcome. The last test uses a Sound alone, without a container
// or an App.
Sound Make(std::string id, int priority, std::vector<std::shared_ptr<Engine::AudioClip>> clips, float delay = 0.0f) {
    Sound s;
    s.id = std::move(id);
    s.priority = priority;
    s.clips = std::move(clips);
    s.delay = delay;
    return s;
}

// The fixed seed makes clip picks and pitches repeatable from one run to the next.
class SoundContainerTest : public ::testing::Test {
protected:
    SoundContainerTest() {
        SoundTest::InstallHeadlessAudio();
        Engine::Random::InitState(7);
    }

    // Containers are not limited to one: a further call adds another object and merely redirects
    // the pointer that the helpers use.
    SoundContainer* MakeContainer(std::vector<Sound> sounds) {
        auto* go = Engine::GameObject::Create("sfx");
        container = go->AddComponent<SoundContainer>(std::move(sounds));
        return container;
    }
    Engine::AudioSource& Source() { return *container->Source(); }
    std::string Playing() {
        const auto& clip = Source().Clip();
        // A source may keep its clip after it stops, so the name counts only while it is playing.
        return Source().IsPlaying() && clip ? clip->Name() : std::string("-");
    }

    Engine::App app;
    SoundContainer* container = nullptr;
    // Two seconds outlast the stretches of up to half a second after which a test expects one of
    // these clips to be still playing.
    std::shared_ptr<Engine::AudioClip> low = SoundTest::Clip("low", 2.0f);
    std::shared_ptr<Engine::AudioClip> mid = SoundTest::Clip("mid", 2.0f);
    std::shared_ptr<Engine::AudioClip> mid2 = SoundTest::Clip("mid2", 2.0f);
    std::shared_ptr<Engine::AudioClip> high = SoundTest::Clip("high", 2.0f);
};

TEST_F(SoundContainerTest, TakesTheSourceOfItsObject) {
    auto* go = Engine::GameObject::Create("with source");
    auto* own = go->AddComponent<Engine::AudioSource>();
    auto* c = go->AddComponent<SoundContainer>(std::vector<Sound>{Make("a", 0, {low})});
    EXPECT_EQ(c->Source(), own);
    // The container made here sits on an object of its own, not on the one above.
    EXPECT_NE(MakeContainer({})->Source(), nullptr);  // none on the object: one is added
}

TEST_F(SoundContainerTest, UnknownIdDoesNothingAndTheFirstOfTwoEqualIdsWins) {
    MakeContainer({Make("hit", 0, {low}), Make("hit", 0, {high})});
    container->PlaySound("miss");
    container->PlaySound("HIT");  // ordinal, case-sensitive
    EXPECT_FALSE(container->IsPlaying());
    // Repeating the request would expose a random choice between the two entries. Equal priority
    // and no delay let each repeat through.
    for (int i = 0; i < 5; ++i) {
        container->PlaySound("hit");
        EXPECT_EQ(Playing(), "low");
    }
}

TEST_F(SoundContainerTest, APlayingSoundGivesWayOnlyToEqualOrHigherPriority) {
    struct Case {
        int priority;
        bool interrupts;
    };
    // The playing sound has priority 5, so 4 and 5 mark the border: the lower one is refused and
    // the equal one takes over.
    const Case cases[] = {{3, false}, {4, false}, {5, true}, {8, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.priority);
        MakeContainer({Make("five", 5, {mid}), Make("other", k.priority, {high})});
        container->PlaySound("five");
        app.Run(6, 0.05f);
        const float position = Source().Time();
        // Six frames of 0.05 s bring the position to about 0.3 s, clearly different from the zero
        // of a restart.
        ASSERT_GT(position, 0.2f);

        container->PlaySound("other");
        if (k.interrupts) {
            EXPECT_EQ(Playing(), "high");
            EXPECT_EQ(Source().Time(), 0.0f);  // from the start
            EXPECT_EQ(container->LastPriority(), k.priority);
        } else {
            EXPECT_EQ(Playing(), "mid");
            EXPECT_EQ(Source().Time(), position);  // untouched
            EXPECT_EQ(container->LastPriority(), 5);
        }
        Engine::DestroyImmediate(&container->GetGameObject());
    }
}

TEST_F(SoundContainerTest, AnIdleSourceTakesAnyPriority) {
    MakeContainer({Make("loud", 9, {SoundTest::Clip("short", 0.1f)}), Make("quiet", 0, {low})});
    container->PlaySound("loud");
    container->PlaySound("quiet");  // dropped: the loud one still sounds
    EXPECT_EQ(Playing(), "short");
    // Half a second is well past the end of the 0.1 s clip.
    app.Run(10, 0.05f);
    ASSERT_FALSE(container->IsPlaying());
    // The stale 9 must not block the next request: priorities are compared only while something
    // plays, so priority 0 gets through.
    EXPECT_EQ(container->LastPriority(), 9);  // kept after the sound ended

    container->PlaySound("quiet");
    EXPECT_EQ(Playing(), "low");
    EXPECT_EQ(container->LastPriority(), 0);

    container->StopSound();
    EXPECT_FALSE(container->IsPlaying());
}

TEST_F(SoundContainerTest, ACooldownRefusesWithoutTouchingWhatPlays) {
    // delay 0.5 s, frames of 0.125 s: ready again after exactly four frames.
    MakeContainer({Make("step", 0, {mid}, 0.5f)});
    container->PlaySound("step");
    // Three frames use up 0.375 s and leave 0.125 s of the cooldown, so the request below comes
    // one frame too early.
    app.Run(3, 0.125f);
    const float position = Source().Time();
    container->PlaySound("step");
    EXPECT_EQ(Playing(), "mid");
    EXPECT_EQ(Source().Time(), position);  // neither restarted nor stopped

    app.Step(0.125f);
    // The fourth frame brings the cooldown to exactly zero, which already counts as ready. Steps
    // of 0.125 s are exact in binary, so no remainder is left over.
    container->PlaySound("step");
    EXPECT_EQ(Source().Time(), 0.0f);  // the cooldown ran out: restarted
}

TEST_F(SoundContainerTest, ARefusedCooldownNeverInterruptsAnotherSound) {
    MakeContainer({Make("cool", 9, {low}, 1.0f), Make("mid", 1, {mid})});
    container->PlaySound("cool");
    // Stopping the source leaves the cooldown running. No frame passes in this test, so the full
    // second still stands when "cool" is requested again.
    container->StopSound();
    container->PlaySound("mid");
    container->PlaySound("cool");  // priority would pass, the cooldown refuses
    EXPECT_EQ(Playing(), "mid");
    // The refused request must not leave its priority of 9 behind, or later sounds would be
    // measured against one that did not start.
    EXPECT_EQ(container->LastPriority(), 1);
}

TEST_F(SoundContainerTest, WithoutDelayEveryRequestRestarts) {
    MakeContainer({Make("tick", 0, {low, mid})});
    container->PlaySound("tick");
    app.Run(4, 0.05f);
    ASSERT_GT(Source().Time(), 0.1f);
    // No frame runs between these requests, so nothing counts down. They pass because a delay of
    // zero sets no cooldown and the priority is equal.
    for (int i = 0; i < 3; ++i) {  // several in one frame
        container->PlaySound("tick");
        EXPECT_TRUE(container->IsPlaying());
        EXPECT_EQ(Source().Time(), 0.0f);
    }
}

TEST_F(SoundContainerTest, CooldownsStandStillAtTimeScaleZero) {
    MakeContainer({Make("step", 0, {mid}, 0.5f)});
    container->PlaySound("step");
    Engine::Time::SetTimeScale(0.0f);
    // This is 12 s of real time but none of game time, so the cooldown must keep its exact
    // starting value.
    app.Run(120, 0.1f);
    EXPECT_EQ(container->Sounds()[0].cooldown, 0.5f);
    // With the source silent, a refusal shows as continued silence and cannot be mistaken for the
    // old sound playing on.
    container->StopSound();
    container->PlaySound("step");
    EXPECT_FALSE(container->IsPlaying());

    Engine::Time::SetTimeScale(1.0f);
    // Five frames give 0.625 s, more than the 0.5 s required.
    app.Run(5, 0.125f);
    container->PlaySound("step");
    EXPECT_TRUE(container->IsPlaying());
}

TEST_F(SoundContainerTest, PitchVariesWithinTheRangeUnlessGiven) {
    Sound s = Make("zap", 0, {low});
    s.pitch = 1.0f;
    s.pitchRange = 0.1f;
    s.volume = 0.7f;
    MakeContainer({s});

    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        container->PlaySound("zap");
        const float p = Source().Pitch();
        // The range reaches to both sides of the base pitch, 1 - 0.1 to 1 + 0.1; the small
        // tolerance allows for float rounding.
        EXPECT_GE(p, 0.9f - 1e-6f);
        EXPECT_LE(p, 1.1f + 1e-6f);
        EXPECT_FLOAT_EQ(Source().Volume(), 0.7f);
        seen.insert(p);
    }
    // A set keeps distinct values only, so a fixed pitch or a choice among a few steps would fail
    // here.
    EXPECT_GT(seen.size(), 100u);  // drawn anew on every call

    // A given pitch is used as it is, even outside the random range, and the volume still comes
    // from the record.
    container->PlaySound("zap", 1.3f);
    EXPECT_FLOAT_EQ(Source().Pitch(), 1.3f);
    EXPECT_FLOAT_EQ(Source().Volume(), 0.7f);

    container->PlaySound("zap", 0.8f, 0.25f);  // pitch, then volume
    EXPECT_FLOAT_EQ(Source().Pitch(), 0.8f);
    EXPECT_FLOAT_EQ(Source().Volume(), 0.25f);
}

TEST_F(SoundContainerTest, EmptyClipListsAndEmptyEntries) {
    // The first sound has no clips at all; the second has one entry that is null. Both have a
    // delay, so their cooldowns show how far each request got.
    MakeContainer({Make("none", 0, {}, 0.5f), Make("hole", 0, {nullptr}, 0.5f)});

    container->PlaySound("none");
    EXPECT_FALSE(container->IsPlaying());
    EXPECT_EQ(container->Sounds()[0].cooldown, 0.0f);  // never started

    container->PlaySound("hole");
    EXPECT_FALSE(container->IsPlaying());
    // The null entry is picked like a clip, so the wait begins although nothing is heard.
    EXPECT_EQ(container->Sounds()[1].cooldown, 0.5f);  // started all the same
}

TEST_F(SoundContainerTest, AnEmptyEntryLeavesThePlayingSoundAlone) {
    MakeContainer({Make("music", 0, {mid}), Make("hole", 5, {nullptr})});
    container->PlaySound("music");
    container->PlaySound("hole");
    EXPECT_EQ(Playing(), "mid");
    // Priority 5 would beat the playing 0, but without a clip the request neither stops the music
    // nor records its priority.
    EXPECT_EQ(container->LastPriority(), 0);
}

TEST(SoundRecord, PlayPicksEveryClipAndPitchStaysInRange) {
    Engine::Random::InitState(3);
    Sound s = Make("x", 0, {SoundTest::Clip("a", 0.1f), SoundTest::Clip("b", 0.1f), SoundTest::Clip("c", 0.1f)});
    std::set<std::string> picked;
    // The delay is still zero here, so Play does not return null and can be dereferenced directly.
    // With 100 draws, missing one of three clips is practically impossible.
    for (int i = 0; i < 100; ++i) picked.insert(s.Play()->Name());
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b", "c"}));

    s.delay = 0.3f;
    ASSERT_NE(s.Play(), nullptr);
    // The call before started the 0.3 s cooldown, and until it has run out Play answers with null.
    EXPECT_EQ(s.Play(), nullptr);
    s.Tick(0.2f);
    // 0.3 - 0.2 - 0.2 leaves about -0.1. A negative rest counts as ready just like zero, so
    // overshooting does no harm.
    s.Tick(0.2f);
    EXPECT_LT(s.cooldown, 0.0f);  // not clamped
    EXPECT_NE(s.Play(), nullptr);
}

}  // namespace
