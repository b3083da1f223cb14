#pragma once
// Tween: a small pose-and-colour animator. Designers give it named animations; each moves,
// turns, scales and recolours the component's own object from the pose it had when the
// component started (position and rotation as offsets from it, scale and colour as absolute
// targets) over a duration, along an easing curve. Play starts one from the start pose,
// Stop snaps back to the start pose, ToEnd jumps to the targets.
//
// The colour target is the UI graphic when there is one, else the 3D label (a Text on a
// world-space canvas, the engine's 3D text).
//
// Ownership: the animation list is the component's own data; graphic and textMesh are
// non-owning handles.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Olvesk::GameKit {

class Tween : public Engine::ComponentT<Tween> {
public:
    // One named animation, edited in the scene.
    class Animation {
    public:
        std::string name;
        bool animatePos = true;
        Engine::Vector3 targetPos;  // offset added to the start position
        bool animateRot = true;
        Engine::Vector3 targetRot;  // degrees, offset added to the start Euler angles
        bool animateScale = true;
        float targetScale = 1.0f;  // uniform and absolute: (s, s, s)
        bool animateColor = true;
        Engine::Color targetColor = Engine::Color::White();
        float maxTime = 1.0f;  // seconds
        Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

        const std::string& Name() const { return name; }
        bool AnimatePos() const { return animatePos; }
        void SetAnimatePos(bool v) { animatePos = v; }
        Engine::Vector3 TargetPos() const { return targetPos; }
        void SetTargetPos(Engine::Vector3 v) { targetPos = v; }
        bool AnimateRot() const { return animateRot; }
        void SetAnimateRot(bool v) { animateRot = v; }
        Engine::Vector3 TargetRot() const { return targetRot; }
        void SetTargetRot(Engine::Vector3 v) { targetRot = v; }
        bool AnimateScale() const { return animateScale; }
        void SetAnimateScale(bool v) { animateScale = v; }
        float TargetScale() const { return targetScale; }
        void SetTargetScale(float v) { targetScale = v; }
        // Spelled as the scenes know it.
        bool AnimateColot() const { return animateColor; }
        void SetAnimateColot(bool v) { animateColor = v; }
        Engine::Color TargetColor() const { return targetColor; }
        void SetTargetColor(Engine::Color v) { targetColor = v; }
        float MaxTime() const { return maxTime; }
        void SetMaxTime(float v) { maxTime = v; }
        const Engine::AnimationCurve& Curve() const { return curve; }
    };

    // Main
    bool initOnAwake = false;              // capture the start pose at creation instead of the first frame
    Engine::Ref<Engine::Graphic> graphic;  // colour target; wins over textMesh
    Engine::Ref<Engine::Text> textMesh;    // colour target without a UI graphic
    bool playOnAwake = false;              // play animation 0 right after the start pose is captured
    bool loop = false;
    std::vector<Animation> animations;

    // Plays animations[index] from the start pose. An index outside the list is logged and
    // leaves the tween stopped at its start pose.
    void Play(int index);
    // Plays the first animation with exactly this name; nothing when there is none.
    void Play(std::string_view name);
    // Stops and snaps every channel back to the start pose.
    void Stop();
    // Snaps every channel to the current targets; the playing state is left alone.
    void ToEnd();
    // Replaces the start scale and applies it now.
    void SetScale(Engine::Vector3 scale);
    // The first animation with this name, or null. The pointer lives as long as the list
    // is not changed.
    Animation* GetAnimation(std::string_view name);
    bool IsPlaying() const { return isPlaying; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Init();
    // Called by Play, Stop, ToEnd and SetScale before the start pose was captured (another
    // component's first frame ran earlier): takes the pose now, so the object is not
    // snapped to a pose it never had. playOnAwake is then left to the call that came first.
    void EnsureStartPose();
    void CaptureStartPose();
    int AnimationByName(std::string_view name) const;
    // The colour target: the UI graphic first, else the 3D label, else null.
    Engine::Graphic* ColorTarget() const;

    bool isPlaying = false;
    bool initialized = false;
    Engine::Vector3 startPos;
    Engine::Vector3 startRot;
    Engine::Vector3 startScale = Engine::Vector3::One();
    Engine::Color startColor = Engine::Color::White();
    Engine::Vector3 targetPos;
    Engine::Vector3 targetRot;
    Engine::Vector3 targetScale = Engine::Vector3::One();
    Engine::Color targetColor = Engine::Color::White();
    float time = 0.0f;
    int targetAnimation = -1;  // index into animations; -1 for none
    float t = 0.0f;
    float td = 0.0f;
};

}  // namespace Olvesk::GameKit
