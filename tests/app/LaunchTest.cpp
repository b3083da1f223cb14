// Command line of the trevane executable and its headless start sequence.
#include <gtest/gtest.h>
#include <cstdlib>

#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/LaunchOptions.h"
#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"

using namespace Trevane;

namespace {

// Covers launching in three layers: turning arguments into LaunchOptions, fitting the window to a
// display, and running the game through RunGame. The parser tests are tables of arguments and
// expected fields. The RunGame tests pass an install hook that sees the App before the first
// scene; one of them records each phase in the shared Journal and compares the whole list, so
// order matters as much as content.
TEST(LaunchOptions, ParsesTheDocumentedOptions) {
    struct Case {
        std::vector<std::string> args;
        bool headless;
        int frames;
        bool help;
        bool error;
    };
    // The columns are headless, frames, help and error. A frames value of -1 means none was given,
    // which differs from an explicit 0. Trailing text as in 12x and a number too large for an int
    // are errors, and they leave frames at -1, since here the fields are compared even after an
    // error.
    const Case cases[] = {
        {{}, false, -1, false, false},
        {{"--headless"}, true, -1, false, false},
        {{"--headless", "--frames", "120"}, true, 120, false, false},
        {{"--frames=3"}, false, 3, false, false},
        {{"--frames", "0"}, false, 0, false, false},
        {{"--help"}, false, -1, true, false},
        {{"--frames"}, false, -1, false, true},
        {{"--frames", "-4"}, false, -1, false, true},
        {{"--frames", "12x"}, false, -1, false, true},
        {{"--frames", "99999999999"}, false, -1, false, true},
        {{"--windowed"}, false, -1, false, true},
    };
    for (const Case& c : cases) {
        LaunchOptions o = ParseLaunchOptions(c.args);
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(o.headless, c.headless) << label;
        EXPECT_EQ(o.frames, c.frames) << label;
        EXPECT_EQ(o.help, c.help) << label;
        EXPECT_EQ(!o.error.empty(), c.error) << label;
    }
    std::string help = LaunchHelpText();
    for (const char* option : {"--headless", "--frames", "--help"}) EXPECT_NE(help.find(option), std::string::npos);
}

TEST(LaunchOptions, WindowSizeAndFullscreen) {
    struct Case {
        std::vector<std::string> args;
        bool fullscreen;
        int width, height;
        bool error;
    };
    // A size of 0 by 0 means none was asked for. Both numbers must be there with one x between
    // them and nothing after; 8x8 is well formed but still refused.
    const Case cases[] = {
        {{}, false, 0, 0, false},
        {{"--fullscreen"}, true, 0, 0, false},
        {{"--size", "720x1280"}, false, 720, 1280, false},
        {{"--size=2400x1080", "--fullscreen"}, true, 2400, 1080, false},
        {{"--size"}, false, 0, 0, true},
        {{"--size", "720"}, false, 0, 0, true},
        {{"--size", "720x"}, false, 0, 0, true},
        {{"--size", "x1280"}, false, 0, 0, true},
        {{"--size", "-720x1280"}, false, 0, 0, true},
        {{"--size", "8x8"}, false, 0, 0, true},
        {{"--size", "720x1280x3"}, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        LaunchOptions o = ParseLaunchOptions(c.args);
        // The last argument labels the case, as the first would read --size for most rows.
        const std::string label = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(!o.error.empty(), c.error) << label;
        // What width and height hold after a refused size is left open.
        if (c.error) continue;
        EXPECT_EQ(o.fullscreen, c.fullscreen) << label;
        EXPECT_EQ(o.width, c.width) << label;
        EXPECT_EQ(o.height, c.height) << label;
    }
}

TEST(LaunchOptions, HelpListsEveryOptionAndEnvironmentVariable) {
    const std::string help = LaunchHelpText();
    // These are plain substring searches, so the help may be reworded or reordered freely, but
    // dropping a name fails. The list is kept by hand: a new option goes unchecked until it is
    // added here.
    for (const char* item : {"--headless",
                             "--frames",
                             "--help",
                             "--bot",
                             "--levels",
                             "--seed",
                             "--report",
                             "--start-level",
                             "--weapon",
                             "--booster",
                             "--fullscreen",
                             "--size",
                             "TREVANE_DATA_DIR",
                             "TREVANE_SEED",
                             "TREVANE_ASSETS_DIR",
                             "TREVANE_SOUNDS_DIR",
                             "TREVANE_FONTS_DIR",
                             "TREVANE_AUDIO",
                             "TREVANE_ANDROID_API_LEVEL",
                             "Settings"})
        EXPECT_NE(help.find(item), std::string::npos) << item;
}

TEST(FitWindowSize, KeepsTheShapeWithinTheDisplay) {
    struct Case {
        int wantW, wantH, displayW, displayH, w, h;
    };
    // The window is scaled by the smaller of the two ratios to 85 % of the display, growing if
    // there is room. For 1366x768 the limits are 1161.1 and 652.8; the height ratio 652.8 / 720 =
    // 0.9067 is the smaller, giving 1160.5 x 652.8, cut to 1160 x 652. An unknown display leaves
    // the wanted size unchanged.
    const Case cases[] = {
        {1280, 720, 1920, 1080, 1632, 918},  // 85 % of a desktop
        {1280, 720, 1366, 768, 1160, 652},   // a small laptop
        {720, 1280, 1080, 2400, 918, 1632},  // a phone held upright
        {1280, 720, 0, 0, 1280, 720},        // no display size known
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        Engine::FitWindowSize(c.wantW, c.wantH, c.displayW, c.displayH, 0.85f, w, h);
        EXPECT_EQ(w, c.w) << c.displayW << "x" << c.displayH;
        EXPECT_EQ(h, c.h) << c.displayW << "x" << c.displayH;
    }
}

// One list for the whole process, created on first use. It outlives a run's App, so it can be read
// after RunGame returns, but a test must clear it first.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Leaves one entry per Update with the engine's own frame number, so a skipped or doubled frame
// shows up in the list.
struct FrameCounter : Engine::ComponentT<FrameCounter> {
    void Update() override { Journal().push_back("frame " + std::to_string(Engine::Time::FrameCount())); }
};

TEST(GameRunner, HeadlessRunCallsThePhasesAroundSceneZeroThenStepsFrames) {
    Journal().clear();
    RunHooks hooks;
    hooks.install = [](Engine::App& app) {
        Journal().push_back(app.Config().headless ? "install headless" : "install windowed");
        // The build list has a single entry, which makes it scene 0, the one a run starts with. It
        // creates the counter, so no frame can be recorded before the scene is loaded.
        Engine::SceneManager::SetBuildList({{"start", [](Engine::Scene&) {
                                                 Journal().push_back("scene 0");
                                                 Engine::GameObject::Create("counter")->AddComponent<FrameCounter>();
                                             }}});
        // The three callbacks are added in the reverse of the order in which they run. The
        // expected order can therefore come only from the phases, not from the order of
        // registration.
        Engine::Startup::AfterFirstScene().Add([] { Journal().push_back("after first scene"); });
        Engine::Startup::BeforeFirstScene().Add([] { Journal().push_back("before first scene"); });
        Engine::Startup::AfterCodeLoaded().Add([] { Journal().push_back("code loaded"); });
    };
    LaunchOptions options;
    options.headless = true;
    // The run ends by itself after three frames; the count starts at 1, so the last entry is frame
    // 3.
    options.frames = 3;
    Engine::Log::Capture cap;
    EXPECT_EQ(RunGame(options, hooks), 0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"install headless", "code loaded", "before first scene", "scene 0",
                                                   "after first scene", "frame 1", "frame 2", "frame 3"}));
    EXPECT_EQ(Engine::App::Current(), nullptr) << "the run's App is gone afterwards";
}

TEST(GameRunner, WithoutADisplayFallsBackToHeadlessWithOneMessage) {
    // SDL's dummy video driver has no GL context: the same as a machine without a display,
    // even when the tests run under a virtual X server.
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine::Log::Capture cap;
    LaunchOptions options;  // windowed requested
    options.frames = 1;
    bool sawHeadless = false;
    RunHooks hooks;
    // The hook runs after the choice of mode, so the App's configuration already says headless
    // although the options asked for a window.
    hooks.install = [&](Engine::App& app) { sawHeadless = app.Config().headless; };
    EXPECT_EQ(RunGame(options, hooks), 0);
    EXPECT_TRUE(sawHeadless);
    // The two counts are added, so the message may be information or an error, but must appear
    // exactly once.
    EXPECT_EQ(
        cap.Count(Engine::LogLevel::Info, "running headless") + cap.Count(Engine::LogLevel::Error, "running headless"),
        1u);
    // A variable that was not set is removed again, not set to an empty string, since SDL reads
    // this variable for later tests in the same process too.
    if (previous)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
