#include "screens/Joy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"

namespace Olvesk::GameKit {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Quadratic response that keeps each axis's direction.
float Curve(float v) { return Engine::Mathf::Sign(v) * v * v; }

}  // namespace

float Joy::Radius() const { return maxDist > 0.0f ? maxDist : DefaultMaxDist; }

void Joy::PlaceKnob(Vector3 position) {
    if (Engine::Transform* knob = movable.Get()) knob->SetPosition(position);
}

void Joy::Start() {
    if (!(maxDist > 0.0f))
        Engine::Log::Error("Joy on " + GetGameObject().Name() + ": maxDist must be positive, using " +
                           std::to_string(static_cast<int>(DefaultMaxDist)));
    Engine::Transform* knob = movable.Get();
    if (!knob) {
        Engine::Log::Error("Joy on " + GetGameObject().Name() + ": no knob (movable) set, the joystick stays at rest");
        startPos = GetTransform().Position();
    } else {
        startPos = knob->Position();
    }
    if (Engine::Transform* base = background.Get()) base->SetPosition(startPos);
    oldPos = startPos;
    restOffset = startPos - GetTransform().Position();
}

bool Joy::Holds(const Engine::PointerEventData& data, bool take) {
    if (held) return holder == data.pointerId;
    if (!take) return false;
    held = true;
    holder = data.pointerId;
    return true;
}

void Joy::OnPointerDown(Engine::PointerEventData& data) {
    if (!Holds(data, true)) return;
    pressing = true;
}

void Joy::OnPointerUp(Engine::PointerEventData& data) {
    if (!Holds(data, false)) return;
    pressing = false;
    // A finger that was dragging still has its drag end to come; it lets go there.
    if (!data.dragging) held = false;
}

void Joy::OnBeginDrag(Engine::PointerEventData& data) {
    if (!Holds(data, true)) return;
    if (!constrained) {
        startPos = Vector3(data.position.x, data.position.y, 0.0f);
        oldPos = startPos;
    }
    onDragStart.Invoke();
}

void Joy::OnDrag(Engine::PointerEventData& data) {
    if (!Holds(data, true)) return;
    dragging = true;
    Vector3 p(data.position.x, data.position.y, startPos.z);
    Vector3 offset = p - startPos;
    float d = offset.Magnitude();
    if (continuous) d = Engine::Mathf::Min(d, Radius());
    PlaceKnob(startPos + offset.Normalized() * d);
    if (Engine::Transform* base = background.Get()) base->SetPosition(startPos);
}

void Joy::OnEndDrag(Engine::PointerEventData& data) {
    if (!Holds(data, false)) return;
    held = false;
    dragging = false;
    pressing = false;
    PlaceKnob(startPos);
    value = Vector2::Zero();
    onDragEnd.Invoke();
}

void Joy::ResetInput() {
    value = Vector2::Zero();
    valueSmoothed = Vector2::Zero();
    dragging = false;
    pressing = false;
    PlaceKnob(startPos);
}

void Joy::OnDisable() {
    ResetInput();
    // A hidden stick hears nothing of its finger's end, so it lets go of it now.
    held = false;
}

void Joy::Update() {
    // A screen laid out again (turned, resized) moves the area; the free stick's centre
    // goes with it, or a release would leave the knob where the area used to be.
    if (constrained && !held) startPos = GetTransform().Position() + restOffset;
    if (dragging) {
        Engine::Transform* knob = movable.Get();
        Vector3 pos = knob ? knob->Position() : startPos;
        if (continuous) {
            // Clamped so rounding at full deflection cannot push an axis past 1.
            Vector3 o = (pos - startPos) / Radius();
            value =
                Vector2(Curve(Engine::Mathf::Clamp(o.x, -1.0f, 1.0f)), Curve(Engine::Mathf::Clamp(o.y, -1.0f, 1.0f)));
        } else {
            value = Vector2(pos.x - oldPos.x, pos.y - oldPos.y);
            oldPos = pos;
        }
    }
    float t = Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * smoothing);
    valueSmoothed = Vector2::Lerp(valueSmoothed, value, t);
}

}  // namespace Olvesk::GameKit
