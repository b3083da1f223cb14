/*
 * Translates an SDL key symbol into the engine's KeyCode: letters, digits and function keys by
 * their distance from the first of their range, the rest through a switch. The output is written
 * only when the result is true.
 */
#include "engine/platform/KeyMapping.h"

#include <SDL.h>

namespace Engine {

bool MapSdlKey(int32_t k, KeyCode& out) {
    // Works only while KeyCode keeps A to Z, Alpha0 to Alpha9 and F1 to F12 consecutive and in
    // order.
    auto offset = [](KeyCode first, int32_t delta) {
        return static_cast<KeyCode>(static_cast<uint16_t>(first) + static_cast<uint16_t>(delta));
    };
    // SDLK_c lies 2 above SDLK_a, so it gives the code 2 after KeyCode::A.
    if (k >= SDLK_a && k <= SDLK_z) {
        out = offset(KeyCode::A, k - SDLK_a);
        return true;
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        out = offset(KeyCode::Alpha0, k - SDLK_0);
        return true;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        out = offset(KeyCode::F1, k - SDLK_F1);
        return true;
    }
    switch (k) {
        case SDLK_SPACE: out = KeyCode::Space; return true;
        case SDLK_RETURN: out = KeyCode::Return; return true;
        case SDLK_ESCAPE: out = KeyCode::Escape; return true;
        case SDLK_AC_BACK: out = KeyCode::Escape; return true;  // a phone's Back key
        case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
        case SDLK_TAB: out = KeyCode::Tab; return true;
        case SDLK_LSHIFT: out = KeyCode::LeftShift; return true;
        case SDLK_RSHIFT: out = KeyCode::RightShift; return true;
        case SDLK_LCTRL: out = KeyCode::LeftControl; return true;
        case SDLK_RCTRL: out = KeyCode::RightControl; return true;
        case SDLK_LALT: out = KeyCode::LeftAlt; return true;
        case SDLK_RALT: out = KeyCode::RightAlt; return true;
        case SDLK_UP: out = KeyCode::UpArrow; return true;
        case SDLK_DOWN: out = KeyCode::DownArrow; return true;
        case SDLK_LEFT: out = KeyCode::LeftArrow; return true;
        case SDLK_RIGHT: out = KeyCode::RightArrow; return true;
        default: return false;
    }
}

}  // namespace Engine
