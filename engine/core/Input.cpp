/*
 * Folds raw pointer and key events into the current world's input state and answers queries from
 * it. A push records both per-frame data (samples, key edges) and lasting data (fingers down, keys
 * held, last position). EndFrame clears only the first kind, so it has to run after everything
 * that reads the frame's input. With no world, pushes are dropped and queries return false, zero
 * or empty.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

namespace {
Input::State* S() {
    World* w = World::Current();
    return w ? &w->input : nullptr;
}
std::size_t Key(KeyCode k) { return static_cast<std::size_t>(k); }
// Both ends are excluded, so a key that passes can index the State arrays, and an unknown mouse
// button, mapped to None, reads as not pressed.
bool Valid(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
KeyCode MouseKey(int button) {
    switch (button) {
        case 0: return KeyCode::Mouse0;
        case 1: return KeyCode::Mouse1;
        case 2: return KeyCode::Mouse2;
        default: return KeyCode::None;
    }
}
}  // namespace

void Input::PushPointer(int fingerId, Vector2 position, PointerPhase phase) {
    State* s = S();
    if (!s) return;
    s->samples.push_back(PointerSample{fingerId, position, phase});
    auto it = std::find(s->fingersDown.begin(), s->fingersDown.end(), fingerId);
    if (phase == PointerPhase::Began) {
        // A repeated Began must not list the finger twice, or one Ended would leave it counted in
        // TouchCount.
        if (it == s->fingersDown.end()) s->fingersDown.push_back(fingerId);
    } else if (phase == PointerPhase::Ended || phase == PointerPhase::Canceled) {
        if (it != s->fingersDown.end()) s->fingersDown.erase(it);
    }
    if (fingerId == 0) s->mousePosition = position;
}

void Input::SetKey(KeyCode key, bool down) {
    State* s = S();
    if (!s || !Valid(key)) return;
    bool& d = s->down[Key(key)];
    // Edges come from a change against the held state, so a repeated down adds none. Down then up
    // within one frame leaves both edges set while GetKey is already false.
    if (down && !d) s->pressed[Key(key)] = true;
    if (!down && d) s->released[Key(key)] = true;
    d = down;
}

void Input::SetScreenSize(int width, int height) {
    if (State* s = S(); s && width > 0 && height > 0) {
        s->screenWidth = width;
        s->screenHeight = height;
    }
}

void Input::SetDpi(float dpi) {
    if (State* s = S(); s && dpi > 0.0f) s->dpi = dpi;
}

std::span<const PointerSample> Input::Pointers() {
    State* s = S();
    if (!s) return {};
    // The span views the samples' own storage, so do not keep it across PushPointer or EndFrame.
    return std::span<const PointerSample>(s->samples.data(), s->samples.size());
}

int Input::TouchCount() {
    State* s = S();
    return s ? static_cast<int>(s->fingersDown.size()) : 0;
}

bool Input::GetKey(KeyCode key) {
    State* s = S();
    return s && Valid(key) && s->down[Key(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    State* s = S();
    return s && Valid(key) && s->pressed[Key(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    State* s = S();
    return s && Valid(key) && s->released[Key(key)];
}
bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

Vector2 Input::MousePosition() {
    State* s = S();
    return s ? s->mousePosition : Vector2{};
}

void Input::EndFrame() {
    State* s = S();
    if (!s) return;
    s->samples.clear();  // capacity kept: no allocation in steady state
    s->pressed.fill(false);
    s->released.fill(false);
}

}  // namespace Engine
