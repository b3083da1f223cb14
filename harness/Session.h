#pragma once
// Session: the game's real content run headless, for tests, benchmarks and the bot. It owns
// a fresh App with the render and audio modules (no window, no device), a data folder of its
// own (removed at the end), the game's start-up hooks and Content::Install, and a capture of
// the log so a caller can insist on a run without error lines.
//
// Build*, then step frames and drive the game only through pointer events (harness/Pointer.h),
// exactly as a finger would. Queries read state and change nothing.
//
//   Harness::Session s;
//   s.BuildLevel(5, 42);            // the level scene at level index 5, seed 42
//   s.Tap(s.Centre("Play"));
//   s.StepFrames(600);
//
// One Session at a time (the engine's statics are per process).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Window;
}

namespace Trevane::Harness {

struct SessionConfig {
    int width = 1280;
    int height = 720;
    float frameStep = 1.0f / 60.0f;  // virtual seconds per frame
    std::uint32_t seed = 1234;
    bool echoLog = false;  // also write the captured lines to stderr
    // A window to render into (it must outlive the Session); none runs headless.
    Engine::Window* window = nullptr;
};

class Session {
public:
    explicit Session(SessionConfig config = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A progress record in the data folder, as an earlier run would have left it. Before Build*.
    // Slots listed in bought (0-6) are owned.
    void SaveProgress(int level, int coins, std::initializer_list<int> bought = {});

    // The start sequence as the game runs it, with firstScene loaded first.
    void Start(int firstScene);
    // The title card, which moves on to the menu by itself.
    void BuildStart();
    void BuildMenu();
    // The level scene at levelIndex (saved as the progress, keeping nothing else), with the
    // random generator seeded so the layout repeats.
    void BuildLevel(int levelIndex, std::uint32_t seed);
    // Every template and start-up hook of the game but no scene: for small scenes built by hand
    // out of the content's templates.
    void BuildBare();

    void StepFrames(int frames);
    // Frames until cond holds or the budget runs out; true when it held.
    bool StepUntil(const std::function<bool()>& cond, int budget);

    // Fingers, read on the next frame.
    void Tap(Engine::Vector2 point);
    // Taps the middle of the active element called name and steps one frame; false when there is none.
    bool Tap(const char* name);
    void Press(Engine::Vector2 point);
    void Drag(Engine::Vector2 point);
    void Release(Engine::Vector2 point);
    // The level's joystick: a finger down on it (if not yet) and moved to its centre + offset
    // pixels; false when the level shows no joystick. ReleaseStick lifts the finger.
    bool HoldStick(Engine::Vector2 offset);
    void ReleaseStick();

    // Queries.
    static Engine::Vector2 Centre(const Engine::GameObject& element);
    // The middle of the active element called name, or (-1, -1) when there is none.
    static Engine::Vector2 Centre(const char* name);
    static int ActiveScene();
    // Objects (game objects and components) alive in the world.
    static std::size_t LiveObjects();
    std::string ErrorLines() const;
    const Engine::Log::Capture& Log() const { return *log_; }
    Engine::App& App() { return *app_; }
    const SessionConfig& Config() const { return config_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    SessionConfig config_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine::Log::Capture> log_;
    std::unique_ptr<Engine::App> app_;
    bool stickHeld_ = false;
    Engine::Vector2 stickAt_;
};

}  // namespace Trevane::Harness
