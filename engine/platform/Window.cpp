/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into engine input. Open
 * creates both and measures the sizes; from then on PollEvents passes each queued event to
 * HandleEvent, which sets the quit and focus flags, feeds pointers and keys to Input and
 * remeasures on a resize. Mouse and touches share one pool of finger ids, kept apart by mouseDown_
 * and fingers_. Pointer positions are converted with the sizes RefreshSize stored last.
 */
#include "engine/platform/Window.h"

#include <algorithm>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5_webgl.h>
#endif

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyMapping.h"

namespace Engine {

namespace {
constexpr int64_t kFreeFinger = -1;

// Mouse buttons are keys too: left Mouse0, right Mouse1, middle Mouse2.
void SetMouseKey(Uint8 button, bool down) {
    switch (button) {
        case SDL_BUTTON_LEFT: Input::SetKey(KeyCode::Mouse0, down); break;
        case SDL_BUTTON_RIGHT: Input::SetKey(KeyCode::Mouse1, down); break;
        case SDL_BUTTON_MIDDLE: Input::SetKey(KeyCode::Mouse2, down); break;
        default: break;
    }
}
}  // namespace

void FitWindowSize(int wantW, int wantH, int displayW, int displayH, float fraction, int& outW, int& outH) {
    outW = wantW;
    outH = wantH;
    if (wantW <= 0 || wantH <= 0 || displayW <= 0 || displayH <= 0) return;
    const double scale =
        std::min(static_cast<double>(displayW) * fraction / wantW, static_cast<double>(displayH) * fraction / wantH);
    // Truncation could turn a very thin side into 0, hence the floor of 1.
    outW = std::max(1, static_cast<int>(wantW * scale));
    outH = std::max(1, static_cast<int>(wantH * scale));
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
#ifdef __EMSCRIPTEN__
    // Under node (the test programs) there is no page to draw in.
    // The braces hold JavaScript, which the formatter would split ('!==' into '!= =').
    // clang-format off
    if (!EM_ASM_INT({ return typeof document !== 'undefined'; })) {
        // clang-format on
        Log::Error("Window: no page to draw in, running headless");
        return nullptr;
    }
#endif
    // Touches and mouse stay separate: we translate both ourselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL counts these calls, so a success here needs one SDL_QuitSubSystem: from the failure
    // paths below or from the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no display (") + SDL_GetError() + "), running headless");
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // The array starts as zeros, which would read as ten slots held by touch 0, so the slots are
    // marked free before any event arrives.
    w->fingers_.fill(kFreeFinger);

    // SDL reads the attributes while it creates the window and the context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = config.width, height = config.height;
    SDL_Rect usable;
    // If the display cannot be queried, width and height keep the configured values.
    if (config.fitDisplay && !config.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // A portrait display (a phone, a turned monitor) gets a portrait window, and vice versa.
        const bool swap = (usable.w < usable.h) != (config.width < config.height);
        // With 1280x720 wanted on a usable area of 1080x1920 the sides swap to 720x1280, and the
        // scale 1.275 gives 918x1632.
        FitWindowSize(swap ? config.height : config.width, swap ? config.width : config.height, usable.w, usable.h,
                      kFitFraction, width, height);
    }
    w->window_ =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    // The destructor quits the subsystem only when window_ is set, so this path has to do it.
    if (!w->window_) {
        Log::Error(std::string("Window: cannot open a window (") + SDL_GetError() + "), running headless");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        // Phones and browsers offer ES 3.0 instead of desktop 3.3.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        w->context_ = SDL_GL_CreateContext(w->window_);
        w->gles_ = w->context_ != nullptr;
    }
    if (!w->context_) {
        Log::Error(std::string("Window: no OpenGL 3.3 context (") + SDL_GetError() + "), running headless");
        if (w->context_) SDL_GL_DeleteContext(w->context_);
        w->context_ = nullptr;
        SDL_DestroyWindow(w->window_);
        // The destructor still runs on return; a null window_ keeps it from destroying the window
        // and quitting the subsystem a second time.
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just set. A
    // refusal is ignored and the window opens anyway.
    w->SetVSync(config.vsync);
    w->RefreshSize();
    return w;
}

// In the browser SDL's lookup answers with WebGL 1 functions; WebGL 2's come from Emscripten.
void* Window::GlProcAddress(const char* name) {
#ifdef __EMSCRIPTEN__
    return emscripten_webgl_get_proc_address(name);
#else
    return SDL_GL_GetProcAddress(name);
#endif
}

// The context goes first because it was made for this window.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Returns whether SDL accepted one of the intervals; -1 asks for adaptive vsync and 1 for plain
// vsync.
bool Window::SetVSync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive vsync where offered, plain vsync otherwise.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::RefreshSize() {
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // Without a usable drawable size, one pixel per screen coordinate is assumed.
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
        drawableWidth_ = width_;
        drawableHeight_ = height_;
    }
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // A failed query keeps the last known value, at first the default of 96.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) dpi_ = ddpi;
    Input::SetScreenSize(drawableWidth_, drawableHeight_);
}

// Scales to pixels and flips y. With a 1280x720 window and a 2560x1440 drawable, (100, 20) becomes
// (200, (720 - 20) * 2) = (200, 1400). A size of 0 gives scale 1 instead of a division by zero.
Vector2 Window::ToPixels(float x, float y) const {
    const float sx = width_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width_) : 1.0f;
    const float sy = height_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(height_) : 1.0f;
    return Vector2{x * sx, (static_cast<float>(height_) - y) * sy};
}

