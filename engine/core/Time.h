#pragma once
// Time: the frame clock of the current App. Game time is scaled and read as at the
// start of the frame; real (unscaled) time follows the steps the platform passes to
// App::Step, so a headless run is exact and repeatable. Inside FixedUpdate, DeltaTime()
// is the fixed step. Values are zero when no App exists.

#include <cstdint>

namespace Engine {

class Time {
public:
    static float GameTime();  // scaled seconds since the App started
    static double GameTimeAsDouble();
    static float DeltaTime();       // scaled frame step (fixed step inside FixedUpdate)
    static float FixedDeltaTime();  // 0.02 s unless the App says otherwise
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static float RealtimeSinceStartup();
    static float FixedTime();          // game time of the current / last physics step
    static std::int64_t FrameCount();  // frames begun so far (1 during the first frame)
    static float TimeSinceLevelLoad();
    static bool InFixedStep();

    // Per-world clock state (owned by the World).
    struct State {
        double gameTime = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double levelLoadTime = 0.0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.0f;
        double fixedAccumulator = 0.0;
        std::int64_t frameCount = 0;
        bool inFixedStep = false;
    };
};

}  // namespace Engine
