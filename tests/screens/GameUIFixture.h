#pragma once
// Shared set-up for the joystick, tween, fade, event and game-screen tests: a fresh headless
// App on an 800 x 600 screen, a temporary save folder named by TREVANE_DATA_DIR, the flow
// started as the start sequence does, headless audio and a scripted phone that records
// vibrations. Helpers build UI elements and push pointer samples through Engine::Input.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <unistd.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidBridgeFake.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowStartup.h"
#include "flow/Settings.h"
#include "kit/Haptic.h"
#include "kit/HapticTestPhone.h"
#include "kit/SoundTestClips.h"
#include "screens/FlowAppFixture.h"

namespace ScreensTest {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

class ScreensFixture : public FlowAppFixture {
protected:
    void SetUp() override {
        StartApp("trevane-screens-", Engine::AppConfig{.headless = true, .width = 800, .height = 600});
        Engine::Input::SetScreenSize(800, 600);
    }

    void Step(int frames = 1, float dt = kFrame) { app->Run(frames, dt); }
    static void Push(Vector2 at, Engine::PointerPhase phase, int finger = 0) {
        Engine::Input::PushPointer(finger, at, phase);
    }

    Engine::Canvas* MakeCanvas(const char* name = "Canvas") {
        return GameObject::Create(name)->AddComponent<Engine::Canvas>();
    }
    // An image of the given size, pinned by its centre at an offset from its parent's centre.
    static Engine::Image* MakeImage(const std::string& name, Engine::Transform& parent, Vector2 size,
                                    Vector2 anchoredPosition = {}) {
        Engine::Image* image = GameObject::Create(name, &parent)->AddComponent<Engine::Image>();
        Engine::RectTransform& rt = image->GetRectTransform();
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(anchoredPosition);
        return image;
    }

    // Timed vibrations sent to the phone, as (ms, amplitude).
    std::vector<std::pair<long long, int>> Vibrations() const {
        std::vector<std::pair<long long, int>> out;
        for (const auto& call : phone.CallsOf("createOneShot"))
            if (call.args.size() == 2)
                out.emplace_back(std::get<std::int64_t>(call.args[0]), std::get<std::int32_t>(call.args[1]));
        return out;
    }

    Engine::Log::Capture log;
};

}  // namespace ScreensTest
