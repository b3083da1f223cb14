/*
 * Fills the tables of a state machine and finds states and parameters by name with a linear search
 * that gives -1 for no match. Entries are only ever appended, so the indices handed out stay
 * valid. States must be added before the transitions that use them, because indices are checked at
 * the moment of the call.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace Engine {

void AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    if (FindParameter(name) >= 0) {
        Log::Error("AnimatorController: parameter \"" + name + "\" is defined twice; the first one is kept");
        return;
    }
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters_.push_back(std::move(p));
}

void AnimatorController::AddFloat(std::string name, float value) {
    AddParameter(std::move(name), AnimatorControllerParameterType::Float);
    parameters_.back().defaultFloat = value;
}

void AnimatorController::AddInt(std::string name, int value) {
    AddParameter(std::move(name), AnimatorControllerParameterType::Int);
    parameters_.back().defaultInt = value;
}

void AnimatorController::AddBool(std::string name, bool value) {
    AddParameter(std::move(name), AnimatorControllerParameterType::Bool);
    parameters_.back().defaultBool = value;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speed = speed;
    states_.push_back(std::move(s));
    return static_cast<int>(states_.size()) - 1;
}

// On a bad index the caller gets a shared dummy, so chained calls such as AddCondition still work
// but reach no state. It is emptied on each failure so that earlier settings do not pile up.
AnimatorStateTransition& AnimatorController::AddTransition(int from, int to) {
    static AnimatorStateTransition discarded;
    if (from < 0 || from >= StateCount() || to < 0 || to >= StateCount()) {
        Log::Error("AnimatorController: transition between unknown states ignored");
        discarded = {};
        return discarded;
    }
    AnimatorStateTransition t;
    t.destination = to;
    states_[static_cast<size_t>(from)].transitions.push_back(t);
    // The deque keeps this reference valid while more transitions are appended.
    return states_[static_cast<size_t>(from)].transitions.back();
}

// Unlike AddTransition, a bad index still stores an entry. Its destination of -1 makes
// Animator::ConditionsHold refuse it, so it never fires.
AnimatorStateTransition& AnimatorController::AddAnyStateTransition(int to) {
    AnimatorStateTransition t;
    t.destination = to < 0 || to >= StateCount() ? -1 : to;
    if (t.destination < 0) Log::Error("AnimatorController: any-state transition to an unknown state ignored");
    anyState_.push_back(t);
    return anyState_.back();
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
