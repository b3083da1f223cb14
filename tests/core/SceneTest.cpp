// Build list, synchronous and background loads, objects kept across loads, start-up phases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

// Loads scenes from a two-entry build list, drives an App by hand and reads the outcome from a
// shared journal of strings. Build writes a line when a scene's builder runs and Marker writes one
// when its object is destroyed, so the order of lines is the order of teardown and construction.
// The journal is a function static and outlives a test, which is why SetUp clears it and sets the
// build list again each time. A requested load stays pending until ApplyPendingLoads is called or
// a frame is stepped.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

struct Marker : ComponentT<Marker> {
    void OnDestroy() override { Journal().push_back("destroyed " + GetGameObject().Name()); }
};

void Build(const std::string& name) {
    GameObject::Create(name)->AddComponent<Marker>();
    Journal().push_back("built " + name);
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        // The position in this list is the build index: 0 is "menu", 1 is "level". The level's
        // builder puts the index it was given into the object's name, hence "level object 1"
        // below.
        SceneManager::SetBuildList(
            {{"menu", [](Scene&) { Build("menu object"); }},
             {"level", [](Scene& s) { Build("level object " + std::to_string(s.buildIndex)); }}});
    }
    App app;
};

TEST_F(SceneTest, LoadSceneTakesEffectAtTheEndOfTheFrame) {
    SceneManager::LoadScene(0);
    // No frame has run yet, so the pending load is applied by hand.
    SceneManager::ApplyPendingLoads();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "menu");
    // Puts time on the level clock, so the zero expected after the next load shows a reset.
    app.Run(2, 0.25f);
    Journal().clear();

    // Asks for the load in the middle of a frame. It sits on the menu object and goes with it, so
    // the second Step makes no new request.
    struct Loader : ComponentT<Loader> {
        void Update() override { SceneManager::LoadScene(1); }
    };
    GameObject::Find("menu object")->AddComponent<Loader>();
    app.Step(0.25f);  // Loader starts
    // The old scene's object must be gone before the new builder runs.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"destroyed menu object", "built level object 1"}));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(GameObject::Find("menu object"), nullptr);
    // The frame that performs the load adds nothing to the new level's time; the next one adds its
    // full 0.25.
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
    app.Step(0.25f);
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.25f);
}

TEST_F(SceneTest, KeptObjectsAndTemplatesSurviveLoads) {
    SceneManager::LoadScene(0);
    SceneManager::ApplyPendingLoads();
    GameObject* music = GameObject::Create("music");
    GameObject* child = GameObject::Create("track", &music->GetTransform());
    DontDestroyOnLoad(child);  // applies to its root
    GameObject* templ = Templates::Create("effect");
    Resources::RegisterObject("Effects/effect", templ);
    // Handles are used because a raw pointer could not tell whether its object outlived the load.
    // The template was never marked to be kept: being a template is enough.
    Ref<GameObject> m(music), t(templ);

    SceneManager::LoadScene(1);
    app.Step(0.01f);
    EXPECT_TRUE(m);
    EXPECT_TRUE(t);
    EXPECT_EQ(music->Scene().name, "DontDestroyOnLoad");
    EXPECT_EQ(Resources::LoadTemplate("Effects/effect"), templ);
    // The unmarked object is the counterpart: it shows that the load really cleared the old scene.
    EXPECT_EQ(GameObject::Find("menu object"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadCompletesOnALaterFrameKeepingSurvivors) {
    SceneManager::LoadScene(0);
    SceneManager::ApplyPendingLoads();
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    app.Step(0.01f);

    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->IsDone());
    // Must be cleared before the first step, or the load could complete during the three frames
    // below.
    op->allowSceneActivation = false;
    app.Run(3, 0.01f);
    EXPECT_FALSE(op->IsDone()) << "held back by allowSceneActivation";
    // A held load stops at 0.9; 1.0 appears only together with IsDone.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    op->allowSceneActivation = true;
    app.Step(0.01f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadAskedDuringAFrameIsNotDoneInThatFrame) {
    struct AsyncLoader : ComponentT<AsyncLoader> {
        std::shared_ptr<AsyncOperation> op;
        std::int64_t askedAt = 0;
        void Update() override {
            // The loader is kept across the load and updates again in the second frame, so without
            // this check it would ask for another load.
            if (!op) {
                op = SceneManager::LoadSceneAsync(1);
                askedAt = Time::FrameCount();
            }
        }
    };
    auto* loader = GameObject::Create("loader")->AddComponent<AsyncLoader>();
    // Also keeps the loader pointer valid for the checks after the load.
    DontDestroyOnLoad(&loader->GetGameObject());
    app.Step(0.01f);
    ASSERT_TRUE(loader->op);
    EXPECT_FALSE(loader->op->IsDone());
    app.Step(0.01f);
    EXPECT_TRUE(loader->op->IsDone());
    EXPECT_EQ(SceneManager::LoadCount(), 1);
}

TEST_F(SceneTest, BadIndexIsReportedAndIgnored) {
    Log::Capture cap;
    SceneManager::LoadScene(7);
    EXPECT_EQ(SceneManager::LoadSceneAsync(-1), nullptr);
    SceneManager::LoadScene("nowhere");
    app.Step(0.01f);
    // One line for each bad request: index 7, index -1 and the unknown name.
    EXPECT_EQ(cap.Count(LogLevel::Error), 3u);
    EXPECT_EQ(SceneManager::LoadCount(), 0);
}

TEST_F(SceneTest, StartupPhasesRunInOrderAroundTheFirstScene) {
    struct Watch : Subsystem {
        void OnSceneUnload() override { Journal().push_back("unload"); }
    };
    // Registered before RunAll so that it hears the unload that precedes even the first scene's
    // builder.
    EngineHooks::GetOrAdd<Watch>();
    // The phases are filled in the reverse of their running order, so the expected journal can
    // only come from the phases themselves.
    Startup::AfterFirstScene().Add([] {
        Journal().push_back(std::string("after first scene, object there: ") +
                            (GameObject::Find("menu object") ? "yes" : "no"));
    });
    Startup::BeforeFirstScene().Add([] { Journal().push_back("before first scene"); });
    Startup::AfterCodeLoaded().Add([] { Journal().push_back("code loaded"); });
    Startup::RunAll(0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"code loaded", "before first scene", "unload", "built menu object",
                                                   "after first scene, object there: yes"}));
}

}  // namespace
