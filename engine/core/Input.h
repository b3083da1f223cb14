#pragma once
// Input: this frame's pointer samples and key states. The window pushes raw events
// during the frame's input stage; tests push them between frames. Per-frame data
// (samples, key-down/up edges) is cleared at the end of each frame, so what a test
// pushes before Step is seen during that Step.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/PointerSample.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Input {
public:
    static void PushPointer(int fingerId, Vector2 position, PointerPhase phase);
    static void SetKey(KeyCode key, bool down);
    static void SetScreenSize(int width, int height);
    static void SetDpi(float dpi);

    static std::span<const PointerSample> Pointers();
    // Fingers currently down (began and not ended), including the mouse as finger 0.
    static int TouchCount();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();  // last known position of finger 0

    // Called by the frame loop after the frame's work.
    static void EndFrame();

    struct State {
        std::vector<PointerSample> samples;
        std::vector<int> fingersDown;
        std::array<bool, static_cast<std::size_t>(KeyCode::Count)> down{};
        std::array<bool, static_cast<std::size_t>(KeyCode::Count)> pressed{};
        std::array<bool, static_cast<std::size_t>(KeyCode::Count)> released{};
        Vector2 mousePosition;
        int screenWidth = 1280;
        int screenHeight = 720;
        float dpi = 96.0f;
    };
};

}  // namespace Engine
