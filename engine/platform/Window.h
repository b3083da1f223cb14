#pragma once
// Window: the desktop/phone window with its OpenGL context, through SDL2. With AudioOut and
// the desktop vibrator it is the platform layer, the only code that talks to SDL; a headless
// run has none of them (no window: the renderer builds frames without drawing; the null
// audio output; the fake Android bridge).
//
// Open() returns null and logs one line when there is no display or no GL 3.3 context; the
// caller then runs headless. PollEvents() feeds Engine::Input: the left mouse button acts as
// finger 0, touches get the lowest free finger ids (from 0), keys go to Input::SetKey, and
// the drawable size goes to Input::SetScreenSize. All positions are drawable pixels with the
// origin at the bottom left, so they match what the renderer draws on high-DPI screens.
//
// Ownership: the app owns the Window (std::unique_ptr); it must outlive the Renderer that
// draws into it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

// Share of the display's usable area a fitted window takes.
inline constexpr float kFitFraction = 0.85f;

struct WindowConfig {
    std::string title = "Trevane";
    int width = 1280;  // window size in screen coordinates
    int height = 720;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool hidden = false;  // tests and captures without a visible window
    // Fit the display: the window keeps width:height but is scaled to kFitFraction of the
    // display's usable area (so a phone-shaped or small display gets a window that fits).
    bool fitDisplay = false;
    bool fullscreen = false;  // borderless at the display's own size
};

// The window size for a wanted width x height on a display of displayW x displayH: the same
// shape, as large as fits fraction of the display (never larger than the display).
void FitWindowSize(int wantW, int wantH, int displayW, int displayH, float fraction, int& outW, int& outH);

class Window {
public:
    static std::unique_ptr<Window> Open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue into Engine::Input; call once per frame before the engine step.
    void PollEvents();
    void SwapBuffers();
    void MakeCurrent();

    bool QuitRequested() const { return quitRequested_; }
    // False while another window has the keyboard focus or the app is in the background.
    bool HasFocus() const { return focused_; }
    void ClearQuitRequest() { quitRequested_ = false; }

    int Width() const { return width_; }  // screen coordinates
    int Height() const { return height_; }
    int DrawableWidth() const { return drawableWidth_; }  // pixels
    int DrawableHeight() const { return drawableHeight_; }
    float Dpi() const { return dpi_; }
    // True when the context is OpenGL ES (shaders then use the ES header).
    bool IsGLES() const { return gles_; }
    // Looks up a GL entry point of the current context (the renderer loads its functions
    // through it).
    static void* GlProcAddress(const char* name);
    void SetTitle(const std::string& title);
    bool SetVSync(bool on);

    // Handles one event (exposed so tests can drive the translation without a real queue).
    void HandleEvent(const SDL_Event& event);

private:
    Window() = default;
    void RefreshSize();
    Vector2 ToPixels(float x, float y) const;  // window coordinates (top-left origin) -> pixels
    int AcquireFinger(int64_t touchFinger);
    int FindFinger(int64_t touchFinger) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool quitRequested_ = false;
    bool focused_ = true;
    bool gles_ = false;
    bool mouseDown_ = false;
    int width_ = 0, height_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    float dpi_ = 96.0f;
    static constexpr int kMaxFingers = 10;
    // SDL finger id per engine finger id; -1 = free. Engine id 0 is shared with the mouse.
    std::array<int64_t, kMaxFingers> fingers_{};
};

}  // namespace Engine
