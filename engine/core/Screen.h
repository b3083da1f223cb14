#pragma once
// Screen: size of the window (or the headless virtual screen) in pixels, and its dpi.
// The window reports changes through Input::SetScreenSize / SetDpi.

namespace Engine {

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
};

}  // namespace Engine
