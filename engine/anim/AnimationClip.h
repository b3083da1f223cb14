#pragma once
// AnimationClip: a procedural clip. Each track poses one transform below the animated object
// (a path of child names, "" = the object itself) on one channel as a function of the clip's
// normalised time 0..1; events call a named operation on the object's components when
// playback passes their normalised time. Built in code, shared by every Animator that plays
// it (std::shared_ptr), never changed while playing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class AnimationChannel {
    LocalPosition,
    LocalRotation,  // Euler angles in degrees
    LocalScale,
};

struct AnimationTrack {
    std::string path;
    AnimationChannel channel = AnimationChannel::LocalPosition;
    std::function<Vector3(float normalizedTime)> sample;
};

struct AnimationEvent {
    float time = 0.0f;  // normalised, 0..1
    std::string functionName;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);
    static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop) {
        return std::make_shared<AnimationClip>(std::move(name), length, loop);
    }

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }  // seconds at speed 1
    bool Loop() const { return loop_; }

    AnimationClip& AddTrack(std::string path, AnimationChannel channel, std::function<Vector3(float)> sample);
    // A track from one curve per axis (each over normalised time).
    AnimationClip& AddCurves(std::string path, AnimationChannel channel, AnimationCurve x, AnimationCurve y,
                             AnimationCurve z);
    // time outside 0..1 is clamped.
    AnimationClip& AddEvent(float normalizedTime, std::string functionName);

    const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }  // by time

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace Engine
