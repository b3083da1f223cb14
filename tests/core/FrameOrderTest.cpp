// The order of one frame with subsystems, the clock, input per frame, and App reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

// One list shared by the subsystems and components of these tests, so that entries from different
// sources stand in the order they happened. It outlives each App, so a test that compares the
// whole list has to clear it first.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes one entry for each hook of a frame. The step is cut to whole milliseconds, so that 0.02 s
// reads "FixedStep 20". It keeps the default Order, which the test expects to be below that of
// Late.
struct Recorder : Subsystem {
    void BeginFrame() override { Journal().push_back("BeginFrame"); }
    void FixedStep(float dt) override {
        Journal().push_back("FixedStep " + std::to_string(static_cast<int>(dt * 1000)));
    }
    void PreUpdate() override { Journal().push_back("PreUpdate"); }
    void PreLateUpdate() override { Journal().push_back("PreLateUpdate"); }
    void Render() override { Journal().push_back("Render"); }
    void BeginGUI() override { Journal().push_back("BeginGUI"); }
    void GUI() override { Journal().push_back("GUI"); }
    void EndFrame() override { Journal().push_back("EndFrame"); }
};

// Overrides only Order and Render, so its single entry shows its place behind Recorder.
struct Late : Subsystem {
    int Order() const override { return 10; }
    void Render() override { Journal().push_back("Render late"); }
};

struct Actor : ComponentT<Actor> {
    void Start() override { Journal().push_back("Start"); }
    void FixedUpdate() override {
        // Inside a fixed step DeltaTime gives the length of that step and not of the frame: 20
        // here against 50 in Update.
        Journal().push_back("FixedUpdate dt=" + std::to_string(static_cast<int>(Time::DeltaTime() * 1000)));
    }
    void Update() override {
        Journal().push_back("Update dt=" + std::to_string(static_cast<int>(Time::DeltaTime() * 1000)));
        // The routine is started during Update and still finishes in the same frame, because it
        // waits only for the end of that frame.
        StartRoutine(Waiter());
    }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
    void OnGUI() override { Journal().push_back("OnGUI"); }
    void OnDestroy() override { Journal().push_back("OnDestroy"); }
    Routine Waiter() {
        co_await WaitForEndOfFrame();
        Journal().push_back("EndOfFrame routine");
        // Destroying its own object puts OnDestroy into the same frame's journal: after this
        // routine's entry and before EndFrame.
        Destroy(&GetGameObject());
    }
};

TEST(FrameOrder, HooksAndBehavioursInTheirPlaces) {
    Journal().clear();  // other tests of this file write to it too
    App app;
    // Late is added first on purpose. If the list kept the order of adding, its Render entry would
    // come before that of Recorder.
    EngineHooks::GetOrAdd<Late>();
    EngineHooks::GetOrAdd<Recorder>();
    EXPECT_EQ(EngineHooks::List().front(), EngineHooks::Find<Recorder>()) << "lower Order runs first";
    GameObject::Create("a")->AddComponent<Actor>();
    // A frame of 0.05 s holds two fixed steps of 0.02 s, and the remaining 0.01 s is too short for
    // a third. This is why the FixedUpdate and FixedStep pair appears twice, with Start ahead of
    // both.
    app.Step(0.05f);
    std::vector<std::string> expected{"BeginFrame",
                                      "Start",
                                      "FixedUpdate dt=20",
                                      "FixedStep 20",
                                      "FixedUpdate dt=20",
                                      "FixedStep 20",
                                      "PreUpdate",
                                      "Update dt=50",
                                      "PreLateUpdate",
                                      "LateUpdate",
                                      "Render",
                                      "Render late",
                                      "BeginGUI",
                                      "OnGUI",
                                      "GUI",
                                      "EndOfFrame routine",
                                      "OnDestroy",
                                      "EndFrame"};
    EXPECT_EQ(Journal(), expected);
}

