/*
 * Plays the states of a shared controller on one object's transform tree. Each Advance moves the
 * clip time on, fires the events passed, picks at most one transition and then writes the blended
 * pose. current_ is the playing state and next_ the target of a running cross-fade, or -1 when
 * there is none. Parameter values live here, not in the controller, so animators that share a
 * controller do not affect each other. EnsureStarted must have run before a pose is sampled, since
 * it sets up the values, the state and the bindings.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimatorSubsystem.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

namespace Engine {

// The controller is shared, while parameter values, state and time are copied. Awake then keeps
// them, because EnsureStarted only replaces a state index that is out of range or a value list of
// the wrong size.
Animator::Animator(const Animator& other)
    : ComponentT<Animator>(other),
      controller_(other.controller_),
      speed_(other.speed_),
      values_(other.values_),
      current_(other.current_),
      currentTime_(other.currentTime_) {}
// Bindings, cross-fade and warnings stay behind: the copy binds to its own tree on Awake.

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Clearing the state and bound_ before EnsureStarted makes it enter the new controller's
    // default state and bind again; old indices would point into the wrong lists.
    current_ = -1;
    next_ = -1;
    bound_ = false;
    ResetParameters();
    EnsureStarted();
}

// speed_ is never negative or NaN, so the fade time in Advance cannot run backwards.
void Animator::SetSpeed(float speed) { speed_ = std::isnan(speed) || speed < 0.0f ? 0.0f : speed; }

// Rebuilds values_ with one entry per controller parameter in the same order, so an index from
// FindParameter fits both lists.
void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    for (const AnimatorControllerParameter& p : controller_->Parameters()) {
        ParameterValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        values_.push_back(v);
    }
}

// Logs once per parameter name, whatever the problem, so a bad call repeated every frame does not
// flood the log.
void Animator::WarnOnce(std::string_view name, std::string_view problem) const {
    for (const std::string& w : warned_)
        if (w == name) return;
    warned_.emplace_back(name);
    const std::string& owner = GetGameObject().Name();
    Log::Error("Animator on '" + owner + "': parameter \"" + std::string(name) + "\" " + std::string(problem) +
               "; ignored");
}

// Finds a parameter and checks its type, returning null after a warning on failure. With numeric
// set, Float and Int are accepted for each other and the caller converts; Bool and Trigger must
// match exactly.
const AnimatorControllerParameter* Animator::Lookup(std::string_view name, int& index,
                                                    AnimatorControllerParameterType wanted, bool numeric) const {
    index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0 || static_cast<size_t>(index) >= values_.size()) {
        WarnOnce(name, controller_ ? "does not exist" : "set on an animator without a controller");
        return nullptr;
    }
    const AnimatorControllerParameter& p = controller_->Parameters()[static_cast<size_t>(index)];
    bool isNumeric = p.type == AnimatorControllerParameterType::Float || p.type == AnimatorControllerParameterType::Int;
    if (p.type != wanted && !(numeric && isNumeric)) {
        WarnOnce(name, "has another type");
        return nullptr;
    }
    return &p;
}

void Animator::SetTrigger(std::string_view name) {
    int i;
    // The trigger stays set until a transition that names it starts, or until it is reset.
    if (Lookup(name, i, AnimatorControllerParameterType::Trigger, false)) values_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int i;
    if (Lookup(name, i, AnimatorControllerParameterType::Trigger, false)) values_[static_cast<size_t>(i)].b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i;
    if (Lookup(name, i, AnimatorControllerParameterType::Bool, false)) values_[static_cast<size_t>(i)].b = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i;
    const AnimatorControllerParameter* p = Lookup(name, i, AnimatorControllerParameterType::Float, true);
    if (!p) return;
    ParameterValue& v = values_[static_cast<size_t>(i)];
    // The value is stored in the field of the declared type, because conditions read that one. 2.5
    // set on an Int parameter becomes 3, as lround rounds halves away from zero.
    if (p->type == AnimatorControllerParameterType::Int)
        v.i = static_cast<int>(std::lround(value));
    else
        v.f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i;
    const AnimatorControllerParameter* p = Lookup(name, i, AnimatorControllerParameterType::Int, true);
    if (!p) return;
    ParameterValue& v = values_[static_cast<size_t>(i)];
    if (p->type == AnimatorControllerParameterType::Float)
        v.f = static_cast<float>(value);
    else
        v.i = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i;
    const AnimatorControllerParameter* p = Lookup(name, i, AnimatorControllerParameterType::Bool, false);
    if (!p) {
        // Triggers read as bools too.
        if (i >= 0 &&
            controller_->Parameters()[static_cast<size_t>(i)].type == AnimatorControllerParameterType::Trigger)
            return values_[static_cast<size_t>(i)].b;
        return false;
    }
    return values_[static_cast<size_t>(i)].b;
}

float Animator::GetFloat(std::string_view name) const {
    int i;
    const AnimatorControllerParameter* p = Lookup(name, i, AnimatorControllerParameterType::Float, true);
    if (!p) return 0.0f;
    const ParameterValue& v = values_[static_cast<size_t>(i)];
    return p->type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
}

int Animator::GetInteger(std::string_view name) const {
    int i;
    const AnimatorControllerParameter* p = Lookup(name, i, AnimatorControllerParameterType::Int, true);
    if (!p) return 0;
    const ParameterValue& v = values_[static_cast<size_t>(i)];
    return p->type == AnimatorControllerParameterType::Float ? static_cast<int>(std::lround(v.f)) : v.i;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// A state without a clip counts as one second long, so its exit times and offsets still have a
// length to scale by.
float Animator::StateLength(int state) const {
    if (!controller_ || state < 0) return 1.0f;
    const auto& clip = controller_->State(state).clip;
    return clip ? clip->Length() : 1.0f;
}

// Safe to call repeatedly: it repairs only what is missing. With no controller or no states,
// current_ becomes -1, which Advance takes as nothing to play.
void Animator::EnsureStarted() {
    if (!controller_ || controller_->StateCount() == 0) {
        current_ = -1;
        return;
    }
    if (values_.size() != controller_->Parameters().size()) ResetParameters();
    if (current_ < 0 || current_ >= controller_->StateCount()) {
        int d = controller_->DefaultState();
        // A default index outside the state list falls back to the first state.
        current_ = d >= 0 && d < controller_->StateCount() ? d : 0;
        currentTime_ = 0.0f;
        next_ = -1;
    }
    if (!bound_) Rebind();
}

// Jumps straight to a state and drops any running cross-fade. An unknown name leaves playback as
// it was. The new pose appears at the next Advance, not here.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Log::Error("Animator: no state named \"" + std::string(stateName) + "\"; Play ignored");
        return;
    }
    EnsureStarted();
    current_ = s;
    next_ = -1;
    // Converts normalised time to seconds: 0.5 in a 2 second clip starts at 1 second.
    currentTime_ = (std::isnan(normalizedTime) ? 0.0f : normalizedTime) * StateLength(s);
}

// Returns a default info for state -1, which is what a query for the next state gets when no
// cross-fade runs.
AnimatorStateInfo Animator::StateInfo(int state, float seconds) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0) return info;
    const AnimatorState& s = controller_->State(state);
    info.name = s.name;
    info.stateIndex = state;
    info.length = StateLength(state);
    info.normalizedTime = Normalized(state, seconds);
    info.loop = s.clip && s.clip->Loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return StateInfo(current_, currentTime_); }

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const { return StateInfo(next_, nextTime_); }

// Resolves track paths to transforms once, so sampling needs no name lookups.
// trackBindings_[state][track] holds an index into bindings_, or -1. Children added or renamed
// later are not picked up until the next Rebind.
void Animator::Rebind() {
    bindings_.clear();
    trackBindings_.clear();
    bound_ = true;
    if (!controller_) return;
    Transform& root = GetTransform();
    for (const AnimatorState& state : controller_->States()) {
        std::vector<int> map;
        if (state.clip) {
            for (const AnimationTrack& track : state.clip->Tracks()) {
                Transform* target = track.path.empty() ? &root : root.Find(track.path);
                if (!target) {
                    Log::Error("Animator on '" + GetGameObject().Name() + "': clip '" + state.clip->Name() +
                               "' animates missing child '" + track.path + "'");
                    // The placeholder keeps map in step with the clip's track list; skipping it
                    // would shift all later tracks onto wrong targets.
                    map.push_back(-1);
                    continue;
                }
                int found = -1;
                for (size_t b = 0; b < bindings_.size(); ++b) {
                    // Tracks that drive the same transform and channel share one binding, in
                    // whatever state they are. If two states both rotate "Arm", both write the
                    // same slot index, which lets ApplyPose blend poseA_[b] with poseB_[b].
                    if (bindings_[b].target.Get() == target && bindings_[b].channel == track.channel) {
                        found = static_cast<int>(b);
                        break;
                    }
                }
                if (found < 0) {
                    bindings_.push_back({Ref<Transform>(target), track.channel});
                    found = static_cast<int>(bindings_.size()) - 1;
                }
                map.push_back(found);
            }
        }
        // Added for states without a clip too, as the list is indexed by state.
        trackBindings_.push_back(std::move(map));
    }
    poseA_.assign(bindings_.size(), {});
    poseB_.assign(bindings_.size(), {});
}

void Animator::Awake() {
    // Forces a fresh lookup, so the bindings point into this object's own tree.
    bound_ = false;
    EnsureStarted();
}

void Animator::OnEnable() {
    if (AnimatorSubsystem* s = AnimatorSubsystem::Ensure()) s->Add(this);
}

void Animator::OnDisable() {
    if (auto* s = EngineHooks::Find<AnimatorSubsystem>()) s->Remove(this);
}

// Tells whether a transition may start now: the exit time, if used, must be met and all conditions
// must hold. With neither, it is true at once. prevNorm and curNorm are the span the source state
// covered in this update.
bool Animator::ConditionsHold(const AnimatorStateTransition& t, float prevNorm, float curNorm,
                              const AnimatorState& from) const {
    if (t.destination < 0) return false;
    if (t.hasExitTime) {
        bool loops = from.clip && from.clip->Loop();
        if (loops && t.exitTime < 1.0f) {
            // Once per loop, in the update that passes n + exitTime.
            if (!(std::floor(curNorm - t.exitTime) > std::floor(prevNorm - t.exitTime))) return false;
        } else if (curNorm < t.exitTime) {
            return false;
        }
    }
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        // A condition on an unknown parameter blocks the transition instead of being skipped.
        if (i < 0) return false;
        const AnimatorControllerParameter& p = controller_->Parameters()[static_cast<size_t>(i)];
        const ParameterValue& v = values_[static_cast<size_t>(i)];
        float number = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
            case AnimatorConditionMode::Less: ok = number < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = number == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = number != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears only the triggers named by the transition that starts; a trigger tested by one that did
// not start stays set.
void Animator::Consume(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (i >= 0 &&
            controller_->Parameters()[static_cast<size_t>(i)].type == AnimatorControllerParameterType::Trigger)
            values_[static_cast<size_t>(i)].b = false;
    }
}

void Animator::StartTransition(const AnimatorStateTransition& t) {
    Consume(t);
    if (next_ >= 0) FinishTransition();  // an interrupting transition starts from the target
    // The offset is a fraction of the target's length: 0.25 of a 2 second clip starts at 0.5
    // seconds.
    float start = t.offset * StateLength(t.destination);
    // Without a duration the state switches at once and next_ stays -1, so ApplyPose has nothing
    // to blend.
    if (t.duration <= 0.0f) {
        current_ = t.destination;
        currentTime_ = start;
        return;
    }
    next_ = t.destination;
    nextTime_ = start;
    fadeTime_ = 0.0f;
    fadeDuration_ = t.duration;
}

// The target keeps the time it reached during the fade, so its motion goes on without a restart.
void Animator::FinishTransition() {
    current_ = next_;
    currentTime_ = nextTime_;
    next_ = -1;
}

void Animator::FireEvents(int state, float fromNorm, float toNorm) {
    const auto& clip = controller_->State(state).clip;
    // Nothing fires when time stands still or runs backwards; the negated comparison also rejects
    // NaN.
    if (!clip || clip->Events().empty() || !(toNorm > fromNorm)) return;
    bool loops = clip->Loop();
    eventTargets_.clear();
    GetGameObject().GetComponents<Component>(eventTargets_);
    // Events whose loop-unrolled time n + e lies in [fromNorm, toNorm).
    int firstLoop = loops ? static_cast<int>(std::floor(fromNorm)) : 0;
    int lastLoop = loops ? static_cast<int>(std::floor(toNorm)) : 0;
    for (int n = firstLoop; n <= lastLoop; ++n) {
        for (const AnimationEvent& e : clip->Events()) {
            float at = static_cast<float>(n) + e.time;
            // The start counts and the end does not: over updates 0.4 to 0.5 to 0.6, an event at
            // 0.5 fires in the second only.
            if (at < fromNorm || at >= toNorm) continue;
            for (size_t k = 0; k < eventTargets_.size(); ++k) {
                Component* c = eventTargets_[k];
                // Checked before every call, because an earlier handler may have ended this
                // component.
                if (c->IsLive()) c->OnAnimationEvent(e.functionName);
            }
        }
    }
}

void Animator::Sample(int state, float normalizedTime, std::vector<PoseSample>& out) const {
    // The pose buffers are reused between updates, so old flags must go or a slot this clip does
    // not drive would keep its last value.
    for (PoseSample& p : out) p.set = false;
    const auto& clip = controller_->State(state).clip;
    if (!clip) return;
    // Looping time wraps, 2.25 to 0.25; otherwise it is clamped, which holds the last pose after
    // the end.
    float t = clip->Loop() ? normalizedTime - std::floor(normalizedTime)
                           : (normalizedTime < 0.0f ? 0.0f : (normalizedTime > 1.0f ? 1.0f : normalizedTime));
    const auto& tracks = clip->Tracks();
    const auto& map = trackBindings_[static_cast<size_t>(state)];
    for (size_t k = 0; k < tracks.size() && k < map.size(); ++k) {
        if (map[k] < 0) continue;
        PoseSample& p = out[static_cast<size_t>(map[k])];
        // If two tracks of a clip share a binding, the later one wins.
        p.value = tracks[k].sample(t);
        p.set = true;
    }
}

// Writes the current pose, blended towards next_ during a fade. Transforms that neither state
// drives are left alone, so other code may move them.
void Animator::ApplyPose() {
    if (bindings_.empty()) return;
    Sample(current_, Normalized(current_, currentTime_), poseA_);
    float w = 0.0f;
    if (next_ >= 0) {
        Sample(next_, Normalized(next_, nextTime_), poseB_);
        // 0.05 seconds into a 0.2 second fade the weight is 0.25, so a position going from 0 to 4
        // is written as 1.
        w = fadeDuration_ > 0.0f ? fadeTime_ / fadeDuration_ : 1.0f;
        if (w > 1.0f) w = 1.0f;
    }
    for (size_t b = 0; b < bindings_.size(); ++b) {
        const PoseSample& a = poseA_[b];
        // next_ is tested first because poseB_ is only refreshed during a fade and holds old flags
        // otherwise.
        bool hasB = next_ >= 0 && poseB_[b].set;
        if (!a.set && !hasB) continue;
        Transform* target = bindings_[b].target.Get();
        if (!target) continue;
        AnimationChannel ch = bindings_[b].channel;
        if (ch == AnimationChannel::LocalRotation) {
            Quaternion qa = a.set ? Quaternion::Euler(a.value) : target->LocalRotation();
            // A slot driven only by the target takes its value in full from the start of the fade,
            // and one driven only by the current state keeps that value until the fade ends. Only
            // slots driven by both use the weight.
            Quaternion q = hasB ? Quaternion::Slerp(qa, Quaternion::Euler(poseB_[b].value), a.set ? w : 1.0f) : qa;
            target->SetLocalRotation(q);
            continue;
        }
        Vector3 va =
            a.set ? a.value : (ch == AnimationChannel::LocalPosition ? target->LocalPosition() : target->LocalScale());
        Vector3 v = hasB ? Vector3::LerpUnclamped(va, poseB_[b].value, a.set ? w : 1.0f) : va;
        if (ch == AnimationChannel::LocalPosition)
            target->SetLocalPosition(v);
        else
            target->SetLocalScale(v);
    }
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    EnsureStarted();
    if (current_ < 0) return;
    // A negative or NaN step counts as 0; transitions are still checked and the pose is still
    // written.
    if (!(dt > 0.0f)) dt = 0.0f;
    float step = dt * speed_;

    // Move time on (and fire events on the way).
    const AnimatorState& cur = controller_->State(current_);
    float prevNorm = Normalized(current_, currentTime_);
    currentTime_ += step * cur.speed;
    float curNorm = Normalized(current_, currentTime_);
    FireEvents(current_, prevNorm, curNorm);
    if (next_ >= 0) {
        const AnimatorState& nxt = controller_->State(next_);
        float from = Normalized(next_, nextTime_);
        nextTime_ += step * nxt.speed;
        FireEvents(next_, from, Normalized(next_, nextTime_));
        // The fade advances by the animator's speed but not by either state's own speed.
        fadeTime_ += step;
        if (fadeTime_ >= fadeDuration_) {
            FinishTransition();
            // The span now belongs to the new state. An empty span keeps the old state's movement
            // from counting as passing a looping exit time of the new one.
            prevNorm = curNorm = Normalized(current_, currentTime_);
        }
    }

    // Any-state transitions may interrupt anything; the state's own only when not fading.
    const AnimatorStateTransition* fire = nullptr;
    for (const AnimatorStateTransition& t : controller_->AnyStateTransitions()) {
        // During a fade the target counts as the present state. Otherwise a bool that stays true
        // would restart the same any-state transition at every update.
        int here = next_ >= 0 ? next_ : current_;
        if (t.destination == here && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t, prevNorm, curNorm, controller_->State(current_))) {
            fire = &t;
            break;
        }
    }
    // The first match in list order wins, and any-state transitions go before the state's own.
    if (!fire && next_ < 0) {
        for (const AnimatorStateTransition& t : controller_->State(current_).transitions) {
            if (ConditionsHold(t, prevNorm, curNorm, controller_->State(current_))) {
                fire = &t;
                break;
            }
        }
    }
    if (fire) StartTransition(*fire);
    // Comes last so a switch made in this update shows at once; a fade that has just begun still
    // has weight 0.
    ApplyPose();
}

}  // namespace Engine
