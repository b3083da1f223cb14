/*
 * Reads and adjusts the clock state held by the current world. S() looks the world up on each call
 * and gives null when there is none, in which case getters return defaults and setters do nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace Engine {

namespace {
const Time::State* S() {
    World* w = World::Current();
    return w ? &w->time : nullptr;
}
}  // namespace

float Time::GameTime() { return static_cast<float>(GameTimeAsDouble()); }
double Time::GameTimeAsDouble() {
    const State* s = S();
    if (!s) return 0.0;
    // During a physics step callers see that step's own time, not the frame's.
    return s->inFixedStep ? s->fixedTime : s->gameTime;
}
float Time::DeltaTime() { return S() ? S()->deltaTime : 0.0f; }
float Time::FixedDeltaTime() { return S() ? S()->fixedDeltaTime : 0.02f; }
void Time::SetFixedDeltaTime(float seconds) {
    if (World* w = World::Current(); w && seconds > 0.0f) w->time.fixedDeltaTime = seconds;
}
float Time::TimeScale() { return S() ? S()->timeScale : 1.0f; }
void Time::SetTimeScale(float scale) {
    // Written so that NaN also fails the comparison and becomes 0.
    if (World* w = World::Current()) w->time.timeScale = scale > 0.0f ? scale : 0.0f;
}
float Time::UnscaledTime() { return S() ? static_cast<float>(S()->unscaledTime) : 0.0f; }
float Time::UnscaledDeltaTime() { return S() ? S()->unscaledDeltaTime : 0.0f; }
float Time::RealtimeSinceStartup() { return UnscaledTime(); }
float Time::FixedTime() { return S() ? static_cast<float>(S()->fixedTime) : 0.0f; }
std::int64_t Time::FrameCount() { return S() ? S()->frameCount : 0; }
float Time::TimeSinceLevelLoad() {
    const State* s = S();
    // Subtracted as doubles before narrowing, so a short time since the load stays precise late in
    // a long run.
    return s ? static_cast<float>(s->gameTime - s->levelLoadTime) : 0.0f;
}
bool Time::InFixedStep() { return S() && S()->inFixedStep; }

}  // namespace Engine
