#pragma once
// Shared set-up for the render tests: a fresh headless App, render statics reset, and a
// known screen size. GlFixture adds a hidden window with a GL context, or skips the test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Renderer.h"

namespace RenderTest {

class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<Engine::App>();
        Engine::GraphicsSettings::Reset();
        Engine::Renderer::UiDrawList().Clear();
        Engine::Renderer::GuiDrawList().Clear();
        Engine::Input::SetScreenSize(1280, 720);
    }
    void TearDown() override { app_.reset(); }

    // A camera object at pos with the given rotation, tagged as the main camera.
    Engine::Camera* MakeCamera(Engine::Vector3 pos, Engine::Quaternion rot = Engine::Quaternion::Identity(),
                               const char* tag = "MainCamera") {
        Engine::GameObject* go = Engine::GameObject::Create("Camera");
        go->SetTag(tag);
        go->GetTransform().SetPosition(pos);
        go->GetTransform().SetRotation(rot);
        return go->AddComponent<Engine::Camera>();
    }

    std::unique_ptr<Engine::App> app_;
};

}  // namespace RenderTest
