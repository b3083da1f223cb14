#pragma once
// Animator: runs an AnimatorController on its object. Each frame (the anim subsystem's
// PreLateUpdate, after Update and routines) it advances the current state's time by
// frame time * speed * state speed, fires the clip's events, takes the first transition
// whose conditions hold (any-state transitions first) and poses the bound child transforms.
//
// Parameters are set by name; a name the controller lacks (or of another type) is ignored
// with one log line per name. A trigger stays set until a transition that tests it fires
// (which consumes it) or ResetTrigger. Speed 0 freezes state time (and events) but
// transitions on parameters still happen. Cross-fades blend the poses of both states.
//
// Bindings from track paths to transforms are made on Awake/Rebind and held as Refs, so a
// destroyed child is skipped. A copy (instantiation) takes the controller, speed and
// parameter values and re-binds to its own children.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

struct AnimatorStateInfo {
    std::string_view name;  // empty without a controller
    int stateIndex = -1;
    float normalizedTime = 0.0f;  // keeps counting past 1 (loops: integer part = loops done)
    float length = 0.0f;          // clip length in seconds
    bool loop = false;
};

class Animator : public ComponentT<Animator> {
public:
    Animator() = default;
    Animator(const Animator& other);
    Animator& operator=(const Animator&) = delete;

    const std::shared_ptr<AnimatorController>& RuntimeAnimatorController() const { return controller_; }
    // Resets parameters to the controller's defaults and enters its default state.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    float Speed() const { return speed_; }
    void SetSpeed(float speed);  // negative taken as 0

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state (no cross-fade). Unknown name: one log line, nothing changes.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    AnimatorStateInfo GetNextAnimatorStateInfo() const;  // during a cross-fade
    bool IsInTransition() const { return next_ >= 0; }

    // Advances by dt seconds of game time (the subsystem passes the frame time).
    void Advance(float dt);
    // Re-resolves track paths to transforms (after the hierarchy changed).
    void Rebind();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Binding {
        Ref<Transform> target;
        AnimationChannel channel = AnimationChannel::LocalPosition;
    };
    struct PoseSample {
        Vector3 value;
        bool set = false;
    };

    const AnimatorControllerParameter* Lookup(std::string_view name, int& index, AnimatorControllerParameterType wanted,
                                              bool numeric) const;
    void WarnOnce(std::string_view name, std::string_view problem) const;
    void ResetParameters();
    void EnsureStarted();
    bool ConditionsHold(const AnimatorStateTransition& t, float prevNorm, float curNorm,
                        const AnimatorState& from) const;
    void Consume(const AnimatorStateTransition& t);
    void StartTransition(const AnimatorStateTransition& t);
    void FinishTransition();
    void FireEvents(int state, float fromNorm, float toNorm);
    void Sample(int state, float normalizedTime, std::vector<PoseSample>& out) const;
    void ApplyPose();
    float StateLength(int state) const;
    AnimatorStateInfo StateInfo(int state, float seconds) const;  // empty for no state
    float Normalized(int state, float seconds) const { return seconds / StateLength(state); }

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1.0f;
    std::vector<ParameterValue> values_;
    int current_ = -1;
    float currentTime_ = 0.0f;  // seconds in the current state (scaled by speeds)
    int next_ = -1;             // cross-fade destination, or -1
    float nextTime_ = 0.0f;
    float fadeTime_ = 0.0f;
    float fadeDuration_ = 0.0f;

    // Per state: for each track of its clip, the binding index.
    std::vector<std::vector<int>> trackBindings_;
    std::vector<Binding> bindings_;
    std::vector<PoseSample> poseA_, poseB_;
    bool bound_ = false;
    mutable std::vector<std::string> warned_;
    std::vector<Component*> eventTargets_;
};

}  // namespace Engine
