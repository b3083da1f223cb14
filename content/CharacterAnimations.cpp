/*
 * Builds each animator controller in code, with curves in place of stored animation data. A track
 * is a function that takes the clip's normalized time t, 0 at the start and 1 at the end, and
 * returns a position, Euler angles in degrees or a scale; event times are fractions of the clip
 * too. Each builder declares its parameters, wraps its clips in states and joins the states by the
 * indices AddState returns. Within one controller the clips write the same set of tracks, and a
 * new clip must do so as well, or a part keeps whatever the previous state left there.
 */
#include "content/CharacterAnimations.h"

#include <cmath>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Trevane::Content {

using Engine::AnimationChannel;
using Engine::AnimationClip;
using Engine::AnimatorConditionMode;
using Engine::AnimatorController;
using Engine::Vector3;

namespace {

constexpr float kTwoPi = 6.2831853f;

// A rise to 1 and back over the clip: sin(pi t).
float Hump(float t) { return std::sin(t * kTwoPi * 0.5f); }

// Every clip of a figure poses the same parts, so a state never inherits the pose of the
// one before it.
void Arms(AnimationClip& clip, float leftPitch, float rightPitch) {
    // Constant poses that ignore t. The angles are captured by value because the clip keeps the
    // lambdas after this call has returned.
    clip.AddTrack("ArmL", AnimationChannel::LocalRotation, [leftPitch](float) { return Vector3(leftPitch, 0, 0); });
    clip.AddTrack("ArmR", AnimationChannel::LocalRotation, [rightPitch](float) { return Vector3(rightPitch, 0, 0); });
}

// Writes a zero body rotation for a clip that has no tilt of its own. Idle needs it: Walk leans
// the body by 4 degrees and an attack by up to 14, and nothing else in Idle would bring it back.
void Upright(AnimationClip& clip) {
    clip.AddTrack("", AnimationChannel::LocalRotation, [](float) { return Vector3::Zero(); });
}

// The arms sway in opposite phase: at t = 0.25 the left is at +4 degrees and the right at -4. A
// full sine period is zero at both ends, so the loop closes without a jump.
std::shared_ptr<AnimationClip> EnemyIdle() {
    auto clip = AnimationClip::Create("Idle", 2.0f, true);
    clip->AddTrack("ArmL", AnimationChannel::LocalRotation,
                   [](float t) { return Vector3(4.0f * std::sin(t * kTwoPi), 0, -6.0f); });
    clip->AddTrack("ArmR", AnimationChannel::LocalRotation,
                   [](float t) { return Vector3(-4.0f * std::sin(t * kTwoPi), 0, 6.0f); });
    Upright(*clip);
    return clip;
}

std::shared_ptr<AnimationClip> EnemyWalk() {
    auto clip = AnimationClip::Create("Walk", 0.7f, true);
    clip->AddTrack("ArmL", AnimationChannel::LocalRotation,
                   [](float t) { return Vector3(35.0f * std::sin(t * kTwoPi), 0, -5.0f); });
    clip->AddTrack("ArmR", AnimationChannel::LocalRotation,
                   [](float t) { return Vector3(-35.0f * std::sin(t * kTwoPi), 0, 5.0f); });
    // A steady 4 degree forward lean plus a roll in phase with the arms: at t = 0.25 the left arm
    // is at 35, the right at -35 and the roll at 3.
    clip->AddTrack("", AnimationChannel::LocalRotation,
                   [](float t) { return Vector3(4.0f, 0, 3.0f * std::sin(t * kTwoPi)); });
    return clip;
}

// Both arms lunge forward (negative pitch raises an arm that hangs down).
std::shared_ptr<AnimationClip> EnemyAttack(int variant) {
    auto clip = AnimationClip::Create("Attack_" + std::to_string(variant), 0.55f, false);
    // Variant 1 swings both arms, any other value only the right. The left arm track is still
    // written then, as a constant zero, to clear the pose left by Idle or Walk.
    const bool both = variant == 1;
    clip->AddTrack("ArmL", AnimationChannel::LocalRotation,
                   [both](float t) { return Vector3(both ? -110.0f * Hump(t) : 0.0f, 0, 0); });
    clip->AddTrack("ArmR", AnimationChannel::LocalRotation, [](float t) { return Vector3(-120.0f * Hump(t), 0, 0); });
    // Every attack curve follows Hump, so arm and body peak together at t = 0.5 (right arm -120,
    // body 14) and are back at zero when the clip ends and the return to Idle begins.
    clip->AddTrack("", AnimationChannel::LocalRotation, [](float t) { return Vector3(14.0f * Hump(t), 0, 0); });
    return clip;
}

// Falls about the feet and stays down; arms flop out.
std::shared_ptr<AnimationClip> EnemyDeath(int variant) {
    static const Vector3 kFall[4] = {{88, 0, 0}, {-88, 0, 0}, {0, 0, 88}, {0, 0, -88}};
    // The mask keeps the index within the four entries: variant 5 picks entry 1, while the clip's
    // name still uses the number as passed.
    const Vector3 fall = kFall[variant & 3];
    auto clip = AnimationClip::Create("Death_" + std::to_string(variant), 0.7f, false);
    // The eased fraction is 0 at the start, 0.5 at t = 0.5 (44 of the 88 degrees) and 1 at the
    // end. The clip does not loop, so the full fall is its last pose.
    clip->AddTrack("", AnimationChannel::LocalRotation, [fall](float t) {
        const float e = t * t * (3.0f - 2.0f * t);  // ease in and out
        return fall * e;
    });
    Arms(*clip, -150.0f, -150.0f);
    return clip;
}

}  // namespace

