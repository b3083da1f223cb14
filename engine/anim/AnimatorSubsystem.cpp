/*
 * Keeps a list of Refs to enabled animators and calls Advance on each with one shared frame time
 * in PreLateUpdate. Add appends and ignores duplicates, while Remove only blanks a slot and sets
 * dirty_. The blanks are erased after the pass, so the list never shrinks while it is being
 * walked.
 */
#include "engine/anim/AnimatorSubsystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/Time.h"

namespace Engine {

AnimatorSubsystem* AnimatorSubsystem::Ensure() { return EngineHooks::GetOrAdd<AnimatorSubsystem>(); }

void AnimatorSubsystem::Add(Animator* animator) {
    for (const Ref<Animator>& r : animators_)
        if (r.Get() == animator) return;
    animators_.push_back(Ref<Animator>(animator));
}

void AnimatorSubsystem::Remove(Animator* animator) {
    for (Ref<Animator>& r : animators_) {
        if (r.Get() == animator) {
            // Erasing here would shift later animators down, and a pass in progress would skip
            // one.
            r = Ref<Animator>();
            dirty_ = true;
        }
    }
}

int AnimatorSubsystem::Count() const {
    int n = 0;
    for (const Ref<Animator>& r : animators_) n += r.Get() != nullptr ? 1 : 0;
    return n;
}

void AnimatorSubsystem::PreLateUpdate() {
    float dt = Time::DeltaTime();
    iterating_ = true;
    // Index loop: an event handler may enable another animator (appends) mid-pass.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].Get();
        if (a == nullptr) {
            // A Ref can also read null without Remove having been called, so the sweep is
            // requested here too.
            dirty_ = true;
            continue;
        }
        a->Advance(dt);
    }
    iterating_ = false;
    if (dirty_) {
        animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                        [](const Ref<Animator>& r) { return r.Get() == nullptr; }),
                         animators_.end());
        dirty_ = false;
    }
}

}  // namespace Engine
