#pragma once
// AnimatorSubsystem: advances every enabled Animator once per frame, between routines and
// LateUpdate, with the scaled frame time. Added to the App lazily by the first Animator
// that is enabled. Holds Refs only; animators enter on enable and leave on disable.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace Engine {

class Animator;

class AnimatorSubsystem : public Subsystem {
public:
    static AnimatorSubsystem* Ensure();

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void PreLateUpdate() override;
    int Count() const;

private:
    std::vector<Ref<Animator>> animators_;
    bool iterating_ = false;
    bool dirty_ = false;
};

}  // namespace Engine