TEST(FrameOrder, ClockCountsFixedStepsAndScalesGameTimeOnly) {
    App app;
    struct Steps : ComponentT<Steps> {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Steps* s = GameObject::Create("s")->AddComponent<Steps>();
    app.Run(60, 1.0f / 60.0f);
    // One second divided by the fixed step of 0.02 s gives 50, whatever the number of frames.
    EXPECT_EQ(s->fixed, 50) << "one second of 1/60 frames is 50 fixed steps";
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::GameTime(), 1.0f, 1e-4f);

    Time::SetTimeScale(0.5f);
    // A second real second at half speed adds 0.5 s of game time and 25 fixed steps. The totals
    // become 75 steps, 1.5 s of game time and 2 s unscaled.
    app.Run(60, 1.0f / 60.0f);
    EXPECT_EQ(s->fixed, 75);
    EXPECT_NEAR(Time::GameTime(), 1.5f, 1e-4f);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0f, 1e-4f);
    // The last frame lasted 1/60 s, and half speed makes that 1/120 s of game time.
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 120.0f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);

    Time::SetTimeScale(0.0f);
    // At scale zero ten frames of 0.1 s add no fixed step, yet the real clock goes from 2 s to 3
    // s.
    app.Run(10, 0.1f);
    EXPECT_EQ(s->fixed, 75);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 3.0f, 1e-4f);
}

TEST(FrameOrder, MaxDeltaTimeCapsAStalledFrame) {
    App app(AppConfig{.headless = true, .width = 800, .height = 600, .fixedStep = 0.02f, .maxDeltaTime = 0.1f});
    // The stalled frame of 2 s reaches game time as 0.1 s, while the unscaled delta keeps its full
    // length.
    app.Step(2.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
}

TEST(FrameOrder, InputPushedBeforeAFrameIsSeenDuringItOnly) {
    App app;
    struct Reader : ComponentT<Reader> {
        std::vector<std::string> seen;
        void Update() override {
            // Pointers lists the pointer events of this frame, and TouchCount tells how many
            // fingers are down. The two differ when a finger rests or has just been lifted.
            std::string s =
                std::to_string(Input::Pointers().size()) + " touches=" + std::to_string(Input::TouchCount());
            if (Input::GetKeyDown(KeyCode::Space)) s += " down";
            if (Input::GetKey(KeyCode::Space)) s += " held";
            if (Input::GetKeyUp(KeyCode::Space)) s += " up";
            seen.push_back(s);
        }
    };
    Reader* r = GameObject::Create("r")->AddComponent<Reader>();
    // The first frame runs before any input is pushed and gives the empty entry to compare with.
    app.Step(0.01f);
    Input::PushPointer(0, {5, 6}, PointerPhase::Began);
    Input::SetKey(KeyCode::Space, true);
    app.Step(0.01f);
    // Nothing is pushed before this frame, so "down" is gone while the key and the touch are still
    // held: "0 touches=1 held".
    app.Step(0.01f);
    Input::PushPointer(0, {5, 6}, PointerPhase::Ended);
    Input::SetKey(KeyCode::Space, false);
    // The ended pointer is still listed in this frame but no longer counts as a touch, which gives
    // "1 touches=0 up".
    app.Step(0.01f);
    EXPECT_EQ(r->seen,
              (std::vector<std::string>{"0 touches=0", "1 touches=1 down held", "0 touches=1 held", "1 touches=0 up"}));
    // The position outlasts the touch: it still holds the last pointer's place.
    EXPECT_EQ(Input::MousePosition().x, 5.0f);
}

TEST(FrameOrder, NewAppResetsTheWorld) {
    {
        App first;
        GameObject::Create("leftover");
        Time::SetTimeScale(0.25f);
        EngineHooks::GetOrAdd<Recorder>();
        first.Run(5);
    }
    // The first App has ended with its block before this one begins. Its object, time scale, frame
    // count and subsystem must all be gone.
    App second;
    EXPECT_EQ(App::Current(), &second);
    EXPECT_EQ(GameObject::Find("leftover"), nullptr);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(EngineHooks::Find<Recorder>(), nullptr);
}

TEST(FrameOrder, QuitEndsRunAndAppEndSendsQuitThenDestroys) {
    // The earlier entries have to go, since the whole journal is compared at the end.
    Journal().clear();
    {
        App app;
        struct Quitter : ComponentT<Quitter> {
            int updates = 0;
            void Update() override {
                if (++updates == 3) App::Current()->Quit();
            }
            void OnApplicationQuit() override { Journal().push_back("quit " + std::to_string(updates)); }
            void OnDestroy() override { Journal().push_back("destroy"); }
        };
        GameObject::Create("q")->AddComponent<Quitter>();
        // Ten frames are asked for, but the third update calls Quit and the run ends after that
        // frame.
        app.Run(10);
        EXPECT_TRUE(app.IsQuitting());
        // Read inside the block, while the App that did the counting still exists.
        EXPECT_EQ(Time::FrameCount(), 3);
    }
    // Compared only after the block, because the end of the App is what sends the quit call and
    // then destroys the object. "quit 3" shows that no update ran in between.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"quit 3", "destroy"}));
}

}  // namespace