std::shared_ptr<AnimatorController> CharacterAnimations::Enemy() {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed");
    // These names are the link between trigger, state and caller. The counts 2 and 4 must match
    // the state loops below, which look the triggers up by the same names.
    for (int i = 0; i < 2; ++i) c->AddTrigger("Attack_" + std::to_string(i));
    for (int i = 0; i < 4; ++i) c->AddTrigger("Death_" + std::to_string(i));
    const int idle = c->AddState("Idle", EnemyIdle());
    const int walk = c->AddState("Walk", EnemyWalk());
    // Both comparisons are strict, so at a Speed of exactly 0.1 neither transition applies and the
    // current state stays.
    c->AddTransition(idle, walk).AddCondition(AnimatorConditionMode::Greater, "Speed", 0.1f).SetDuration(0.15f);
    c->AddTransition(walk, idle).AddCondition(AnimatorConditionMode::Less, "Speed", 0.1f).SetDuration(0.15f);
    for (int i = 0; i < 2; ++i) {
        const int attack = c->AddState("Attack_" + std::to_string(i), EnemyAttack(i));
        c->AddAnyStateTransition(attack).AddCondition(AnimatorConditionMode::If, "Attack_" + std::to_string(i));
        // No condition here: the state leaves by itself once the 0.55 s clip has played through.
        // An attack started while walking also returns through Idle, and Speed above 0.1 then
        // leads on to Walk.
        c->AddTransition(attack, idle).SetExitTime(1.0f).SetDuration(0.1f);
    }
    // Death wins over everything and is never left.
    for (int i = 0; i < 4; ++i) {
        const int death = c->AddState("Death_" + std::to_string(i), EnemyDeath(i));
        c->AddAnyStateTransition(death).AddCondition(AnimatorConditionMode::If, "Death_" + std::to_string(i));
    }
    return c;
}

std::shared_ptr<AnimatorController> CharacterAnimations::Weapon() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Fire");
    auto rest = AnimationClip::Create("Rest", 1.0f, true);
    rest->AddTrack("Model", AnimationChannel::LocalPosition, [](float) { return Vector3::Zero(); });
    rest->AddTrack("Model", AnimationChannel::LocalRotation, [](float) { return Vector3::Zero(); });
    auto fire = AnimationClip::Create("Fire", 0.16f, false);
    fire->AddTrack("Model", AnimationChannel::LocalPosition, [](float t) {
        // Fast kick, slower return: k climbs to 1 at t = 0.2 (0.032 s), is 0.5 again at t = 0.6
        // and 0 at the end. The rotation track below repeats this curve so that the push back and
        // the 9 degree muzzle rise peak together.
        const float k = t < 0.2f ? t / 0.2f : 1.0f - (t - 0.2f) / 0.8f;
        return Vector3(0, 0.01f * k, -0.09f * k);
    });
    fire->AddTrack("Model", AnimationChannel::LocalRotation, [](float t) {
        const float k = t < 0.2f ? t / 0.2f : 1.0f - (t - 0.2f) / 0.8f;
        return Vector3(-9.0f * k, 0, 0);
    });
    fire->AddEvent(0.0f, "Shot");
    // 0.3 of 0.16 s is 0.048 s, just after the recoil has peaked.
    fire->AddEvent(0.3f, "CasingEffect");
    const int idle = c->AddState("Rest", rest);
    const int shot = c->AddState("Fire", fire);
    // Re-entry matters for quick guns: PlayerRig gives the rifle a fire delay of 0.12 s, shorter
    // than this 0.16 s clip, so its next shot arrives while Fire is still playing and has to
    // restart it.
    c->AddAnyStateTransition(shot).AddCondition(AnimatorConditionMode::If, "Fire").canTransitionToSelf = true;
    c->AddTransition(shot, idle).SetExitTime(1.0f);
    return c;
}

