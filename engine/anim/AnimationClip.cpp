/*
 * Builds a clip step by step through chained calls, cleaning the input as it arrives so that
 * playback can rely on it.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Zero, negative, tiny, infinite or NaN lengths become 1e-4, so length_ is always finite and above
// zero.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length > 1e-4f && std::isfinite(length) ? length : 1e-4f), loop_(loop) {}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimationChannel channel,
                                       std::function<Vector3(float)> sample) {
    // An empty function is dropped silently, so every stored track can be called.
    if (sample) tracks_.push_back({std::move(path), channel, std::move(sample)});
    return *this;
}

AnimationClip& AnimationClip::AddCurves(std::string path, AnimationChannel channel, AnimationCurve x, AnimationCurve y,
                                        AnimationCurve z) {
    return AddTrack(std::move(path), channel, [x = std::move(x), y = std::move(y), z = std::move(z)](float t) {
        return Vector3(x.Evaluate(t), y.Evaluate(t), z.Evaluate(t));
    });
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName) {
    // NaN is caught first because clamp would let it through.
    float t = std::isnan(normalizedTime) ? 0.0f : std::clamp(normalizedTime, 0.0f, 1.0f);
    AnimationEvent e{t, std::move(functionName)};
    // Keeps events_ sorted by time; upper_bound puts an event after those with an equal time, so
    // ties keep the order they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), t,
                               [](float v, const AnimationEvent& ev) { return v < ev.time; });
    events_.insert(it, std::move(e));
    return *this;
}

}  // namespace Engine
