/*
 * Blends an object's local pose and colour from a captured start pose to targets that Play works
 * out from the chosen animation. Awake or Start captures the pose, unless a public call needs it
 * sooner. Update then advances t towards time and uses the animation's curve as the blend weight.
 */
#include "screens/Tween.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Olvesk::GameKit {

using Engine::Color;
using Engine::Vector3;

Engine::Graphic* Tween::ColorTarget() const {
    if (Engine::Graphic* g = graphic.Get()) return g;
    return textMesh.Get();
}

void Tween::Awake() {
    if (initOnAwake) Init();
}

void Tween::Start() {
    if (!initialized) Init();
}

void Tween::Init() {
    CaptureStartPose();
    if (playOnAwake) Play(0);
}

void Tween::EnsureStartPose() {
    if (!initialized) CaptureStartPose();
}

void Tween::CaptureStartPose() {
    initialized = true;
    Engine::Transform& tr = GetTransform();
    startPos = tr.LocalPosition();
    startRot = tr.LocalEulerAngles();
    startScale = tr.LocalScale();
    if (Engine::Graphic* g = ColorTarget()) startColor = g->color;
    // Until something plays, the targets are the start pose, so ToEnd changes nothing.
    targetPos = startPos;
    targetRot = startRot;
    targetScale = startScale;
    targetColor = startColor;
}

int Tween::AnimationByName(std::string_view name) const {
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == name) return static_cast<int>(i);
    return -1;
}

Tween::Animation* Tween::GetAnimation(std::string_view name) {
    int index = AnimationByName(name);
    return index < 0 ? nullptr : &animations[static_cast<std::size_t>(index)];
}

void Tween::Play(int index) {
    EnsureStartPose();
    // Returns the object to the start pose and zeroes t, so a channel the new animation leaves
    // alone does not keep a value from the previous run.
    Stop();
    if (index < 0 || static_cast<std::size_t>(index) >= animations.size()) {
        Engine::Log::Error("Tween on " + GetGameObject().Name() + ": no animation at index " + std::to_string(index) +
                           " (it has " + std::to_string(animations.size()) + ")");
        targetAnimation = -1;
        return;
    }
    targetAnimation = index;
    const Animation& a = animations[static_cast<std::size_t>(index)];
    // A start of (1, 1, 0) with an offset of (0, 2, 0) gives (1, 3, 0). The scale target below
    // ignores startScale.
    targetPos = a.targetPos + startPos;
    targetRot = a.targetRot + startRot;
    targetScale = Vector3::One() * a.targetScale;
    targetColor = a.targetColor;
    isPlaying = true;
    time = a.maxTime;
}

void Tween::Play(std::string_view name) {
    int index = AnimationByName(name);
    if (index >= 0) Play(index);
}

void Tween::Stop() {
    EnsureStartPose();
    Engine::Transform& tr = GetTransform();
    tr.SetLocalPosition(startPos);
    tr.SetLocalEulerAngles(startRot);
    tr.SetLocalScale(startScale);
    if (Engine::Graphic* g = ColorTarget()) g->color = startColor;
    isPlaying = false;
    t = 0.0f;
}

// The targets survive Stop, so this still jumps to the end of the last animation played, including
// channels whose animate flag is off.
void Tween::ToEnd() {
    EnsureStartPose();
    Engine::Transform& tr = GetTransform();
    tr.SetLocalPosition(targetPos);
    tr.SetLocalEulerAngles(targetRot);
    tr.SetLocalScale(targetScale);
    if (Engine::Graphic* g = ColorTarget()) g->color = targetColor;
}

void Tween::SetScale(Vector3 scale) {
    EnsureStartPose();
    // The targets stay as they are, so a running scale animation now blends from the new scale to
    // its old target.
    startScale = scale;
    GetTransform().SetLocalScale(scale);
}

void Tween::Update() {
    if (!isPlaying) return;
    // The list may have been edited while playing; an animation that is gone ends the run.
    if (targetAnimation < 0 || static_cast<std::size_t>(targetAnimation) >= animations.size()) {
        isPlaying = false;
        t = 0.0f;
        return;
    }
    // Tested before t advances, so the frame that passes the end still applies a pose: with time 1
    // and t at 0.99, a 0.02 s step evaluates the curve at 1.01, and the next frame ends or
    // restarts the run. A time of 0 returns here, before the division below.
    if (t >= time) {
        // The end: nothing is applied on this frame, the last pose stays.
        t = 0.0f;
        if (!loop) isPlaying = false;
        return;
    }
    // The curve and animate flags are read live from the list, while the targets and time were
    // fixed by Play.
    const Animation& a = animations[static_cast<std::size_t>(targetAnimation)];
    t += Engine::Time::DeltaTime();
    td = a.curve.Evaluate(t / time);
    // A curve value of 1.2 gives weight 1, so overshoot is cut off; td keeps the raw value.
    float w = Engine::Mathf::Clamp01(td);

    Engine::Transform& tr = GetTransform();
    if (a.animatePos) tr.SetLocalPosition(Vector3::Lerp(startPos, targetPos, w));
    if (a.animateRot) tr.SetLocalEulerAngles(Vector3::Lerp(startRot, targetRot, w));
    if (a.animateScale) tr.SetLocalScale(Vector3::Lerp(startScale, targetScale, w));
    if (a.animateColor)
        if (Engine::Graphic* g = ColorTarget()) g->color = Color::Lerp(startColor, targetColor, w);
}

}  // namespace Olvesk::GameKit
