#pragma once
// AnimationCurve: an easing curve made of keys with in/out tangents, evaluated with cubic
// Hermite segments. Outside the keyed range the curve holds the first or last key's value,
// so tweens that overrun their duration settle on the final value instead of extrapolating.
// Value type: copy freely; keys are kept sorted by time.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key (value per unit time)
    float outTangent = 0.0f;  // slope leaving this key; an infinite tangent makes the segment a step

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float inT, float outT) : time(t), value(v), inTangent(inT), outTangent(outT) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1); the default tween curve is Linear(0, 0, 1, 1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth start and stop: both tangents flat.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value over [t0, t1].
    static AnimationCurve Constant(float t0, float t1, float value);

    // Empty curve: 0. One key: its value everywhere.
    float Evaluate(float time) const;

    // Inserts in time order; a key at an existing time replaces it. Returns the key's index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
