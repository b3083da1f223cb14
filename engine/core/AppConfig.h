#pragma once
// AppConfig: how an App runs. Headless (the default) has no window or audio device and
// is driven by the virtual clock; the platform passes real frame times otherwise.

namespace Engine {

struct AppConfig {
    bool headless = true;
    int width = 1280;
    int height = 720;
    float fixedStep = 0.02f;
    // Longest scaled frame step (seconds); 0 = no cap. The windowed game caps a stalled
    // frame so it does not run hundreds of physics steps at once.
    float maxDeltaTime = 0.0f;
};

}  // namespace Engine
