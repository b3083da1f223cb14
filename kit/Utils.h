#pragma once
// Utils: the kit's static toolbox. Chance rolls, percentage conversions, random picks, angle
// arithmetic, averages, a closest-object search and tag comparison. No game logic.
//
// A namespace rather than a class so that other kit files can add their own members
// (Utils::PlayAudio, Utils::SceneManagement, Utils::Helpers::Mixer). The camera caches
// (FrustrumPlanes, Helpers::MainCamera) live in UtilsCamera.h.
//
// Randomness comes from the engine's one global generator (Engine::Random): integer draws
// over lo .. hi-1, real draws over lo .. hi with both ends reachable, unit draws over 0 .. 1.
// Shuffle alone takes the caller's generator.

#include <cassert>
#include <cstddef>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/math/Bounds.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Olvesk::GameKit::Utils {

// Integer roll over 1..100; true when it is at most chance (<= 0 never, >= 100 always).
bool CalculateChance(int chance);
// Real roll over 0.00001..100; true when it is at most chance (0 never succeeds).
bool CalculateChance(float chance);

float PercentToValue(float value);       // 30 -> 0.3
float PercentToMultiplier(float value);  // a 30 % reduction -> 0.7

// Destroys every child's object, last child first; takes effect at the end of the frame.
void ClearChildren(Engine::Transform& parent);

// Any point of the box, faces included: three unit draws in the order x, y, z.
Engine::Vector3 GetRandomPositionInBounds(const Engine::Bounds& bounds);

// Per component, a + shorter-arc difference * clamp(t, 0, 1).
Engine::Vector3 AngleLerp(Engine::Vector3 a, Engine::Vector3 b, float t);
// Per component, critically damped smoothing toward b along the shorter arc, with smoothing
// time t, no speed limit and this frame's scaled time step. currentVelocity carries each
// component's velocity from frame to frame.
Engine::Vector3 DampAngle(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3& currentVelocity, float t);

// Clamps an angle given in 0..360 to limits that may straddle 0 (for example -30..30 or
// 340..20), returning the result in 0..360. Angles in the lower half-turn (90..270) are
// clamped as they are.
float ClampAngle(float angle, float min, float max);

// Mean of the points. An empty list is outside the contract and gives zero.
Engine::Vector3 GetAverage(std::span<const Engine::Vector3> list);
// Mean of the transforms' world positions, in list order (null entries skipped).
Engine::Vector3 GetAveregePos(std::span<Engine::Transform* const> list);

// value clamped to min..max, mapped to 0..1.
float NormalizeValue(float value, float min, float max);

// The element at one integer draw over 0 .. count-1. The list must not be empty.
template <class List>
decltype(auto) RandomElement(const List& list) {
    assert(!std::empty(list) && "RandomElement needs at least one element");
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(std::size(list))))];
}

template <class List>
void Swap(List& list, int i, int j) {
    using std::swap;
    swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
}

// For n from the count down to 1, swaps index 0 with an index j drawn from 0 .. n-1 by rnd.
// Index 0 takes part in every swap. rnd is either a callable int(int n) returning 0 .. n-1
// or a standard uniform random bit generator (std::mt19937 and the like).
template <class List, class Rnd>
void Shuffle(List& list, Rnd& rnd) {
    for (int n = static_cast<int>(std::size(list)); n >= 1; --n) {
        int j;
        if constexpr (std::is_invocable_r_v<int, Rnd&, int>) {
            j = rnd(n);
        } else {
            j = std::uniform_int_distribution<int>(0, n - 1)(rnd);
        }
        Swap(list, 0, j);
    }
}

// Real draw over vector.x .. vector.y, both included.
float RandomRange(Engine::Vector2 vector);
// Three real draws over min .. max, in the order x, y, z.
Engine::Vector3 RandomVector(float min, float max);
// Integer draw over 0..1; true when it is 0.
bool RandomBool();

// True at the first tag in the list that the object carries; false for none or no tags.
bool CompareTags(const Engine::Transform& transform, std::span<const std::string> tags);

// With tries >= 1 and condition true: action exactly tries times, then breakAction once.
// Otherwise nothing is called.
template <class Action, class BreakAction>
void SafeWhile(int tries, bool condition, Action&& action, BreakAction&& breakAction) {
    if (tries < 1 || !condition) return;
    for (int i = 0; i < tries; ++i) action();
    breakAction();
}

// The transform nearest to pos by squared distance; the earliest wins among equals. Null
// entries are skipped; an empty list (or only nulls) gives null.
Engine::Transform* GetClosest(Engine::Vector3 pos, std::span<Engine::Transform* const> transforms);

}  // namespace Olvesk::GameKit::Utils
