#pragma once
// AnimatorController: an animation state machine defined in code -- parameters, states
// (each playing one procedural clip at a speed), transitions between states and from any
// state. Shared by every Animator that runs it; the run-time state (current state, times,
// parameter values) lives in each Animator. Build it fully before handing it to animators:
// states and transitions are referred to by index and the containers never shrink.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("Attack_0", AnimatorControllerParameterType::Trigger);
//   int idle = c->AddState("Idle", idleClip), attack = c->AddState("Attack", attackClip);
//   c->AddTransition(idle, attack).AddCondition(AnimatorConditionMode::If, "Attack_0");
//   c->AddTransition(attack, idle).SetExitTime(1.0f);

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // bool true / trigger set
    IfNot,     // bool false
    Greater,   // float or int > threshold
    Less,      // float or int < threshold
    Equals,    // int == threshold
    NotEqual,  // int != threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    int destination = -1;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised source time; below 1 on a looping state: once per loop
    float duration = 0.0f;             // cross-fade in seconds; 0 switches at once
    float offset = 0.0f;               // normalised start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& SetExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorStateTransition& SetDuration(float seconds) {
        duration = seconds;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: an empty state of 1 s
    float speed = 1.0f;
    std::deque<AnimatorStateTransition> transitions;  // checked in order
};

class AnimatorController {
public:
    void AddParameter(std::string name, AnimatorControllerParameterType type);
    void AddFloat(std::string name, float value = 0.0f);
    void AddInt(std::string name, int value = 0);
    void AddBool(std::string name, bool value = false);
    void AddTrigger(std::string name) { AddParameter(std::move(name), AnimatorControllerParameterType::Trigger); }

    // The first state added is the default (entry) state unless SetDefaultState says otherwise.
    int AddState(std::string name, std::shared_ptr<AnimationClip> clip = nullptr, float speed = 1.0f);
    void SetDefaultState(int state) { defaultState_ = state; }
    AnimatorStateTransition& AddTransition(int from, int to);
    AnimatorStateTransition& AddAnyStateTransition(int to);

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int DefaultState() const { return defaultState_; }
    int StateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& State(int index) const { return states_[static_cast<size_t>(index)]; }
    const std::deque<AnimatorState>& States() const { return states_; }
    const std::deque<AnimatorStateTransition>& AnyStateTransitions() const { return anyState_; }
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> anyState_;
    int defaultState_ = 0;
};

}  // namespace Engine
