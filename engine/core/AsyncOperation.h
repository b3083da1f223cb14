#pragma once
// AsyncOperation: the handle of a background scene load. Progress runs from 0 to 0.9
// while loading and jumps to 1 when the scene takes effect (IsDone). With
// allowSceneActivation = false the load waits at 0.9 until it is set back to true.

namespace Engine {

class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return progress_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    bool done_ = false;
    float progress_ = 0.0f;
};

}  // namespace Engine
