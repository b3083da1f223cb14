/*
 * Each phase function queues one event, and Tap queues Began before Ended, so the press goes in
 * ahead of its release.
 */
#include "harness/Pointer.h"

#include "engine/core/Input.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Trevane::Harness {

Engine::Vector2 Centre(const Engine::GameObject& element) {
    const Engine::RectTransform* rect = element.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return {};
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 50) and (300,
    // 110) give (200, 80).
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

void PointerDown(Engine::Vector2 point, int finger) {
    Engine::Input::PushPointer(finger, point, Engine::PointerPhase::Began);
}

void PointerMove(Engine::Vector2 point, int finger) {
    Engine::Input::PushPointer(finger, point, Engine::PointerPhase::Moved);
}

void PointerUp(Engine::Vector2 point, int finger) {
    Engine::Input::PushPointer(finger, point, Engine::PointerPhase::Ended);
}

void Tap(Engine::Vector2 point, int finger) {
    PointerDown(point, finger);
    PointerUp(point, finger);
}

}  // namespace Trevane::Harness