std::shared_ptr<AnimatorController> CharacterAnimations::MenuHero() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Pistol");
    c->AddBool("Rifle");
    c->AddTrigger("Run");
    c->AddTrigger("Merge");

    auto idle = AnimationClip::Create("Idle", 2.4f, true);
    idle->AddTrack("ArmL", AnimationChannel::LocalRotation,
                   [](float t) { return Vector3(3.0f * std::sin(t * kTwoPi), 0, -6.0f); });
    idle->AddTrack("ArmR", AnimationChannel::LocalRotation,
                   [](float t) { return Vector3(-3.0f * std::sin(t * kTwoPi), 0, 6.0f); });
    idle->AddTrack("", AnimationChannel::LocalPosition,
                   [](float t) { return Vector3(0, 0.02f * std::sin(t * kTwoPi), 0); });
    // Holding: the right arm points forward (pistol), or both arms (long guns).
    auto pistol = AnimationClip::Create("HoldPistol", 2.4f, true);
    // The body bob below has the same height and period as in Idle and HoldRifle, so changing what
    // the figure holds alters the arms alone.
    Arms(*pistol, 0.0f, -88.0f);
    pistol->AddTrack("", AnimationChannel::LocalPosition,
                     [](float t) { return Vector3(0, 0.02f * std::sin(t * kTwoPi), 0); });
    auto rifle = AnimationClip::Create("HoldRifle", 2.4f, true);
    rifle->AddTrack("ArmL", AnimationChannel::LocalRotation, [](float) { return Vector3(-80.0f, 30.0f, 0); });
    rifle->AddTrack("ArmR", AnimationChannel::LocalRotation, [](float) { return Vector3(-88.0f, 0, 0); });
    rifle->AddTrack("", AnimationChannel::LocalPosition,
                    [](float t) { return Vector3(0, 0.02f * std::sin(t * kTwoPi), 0); });
    auto run = AnimationClip::Create("Run", 0.5f, true);
    run->AddTrack("ArmL", AnimationChannel::LocalRotation,
                  [](float t) { return Vector3(-40.0f + 30.0f * std::sin(t * kTwoPi), 0, 0); });
    run->AddTrack("ArmR", AnimationChannel::LocalRotation, [](float) { return Vector3(-80.0f, 0, 0); });
    // The absolute sine makes two hops per cycle, 0.06 high at t = 0.25 and 0.75. It touches zero
    // at t = 0 and 0.5, which is where the Footstep events sit; move them together.
    run->AddTrack("", AnimationChannel::LocalPosition,
                  [](float t) { return Vector3(0, 0.06f * std::fabs(std::sin(t * kTwoPi)), 0); });
    run->AddEvent(0.0f, "Footstep");
    run->AddEvent(0.5f, "Footstep");

    const int sIdle = c->AddState("Idle", idle);
    const int sPistol = c->AddState("Pistol", pistol);
    const int sRifle = c->AddState("Rifle", rifle);
    const int sRun = c->AddState("Run", run);
    // Callers should keep one of the two bools true at a time, since with both set the Pistol and
    // Rifle states would each satisfy the way to the other. No transition leads back to Idle, so
    // clearing both leaves the last hold in place.
    c->AddTransition(sIdle, sPistol).AddCondition(AnimatorConditionMode::If, "Pistol").SetDuration(0.25f);
    c->AddTransition(sIdle, sRifle).AddCondition(AnimatorConditionMode::If, "Rifle").SetDuration(0.25f);
    c->AddTransition(sPistol, sRifle).AddCondition(AnimatorConditionMode::If, "Rifle").SetDuration(0.25f);
    c->AddTransition(sRifle, sPistol).AddCondition(AnimatorConditionMode::If, "Pistol").SetDuration(0.25f);
    // Run can start from any state and has no transition out; the figure runs until its animator
    // is reset or discarded.
    c->AddAnyStateTransition(sRun).AddCondition(AnimatorConditionMode::If, "Run").SetDuration(0.15f);
    return c;
}