// Gives -1 for a touch that found no free slot when it began, so its later motion and release are
// dropped too.
int Window::FindFinger(int64_t touchFinger) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        if (fingers_[static_cast<size_t>(i)] == touchFinger) return i;
    }
    return -1;
}

// The mouse holds id 0 through mouseDown_ alone and leaves fingers_[0] free, so the search starts
// at 1 while the button is down.
int Window::AcquireFinger(int64_t touchFinger) {
    for (int i = mouseDown_ ? 1 : 0; i < kMaxFingers; ++i) {
        if (fingers_[static_cast<size_t>(i)] == kFreeFinger) {
            fingers_[static_cast<size_t>(i)] = touchFinger;
            return i;
        }
    }
    return -1;  // more fingers than we track: ignored
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: focused_ = false; break;
        case SDL_APP_DIDENTERFOREGROUND: focused_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                RefreshSize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                focused_ = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Skips mouse events that SDL makes from touches, which would count one tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            SetMouseKey(e.button.button, true);
            // Every mapped button sets its key, but only the left one goes on to act as a finger.
            if (e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            // mouseDown_ stays false here, so the motion and release of this click push no pointer
            // either.
            if (fingers_[0] != kFreeFinger) break;  // a touch already holds finger 0
            mouseDown_ = true;
            Input::PushPointer(0, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                               PointerPhase::Began);
            break;
        case SDL_MOUSEMOTION:
            // Movement without the left button held is no pointer event.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            Input::PushPointer(0, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                               PointerPhase::Moved);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The key is released even when the press never became a pointer, so it cannot stay
            // stuck down.
            SetMouseKey(e.button.button, false);
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            Input::PushPointer(0, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                               PointerPhase::Ended);
            break;
        case SDL_FINGERDOWN: {
            const int id = AcquireFinger(static_cast<int64_t>(e.tfinger.fingerId));
            if (id < 0) break;
            // SDL gives touch positions as fractions of the window, so they are scaled to window
            // coordinates before ToPixels.
            Input::PushPointer(
                id, ToPixels(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)),
                PointerPhase::Began);
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = FindFinger(static_cast<int64_t>(e.tfinger.fingerId));
            if (id < 0) break;
            Input::PushPointer(
                id, ToPixels(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)),
                PointerPhase::Moved);
            break;
        }
        case SDL_FINGERUP: {
            const int id = FindFinger(static_cast<int64_t>(e.tfinger.fingerId));
            if (id < 0) break;
            // Frees the slot, so the next touch can take this id; the local id still serves the
            // last event.
            fingers_[static_cast<size_t>(id)] = kFreeFinger;
            Input::PushPointer(
                id, ToPixels(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)),
                PointerPhase::Ended);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats of a held key are dropped, so Input sees one press and one release.
            if (e.key.repeat) break;
            KeyCode key;
            // key has no value until MapSdlKey returns true, so it is used only then.
            if (MapSdlKey(e.key.keysym.sym, key)) Input::SetKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        default: break;
    }
}

}  // namespace Engine
