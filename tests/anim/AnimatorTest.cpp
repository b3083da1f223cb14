// Animator state machines on the virtual clock: triggers, exit times, speed, events, poses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

// Records the animation events its object receives.
class EventLog : public ComponentT<EventLog> {
public:
    // Copies the name into a string, because the view need not outlive the call.
    void OnAnimationEvent(std::string_view name) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

// At 60 frames per second the frame counts below read as time: one Idle loop is 60 frames, one
// Attack is 30.
constexpr float kDt = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        character = GameObject::Create("Enemy");
        // The child's name must match the "Arm" track path in the Attack clip, or the clip has
        // nothing to move.
        arm = GameObject::Create("Arm", &character->GetTransform());
        events = character->AddComponent<EventLog>();
        animator = character->AddComponent<Animator>();
    }

    // Idle (1 s loop, footstep at 0.5) -> Attack (0.5 s, once) on "Attack_0"; back at exit time.
    std::shared_ptr<AnimatorController> IdleAttack() {
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("Attack_0");
        // No transition reads Speed; it is there for the unknown-parameter test, which needs a
        // float to address with the wrong type.
        c->AddFloat("Speed");
        auto idle = AnimationClip::Create("Idle", 1.0f, true);
        idle->AddEvent(0.5f, "Footstep");
        auto attack = AnimationClip::Create("Attack", 0.5f, false);
        attack->AddTrack("Arm", AnimationChannel::LocalPosition, [](float t) { return Vector3(0, t * 2.0f, 0); });
        attack->AddEvent(0.0f, "Swing");
        idleState = c->AddState("Idle", idle);
        attackState = c->AddState("Attack", attack);
        c->AddTransition(idleState, attackState).AddCondition(AnimatorConditionMode::If, "Attack_0");
        // The exit time is normalized, so 1.0 means the whole 0.5 s clip. With no condition added,
        // reaching it is all the return to Idle needs.
        c->AddTransition(attackState, idleState).SetExitTime(1.0f);
        return c;
    }

    std::string_view State() const { return animator->GetCurrentAnimatorStateInfo().name; }

    // Members are initialised before the constructor body runs, so the App exists by the first
    // GameObject::Create.
    App app;
    GameObject* character = nullptr;
    GameObject* arm = nullptr;
    EventLog* events = nullptr;
    Animator* animator = nullptr;
    int idleState = -1, attackState = -1;
};

}  // namespace

TEST_F(AnimatorTest, TriggerEntersAttackOnceAndExitTimeReturnsToIdle) {
    animator->SetRuntimeAnimatorController(IdleAttack());
    app.Run(3, kDt);
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("Attack_0");
    EXPECT_TRUE(animator->GetBool("Attack_0"));
    app.Run(1, kDt);
    EXPECT_EQ(State(), "Attack");
    EXPECT_FALSE(animator->GetBool("Attack_0"));  // consumed by the transition
    app.Run(20, kDt);                             // 0.33 s into a 0.5 s attack
    EXPECT_EQ(State(), "Attack");
    // The track function receives normalized time: 20 frames are 2/3 of the 30-frame clip, and
    // times 2 that gives y = 1.33, where seconds would give 0.67. One frame is worth 0.067, so the
    // 0.01 tolerance also requires that the frame entering Attack adds no time of its own.
    EXPECT_NEAR(arm->GetTransform().LocalPosition().y, 2.0f * 20.0f / 30.0f, 0.01f);
    app.Run(12, kDt);  // past its end
    EXPECT_EQ(State(), "Idle");
    app.Run(60, kDt);  // the trigger is gone: no second attack
    EXPECT_EQ(State(), "Idle");
    // A second attack of 30 frames could start and end within the 60-frame run and leave State at
    // Idle. Swing sits at time 0 of the clip, so counting it reveals every entry.
    EXPECT_EQ(std::count(events->names.begin(), events->names.end(), "Swing"), 1);
}

TEST_F(AnimatorTest, SpeedZeroFreezesStateTimeAndEvents) {
    animator->SetRuntimeAnimatorController(IdleAttack());
    app.Run(12, kDt);  // 0.2 s
    float before = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    EXPECT_NEAR(before, 0.2f, 0.02f);
    animator->SetSpeed(0.0f);
    // These 2 s would carry a running Idle past its footstep at 0.5, so the empty log below shows
    // that events follow the state's time and not the clock.
    app.Run(120, kDt);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, before);
    EXPECT_TRUE(events->names.empty());
    animator->SetSpeed(2.0f);
    app.Run(6, kDt);  // 0.1 s at double speed
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, before + 0.2f, 0.01f);
}

TEST_F(AnimatorTest, EventFiresOncePerLoopAtItsTime) {
    animator->SetRuntimeAnimatorController(IdleAttack());
    // 29 frames end at 0.483 s and 31 at 0.517 s, so the event must fall in the two frames of the
    // next run.
    app.Run(29, kDt);  // just before 0.5 s
    EXPECT_TRUE(events->names.empty());
    app.Run(2, kDt);
    ASSERT_EQ(events->names.size(), 1u);
    EXPECT_EQ(events->names[0], "Footstep");
    app.Run(150, kDt);  // to 3.0 s: 1.5 and 2.5 as well
    EXPECT_EQ(events->names.size(), 3u);
    // A long frame spanning two loops still calls once per loop.
    app.Run(1, 2.0f);
    // The single 2 s frame goes from about 3.02 s to 5.02 s and crosses 3.5 and 4.5, which adds
    // two calls to the three before.
    EXPECT_EQ(events->names.size(), 5u);
}

