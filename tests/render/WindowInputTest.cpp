// SDL events -> Engine::Input, through a real (hidden) window. Skipped without a display.
#include <SDL.h>

#include "RenderTestSupport.h"

using namespace Engine;

namespace {

// Feeds hand-made SDL events to a hidden window and checks what Engine::Input reports. Mouse and
// Finger fill in an event and pass it straight to HandleEvent, without going through SDL's queue.
// The tests then read the collected pointer samples, whose y runs upwards while SDL's runs
// downwards.
class WindowInputTest : public RenderTest::HeadlessFixture {
protected:
    void SetUp() override {
        // The base comes first because it creates the App and sets a 1280 x 720 screen. The window
        // opened afterwards must replace that size with its own.
        HeadlessFixture::SetUp();
        WindowConfig cfg;
        cfg.width = 200;
        cfg.height = 100;
        cfg.hidden = true;
        cfg.highDpi = false;
        window_ = Window::Open(cfg);
        // A skip here leaves out the test body, but TearDown still runs, with a null window_.
        if (!window_) GTEST_SKIP() << "no window here (needs a display, e.g. xvfb-run)";
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the App goes while the window still exists.
        HeadlessFixture::TearDown();
        window_.reset();
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union and the motion and button members place x and y differently, so
        // only the member that matches the type may be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        window_->HandleEvent(e);
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, not as pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        window_->HandleEvent(e);
    }
    std::unique_ptr<Window> window_;
};

TEST_F(WindowInputTest, MouseActsAsFingerZeroWithTheOriginBottomLeft) {
    ASSERT_EQ(Screen::Width(), window_->DrawableWidth());
    Mouse(SDL_MOUSEMOTION, 5, 5);  // no button: not a finger
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 10);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Mouse(SDL_MOUSEMOTION, 30, 40);
    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    const auto p = Input::Pointers();
    // Press, move and release give three samples; the motion before the press adds none.
    ASSERT_EQ(p.size(), 3u);
    const float h = static_cast<float>(window_->Height());
    EXPECT_EQ(p[0].fingerId, 0);
    EXPECT_EQ(p[0].phase, PointerPhase::Began);
    EXPECT_FLOAT_EQ(p[0].position.x, 20.0f);
    // The y axis is flipped: 10 below the top of a window 100 high becomes 90.
    EXPECT_FLOAT_EQ(p[0].position.y, h - 10.0f);
    EXPECT_EQ(p[1].phase, PointerPhase::Moved);
    EXPECT_EQ(p[2].phase, PointerPhase::Ended);
    EXPECT_FLOAT_EQ(p[2].position.y, h - 40.0f);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowInputTest, TouchesTakeTheLowestFreeFingerIds) {
    // SDL's ids are arbitrary, so they are mapped to small ones: 700 gets 0 and 900 gets 1.
    // Lifting 700 frees 0 for 555.
    Finger(SDL_FINGERDOWN, 700, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 900, 0.25f, 0.0f);
    Finger(SDL_FINGERUP, 700, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f);    // reuses id 0
    Finger(SDL_FINGERMOTION, 123, 0.1f, 0.1f);  // unknown finger: ignored
    const auto p = Input::Pointers();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].fingerId, 0);
    EXPECT_EQ(p[1].fingerId, 1);
    EXPECT_FLOAT_EQ(p[1].position.x, 0.25f * static_cast<float>(window_->DrawableWidth()));
    // A touch y of 0 is the top edge, which becomes the full height.
    EXPECT_FLOAT_EQ(p[1].position.y, static_cast<float>(window_->DrawableHeight()));
    EXPECT_EQ(p[2].fingerId, 0);
    EXPECT_EQ(p[2].phase, PointerPhase::Ended);
    EXPECT_EQ(p[3].fingerId, 0);
    EXPECT_EQ(p[3].phase, PointerPhase::Began);
}

TEST_F(WindowInputTest, KeysAndQuit) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    window_->HandleEvent(e);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // The event is reused, so the release carries the same key as the press.
    e.type = SDL_KEYUP;
    window_->HandleEvent(e);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // Escape alone must not ask to quit.
    EXPECT_FALSE(window_->QuitRequested());
    e.type = SDL_QUIT;
    window_->HandleEvent(e);
    EXPECT_TRUE(window_->QuitRequested());
}

}  // namespace
