#pragma once
// Startup: the three start-up phases, as explicit hook lists that app/ and content/
// fill and the start sequence runs in this order:
//   AfterCodeLoaded()  -> BeforeFirstScene()  -> (first scene loaded) -> AfterFirstScene()
// Hooks of one phase run in registration order. No static-initialisation magic: nothing
// runs unless the start sequence calls Run. The lists belong to the current App.

#include <cstddef>
#include <functional>
#include <vector>

namespace Engine {

class StartupHookList {
public:
    void Add(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }
    void Run() const {
        for (std::size_t i = 0; i < hooks_.size(); ++i) {
            auto hook = hooks_[i];  // a hook may register more
            if (hook) hook();
        }
    }
    std::size_t Count() const { return hooks_.size(); }
    void Clear() { hooks_.clear(); }

private:
    std::vector<std::function<void()>> hooks_;
};

class Startup {
public:
    static StartupHookList& AfterCodeLoaded();
    static StartupHookList& BeforeFirstScene();
    static StartupHookList& AfterFirstScene();

    // The whole sequence for callers that need nothing in between: runs the first two
    // phases, loads firstScene at once, then runs the third.
    static void RunAll(int firstScene = 0);

    struct State {
        StartupHookList afterCodeLoaded, beforeFirstScene, afterFirstScene;
    };
};

}  // namespace Engine