TEST_F(AnimatorTest, UnknownParameterIsIgnoredWithOneLogLine) {
    animator->SetRuntimeAnimatorController(IdleAttack());
    Log::Capture log;
    // The controller has no parameter of this name. Five calls must give a single error line, so a
    // caller repeating the mistake every frame does not flood the log.
    for (int i = 0; i < 5; ++i) animator->SetTrigger("Atack_0");
    animator->SetFloat("Speed", 0.5f);
    animator->SetBool("Speed", true);  // wrong type: its own line
    EXPECT_EQ(log.Count(LogLevel::Error, "Atack_0"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Speed"), 1u);
    // The mistyped SetBool must leave the stored float untouched.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    app.Run(2, kDt);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ConditionsOnBoolsFloatsAndIntsGateTransitions) {
    struct Case {
        const char* label;
        AnimatorConditionMode mode;
        AnimatorControllerParameterType type;
        // Bool rows leave this at 0. The row with 0.1 for both threshold and value pins Greater as
        // strict: equality does not pass.
        float threshold;
        float value;  // bools: 0/1
        bool moves;
    } cases[] = {
        {"bool true", AnimatorConditionMode::If, AnimatorControllerParameterType::Bool, 0, 1, true},
        {"bool false", AnimatorConditionMode::If, AnimatorControllerParameterType::Bool, 0, 0, false},
        {"ifnot", AnimatorConditionMode::IfNot, AnimatorControllerParameterType::Bool, 0, 0, true},
        {"float greater", AnimatorConditionMode::Greater, AnimatorControllerParameterType::Float, 0.1f, 0.5f, true},
        {"float not greater", AnimatorConditionMode::Greater, AnimatorControllerParameterType::Float, 0.1f, 0.1f,
         false},
        {"float less", AnimatorConditionMode::Less, AnimatorControllerParameterType::Float, 0.1f, 0.05f, true},
        {"int equals", AnimatorConditionMode::Equals, AnimatorControllerParameterType::Int, 2, 2, true},
        {"int not equal", AnimatorConditionMode::NotEqual, AnimatorControllerParameterType::Int, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddParameter("p", c.type);
        int a = ctrl->AddState("A");
        int b = ctrl->AddState("B");
        ctrl->AddTransition(a, b).AddCondition(c.mode, "p", c.threshold);
        // All cases share one animator, so this call must also discard the state reached before:
        // "bool false" expects A right after "bool true" ended in B. It comes ahead of the setters
        // because "p" is defined by the controller.
        animator->SetRuntimeAnimatorController(ctrl);
        if (c.type == AnimatorControllerParameterType::Bool)
            animator->SetBool("p", c.value != 0.0f);
        else if (c.type == AnimatorControllerParameterType::Int)
            animator->SetInteger("p", static_cast<int>(c.value));
        else
            animator->SetFloat("p", c.value);
        // Neither state has a clip and the transition has no exit time, so the condition alone
        // decides and one frame is enough.
        app.Run(1, kDt);
        EXPECT_EQ(State(), c.moves ? "B" : "A");
    }
}

TEST_F(AnimatorTest, AnyStateTransitionInterruptsAndCrossFadeBlendsPoses) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Death_0");
    auto stand = AnimationClip::Create("Stand", 1.0f, true);
    // An empty path addresses the animator's own object. Both clips hold a constant scale, 1 here
    // and 3 in Fall, so during the blend x shows the weight directly: x = 1 + 2 * weight.
    stand->AddTrack("", AnimationChannel::LocalScale, [](float) { return Vector3(1, 1, 1); });
    auto fall = AnimationClip::Create("Fall", 1.0f, false);
    fall->AddTrack("", AnimationChannel::LocalScale, [](float) { return Vector3(3, 3, 3); });
    int standState = c->AddState("Stand", stand);
    int fallState = c->AddState("Fall", fall);
    (void)standState;
    c->AddAnyStateTransition(fallState).AddCondition(AnimatorConditionMode::If, "Death_0").SetDuration(0.5f);
    animator->SetRuntimeAnimatorController(c);
    app.Run(2, kDt);
    animator->SetTrigger("Death_0");
    app.Run(1, kDt);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Fall");
    app.Run(15, kDt);  // 0.25 s into a 0.5 s blend: halfway between 1 and 3
    // 15 of the 30 blend frames give weight 0.5 and x = 2. A frame shifts x by 0.067, so the
    // tolerance of 0.1 allows the blend to be one frame off.
    EXPECT_NEAR(character->GetTransform().LocalScale().x, 2.0f, 0.1f);
    app.Run(30, kDt);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(State(), "Fall");
    EXPECT_FLOAT_EQ(character->GetTransform().LocalScale().x, 3.0f);
    // An any-state transition does not restart its own destination.
    animator->SetTrigger("Death_0");
    // One frame is the right moment to look: a restarted blend would last 0.5 s and still be in
    // progress.
    app.Run(1, kDt);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, InstantiatedCopyAnimatesItsOwnChildren) {
    animator->SetRuntimeAnimatorController(IdleAttack());
    // The controller is set on the source only, so the copy must bring it along for its own
    // trigger to work.
    GameObject* copy = Instantiate(*character);
    auto* copyAnimator = copy->GetComponent<Animator>();
    ASSERT_NE(copyAnimator, nullptr);
    copyAnimator->SetTrigger("Attack_0");
    // One frame enters Attack and 15 advance it to half of the clip, which puts the copy's arm
    // near y = 1.
    app.Run(16, kDt);
    EXPECT_GT(copy->GetTransform().Find("Arm")->LocalPosition().y, 0.5f);
    // The source stays in Idle, which has no Arm track, so movement here would mean that the
    // copy's animation was still bound to the source's child.
    EXPECT_FLOAT_EQ(arm->GetTransform().LocalPosition().y, 0.0f);
}