std::shared_ptr<AnimatorController> CharacterAnimations::MergeShow() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Merge");
    auto rest = AnimationClip::Create("Rest", 1.0f, true);
    rest->AddTrack("Stage", AnimationChannel::LocalScale, [](float) { return Vector3::One(); });
    rest->AddTrack("Stage", AnimationChannel::LocalRotation, [](float) { return Vector3::Zero(); });
    // The resting offsets equal the first frame of Merge, where k is 0, so the show starts without
    // a jump.
    rest->AddTrack("Stage/Gun", AnimationChannel::LocalPosition, [](float) { return Vector3(-0.9f, 0, 0); });
    rest->AddTrack("Stage/Booster", AnimationChannel::LocalPosition, [](float) { return Vector3(0.9f, 0, 0); });
    // 3 s: the parts come together at 2.2 s, flash and settle.
    auto merge = AnimationClip::Create("Merge", 3.0f, false);
    // Quadratic spin-up over two full turns: 180 degrees at t = 0.5 and 720 at the end, which is
    // the same orientation as Rest.
    merge->AddTrack("Stage", AnimationChannel::LocalRotation,
                    [](float t) { return Vector3(0, 360.0f * 2.0f * t * t, 0); });
    merge->AddTrack("Stage", AnimationChannel::LocalScale, [](float t) {
        // The pulse lasts from t = 0.7 to 0.82 and peaks at 1.5 times the size at t = 0.76,
        // shortly after the parts have met at 0.73.
        const float pulse = t > 0.7f && t < 0.82f ? 1.0f + 0.5f * Hump((t - 0.7f) / 0.12f) : 1.0f;
        return Vector3::One() * pulse;
    });
    merge->AddTrack("Stage/Gun", AnimationChannel::LocalPosition, [](float t) {
        // k runs from 0 to 1 by t = 0.73 and is then clamped, which holds the gun at the centre.
        // Halfway, at k = 0.5, it is at x = -0.675 and y = 0.3; the booster mirrors both, so the
        // two arc around each other.
        const float k = Engine::Mathf::Clamp01(t / 0.73f);
        return Vector3(-0.9f * (1.0f - k * k), 0.3f * Hump(k), 0);
    });
    merge->AddTrack("Stage/Booster", AnimationChannel::LocalPosition, [](float t) {
        const float k = Engine::Mathf::Clamp01(t / 0.73f);
        return Vector3(0.9f * (1.0f - k * k), -0.3f * Hump(k), 0);
    });
    const int idle = c->AddState("Rest", rest);
    const int show = c->AddState("Merge", merge);
    c->AddAnyStateTransition(show).AddCondition(AnimatorConditionMode::If, "Merge").canTransitionToSelf = true;
    c->AddTransition(show, idle).SetExitTime(1.0f);
    return c;
}

std::shared_ptr<AnimatorController> CharacterAnimations::BoosterFlash() {
    auto c = std::make_shared<AnimatorController>();
    auto rest = AnimationClip::Create("Rest", 1.0f, true);
    // Zero scale keeps the overlay invisible between flashes.
    rest->AddTrack("", AnimationChannel::LocalScale, [](float) { return Vector3::Zero(); });
    const int idle = c->AddState("Rest", rest);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Booster_" + std::to_string(i);
        c->AddTrigger(name);
        // The length equals that of the Merge clip in MergeShow, so with both triggered together
        // the burst falls on the moment the parts meet. Change the two lengths together.
        auto flash = AnimationClip::Create(name, 3.0f, false);
        flash->AddTrack("", AnimationChannel::LocalScale, [](float t) {
            // Grows in as the parts meet, bursts at the merge, fades out.
            if (t < 0.7f) return Vector3::One() * (0.3f + 0.5f * t / 0.7f);
            // The three pieces join without a step: 0.3 grows to 0.8 at t = 0.7, the burst peaks
            // at 2.2 at t = 0.775 and is back at 0.8 at t = 0.85, then the size falls to 0 at the
            // end.
            if (t < 0.85f) return Vector3::One() * (0.8f + 1.4f * Hump((t - 0.7f) / 0.15f));
            return Vector3::One() * (0.8f * (1.0f - (t - 0.85f) / 0.15f));
        });
        const int state = c->AddState(name, flash);
        c->AddAnyStateTransition(state).AddCondition(AnimatorConditionMode::If, name).canTransitionToSelf = true;
        c->AddTransition(state, idle).SetExitTime(1.0f);
    }
    return c;
}

}  // namespace Trevane::Content
