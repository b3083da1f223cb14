/*
 * Stateless helpers for chance rolls, angles, averages and searches over transforms. Random
 * results draw on the engine's shared generator, so the number and order of draws in a function
 * affect later draws elsewhere. Angles are in degrees, and the vector versions treat each
 * component on its own.
 */
#include "kit/Utils.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Olvesk::GameKit::Utils {

using Engine::Random;
using Engine::Vector3;
namespace Mathf = Engine::Mathf;

// The upper bound is exclusive, so chance 30 succeeds on the rolls 1..30, 30 out of 100.
bool CalculateChance(int chance) { return Random::Range(1, 101) <= chance; }

bool CalculateChance(float chance) { return Random::Range(0.00001f, 100.0f) <= chance; }

float PercentToValue(float value) { return value / 100.0f; }

float PercentToMultiplier(float value) { return (100.0f - value) / 100.0f; }

void ClearChildren(Engine::Transform& parent) {
    // The test reads i before the decrement, so the unsigned index goes from count-1 to 0 and an
    // empty parent skips the loop.
    for (std::size_t i = parent.ChildCount(); i-- > 0;) Engine::Destroy(&parent.GetChild(i)->GetGameObject());
}

Vector3 GetRandomPositionInBounds(const Engine::Bounds& bounds) {
    // Drawn into named locals because the evaluation order of constructor arguments is
    // unspecified.
    const float u = Random::Value();
    const float v = Random::Value();
    const float w = Random::Value();
    const Vector3 size = bounds.extents * 2.0f;
    return (bounds.center - bounds.extents) + Vector3(u * size.x, v * size.y, w * size.z);
}

namespace {

// Shorter-arc difference b - a: wrapped into 0..360, then -360 above 180.
float ArcDelta(float a, float b) {
    // From 350 to 10: -340 wraps to 20, a step of +20. From 10 to 350: 340 becomes -20.
    float d = Mathf::Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace

// The result is not wrapped: 350 toward 10 at t 0.5 gives 360.
Vector3 AngleLerp(Vector3 a, Vector3 b, float t) {
    const float f = Mathf::Clamp01(t);
    return {a.x + ArcDelta(a.x, b.x) * f, a.y + ArcDelta(a.y, b.y) * f, a.z + ArcDelta(a.z, b.z) * f};
}

Vector3 DampAngle(Vector3 a, Vector3 b, Vector3& currentVelocity, float t) {
    const float dt = Engine::Time::DeltaTime();
    return {Mathf::SmoothDampAngle(a.x, b.x, currentVelocity.x, t, Mathf::Infinity, dt),
            Mathf::SmoothDampAngle(a.y, b.y, currentVelocity.y, t, Mathf::Infinity, dt),
            Mathf::SmoothDampAngle(a.z, b.z, currentVelocity.z, t, Mathf::Infinity, dt)};
}

float ClampAngle(float angle, float min, float max) {
    // In the half-turn around 0, angle and limits move to -180..180 so that they compare in order.
    // With limits 340..20, an angle of 330 becomes -30, the limits -20..20, and the clamped -20
    // returns as 340.
    if (angle < 90.0f || angle > 270.0f) {
        if (angle > 180.0f) angle -= 360.0f;
        if (max > 180.0f) max -= 360.0f;
        if (min > 180.0f) min -= 360.0f;
    }
    float c = angle;
    if (c < min)
        c = min;
    else if (c > max)
        c = max;
    return c < 0.0f ? c + 360.0f : c;
}

Vector3 GetAverage(std::span<const Vector3> list) {
    if (list.empty()) return Vector3::Zero();
    Vector3 sum;
    for (const Vector3& v : list) sum += v;
    return sum / static_cast<float>(list.size());
}

Vector3 GetAveregePos(std::span<Engine::Transform* const> list) {
    Vector3 sum;
    int count = 0;
    for (const Engine::Transform* t : list) {
        if (t == nullptr) continue;
        sum += t->Position();
        ++count;
    }
    // Divides by the entries actually summed, so nulls do not pull the mean toward zero.
    return count == 0 ? Vector3::Zero() : sum / static_cast<float>(count);
}

// For example 15 in 10..20 gives 0.5, and 25 gives 1.
float NormalizeValue(float value, float min, float max) { return (Mathf::Clamp(value, min, max) - min) / (max - min); }

float RandomRange(Engine::Vector2 vector) { return Random::Range(vector.x, vector.y); }

Vector3 RandomVector(float min, float max) {
    const float x = Random::Range(min, max);
    const float y = Random::Range(min, max);
    const float z = Random::Range(min, max);
    return {x, y, z};
}

bool RandomBool() { return Random::Range(0, 2) == 0; }

bool CompareTags(const Engine::Transform& transform, std::span<const std::string> tags) {
    for (const std::string& tag : tags)
        if (transform.CompareTag(tag)) return true;
    return false;
}

Engine::Transform* GetClosest(Vector3 pos, std::span<Engine::Transform* const> transforms) {
    Engine::Transform* best = nullptr;
    float bestSqr = Mathf::Infinity;
    for (Engine::Transform* t : transforms) {
        if (t == nullptr) continue;
        const float sqr = (t->Position() - pos).SqrMagnitude();
        // The strict comparison keeps the earlier of two equally near transforms.
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = t;
        }
    }
    return best;
}

}  // namespace Olvesk::GameKit::Utils
