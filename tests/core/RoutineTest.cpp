// Timed routines: the frame they resume on, nesting, and stopping with their host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Host offers a set of coroutines that note the frame on which they get past a wait, and the tests
// start them between Steps, run a few frames and check the numbers. A routine runs at once up to
// its first wait, so its first entry carries the number of the frame before. Entries go to a
// shared static journal, cleared in the fixture's SetUp, or to plain counters where the host may
// die during the test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}
std::string At(const char* what) { return std::string(what) + "@" + std::to_string(Time::FrameCount()); }

class Host : public ComponentT<Host> {
public:
    // Stays at -1 if the wait never ends, which matches the table's mark for "not within 20
    // frames".
    std::int64_t resumedAt = -1;
    int steps = 0;
    int* counter = &steps;  // point elsewhere when the host will not outlive the check

    Routine Scaled(float s) {
        co_await WaitForSeconds(s);
        resumedAt = Time::FrameCount();
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime(s);
        resumedAt = Time::FrameCount();
    }
    Routine Frames() {
        Journal().push_back(At("begin"));
        co_await NextFrame();
        Journal().push_back(At("next"));
        co_await WaitForEndOfFrame();
        Journal().push_back(At("eof"));
    }
    Routine Child() {
        Journal().push_back("child begin");
        co_await NextFrame();
        Journal().push_back(At("child end"));
    }
    Routine Parent() {
        co_await Child();
        Journal().push_back(At("parent after child"));
    }
    Routine Forever() {
        for (;;) {
            // Counts before waiting, so the start itself gives one step and every resumed frame
            // one more.
            ++*counter;
            co_await NextFrame();
        }
    }
    Routine Suicide() {
        co_await NextFrame();
        // The coroutine goes on using its host after this line, which relies on a destroyed
        // object's memory being kept until the end of the frame. It ends at the next wait.
        DestroyImmediate(&GetGameObject());
        ++*counter;  // the rest of this step still runs safely
        co_await NextFrame();
        ++*counter;  // never reached
    }
    // Marks a fixed point in the frame: NextFrame resumes before it and WaitForEndOfFrame after
    // it.
    void LateUpdate() override { Journal().push_back(At("LateUpdate")); }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    App app;
    // Has to be declared after app. Members are built in order of declaration, and the object
    // needs an App to be created in.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

struct WaitCase {
    const char* name;
    bool realtime;
    float seconds;
    float timeScale;
    std::int64_t expectedFrame;  // -1 = not within 20 frames
};

// Not derived from RoutineTest, so the test builds its own App and host for each case.
class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

// Frames of 0.25 s real time; the routine starts between frames, at time 0.
TEST_P(RoutineWaits, ResumesOnTheFirstFrameWhoseClockReachedTheWait) {
    const WaitCase& c = GetParam();
    App app;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    Time::SetTimeScale(c.timeScale);
    host->StartRoutine(c.realtime ? host->Real(c.seconds) : host->Scaled(c.seconds));
    app.Run(20, 0.25f);
    EXPECT_EQ(host->resumedAt, c.expectedFrame);
}

// A wait ends on the first frame whose clock has reached it. For 0.6 s the clock reads 0.25, 0.5,
// 0.75, hence frame 3. At half speed a frame adds 0.125, so 1 s takes 8 frames, and at scale 0 the
// scaled clock never moves. These steps are exact in binary, so waits that end right on a frame
// are not upset by rounding.
INSTANTIATE_TEST_SUITE_P(All, RoutineWaits,
                         ::testing::Values(WaitCase{"scaledOne", false, 1.0f, 1.0f, 4},
                                           WaitCase{"scaledBetween", false, 0.6f, 1.0f, 3},
                                           WaitCase{"scaledZeroWaitsAFrame", false, 0.0f, 1.0f, 1},
                                           WaitCase{"scaledHalfSpeed", false, 1.0f, 0.5f, 8},
                                           WaitCase{"scaledFrozen", false, 0.1f, 0.0f, -1},
                                           WaitCase{"realIgnoresScale", true, 1.0f, 0.5f, 4},
                                           WaitCase{"realWhileFrozen", true, 0.5f, 0.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirStages) {
    // Uses up frame 1, so that "begin@1" can be told from a routine started before any frame.
    app.Step(0.01f);
    Journal().clear();
    host->StartRoutine(host->Frames());  // between frames 1 and 2
    app.Run(2, 0.01f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"begin@1", "next@2", "LateUpdate@2", "eof@2", "LateUpdate@3"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentContinues) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child begin"})) << "starts at once, up to the first wait";
    Journal().clear();
    app.Step(0.01f);
    // The parent goes on in the same frame in which the child ends; returning from a nested
    // routine costs no extra frame.
    std::vector<std::string> expected{"child end@1", "parent after child@1", "LateUpdate@1"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool open = false;
    struct Waiter : ComponentT<Waiter> {
        bool* flag = nullptr;
        std::int64_t at = -1;
        Routine Run() {
            // The condition reads through the pointer at every check, so the test can change its
            // own local variable between frames.
            co_await WaitUntil([this] { return *flag; });
            at = Time::FrameCount();
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->flag = &open;
    w->StartRoutine(w->Run());
    // The flag is false for frames 1 to 3 and is set between frames, so frame 4 is the first check
    // that can pass.
    app.Run(3, 0.01f);
    EXPECT_EQ(w->at, -1);
    open = true;
    app.Step(0.01f);
    EXPECT_EQ(w->at, 4);
}

TEST_F(RoutineTest, StopsWithHostDeactivationOrDestructionButNotOnDisable) {
    host->StartRoutine(host->Forever());
    EXPECT_EQ(host->steps, 1);
    host->SetEnabled(false);
    app.Step(0.01f);
    EXPECT_EQ(host->steps, 2) << "disabling the behaviour keeps its routines";
    // Routines are dropped inside this call, before any Step. Switching the object on again does
    // not bring them back, which is why a new one is started below.
    host->GetGameObject().SetActive(false);
    EXPECT_EQ(host->RoutineCount(), 0);
    app.Step(0.01f);
    EXPECT_EQ(host->steps, 2);

    int afterDestroy = 0;
    // The host is about to be destroyed, so its own steps field could not be read at the end.
    host->counter = &afterDestroy;
    host->GetGameObject().SetActive(true);
    host->StartRoutine(host->Forever());
    Destroy(&host->GetGameObject());
    app.Run(3, 0.01f);
    // One step at the start and one in the frame that carries out the destruction, none in the two
    // frames after it.
    EXPECT_EQ(afterDestroy, 2) << "resumed in the frame of the (deferred) destroy, never after";
}

TEST_F(RoutineTest, RoutinesOfACopiedHostStopWithTheCopy) {
    int copySteps = 0;
    Host* copy = Instantiate(*host);
    copy->counter = &copySteps;
    copy->StartRoutine(copy->Forever());
    copy->GetGameObject().SetActive(false);
    EXPECT_EQ(copy->RoutineCount(), 0);
    copy->GetGameObject().SetActive(true);
    copy->StartRoutine(copy->Forever());
    // Two starts have given two steps. Each routine was stopped before a frame could resume it, so
    // running on must add nothing.
    DestroyImmediate(&copy->GetGameObject());
    app.Run(2, 0.01f);
    EXPECT_EQ(copySteps, 2) << "one step per start, none after deactivation or destruction";
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    RoutineHandle a = host->StartRoutine(host->Forever());
    host->StartRoutine(host->Forever());
    host->StopRoutine(a);
    // Clears the step that each start has added. Two frames with one routine left give 2; with
    // both still running it would be 4.
    host->steps = 0;
    app.Run(2, 0.01f);
    EXPECT_EQ(host->steps, 2);
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectEndsSafely) {
    int steps = 0;
    host->counter = &steps;
    host->StartRoutine(host->Suicide());
    app.Run(3, 0.01f);
    // Frame 1 destroys the object and counts once, then the routine reaches its second wait and
    // never returns. The active count of 0 shows that it was removed and is not merely idle.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(app.GetWorld().Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithOneLine) {
    host->GetGameObject().SetActive(false);
    Log::Capture cap;
    // Calling Forever creates the routine without running its body; StartRoutine would do that.
    // The refusal therefore leaves steps at 0, and the returned handle tests false.
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u);
    EXPECT_EQ(host->steps, 0);
}

}  // namespace
