#pragma once
// Shared set-up for the developer-tool tests: a fresh headless App on a 1280 x 720 screen,
// a component that runs a function in its GUI pass, and a reader that turns the quads the
// grids drew into the lines they stand for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"
#include "tools/CompositionGrid.h"

namespace ToolsTest {

// Component-wise comparison; a miss names the axis that is off.
inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

constexpr int kScreenW = 1280;
constexpr int kScreenH = 720;

class GuiProbe : public Engine::ComponentT<GuiProbe> {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

// One drawn line in GUI pixels: its start, its end, and the offset of its far edge.
struct DrawnLine {
    Engine::Vector2 a;
    Engine::Vector2 b;
    Engine::Vector2 side;
};

class ToolsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app_ =
            std::make_unique<Engine::App>(Engine::AppConfig{.headless = true, .width = kScreenW, .height = kScreenH});
        Engine::Input::SetScreenSize(kScreenW, kScreenH);
        Engine::Renderer::GuiDrawList().Clear();
    }
    void TearDown() override { app_.reset(); }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) { app_->Run(frames, dt); }

    GuiProbe* Probe(std::function<void()> fn) {
        GuiProbe* p = Engine::GameObject::Create("Probe")->AddComponent<GuiProbe>();
        p->draw = std::move(fn);
        return p;
    }

    // Lines drawn with the grids' texture in the last GUI pass, in drawing order. The unit
    // rectangle's GUI corners (0,0) and (1,0) land on the line's start and end; the engine
    // writes a quad's corners as local bottom-left, bottom-right, top-right, top-left, which
    // are GUI (0,1), (1,1), (1,0), (0,0).
    static std::vector<DrawnLine> Lines() {
        const Engine::DrawList2D& list = Engine::Renderer::GuiDrawList();
        const Engine::Texture2D* tex = Olvesk::CompositionGrid::LineTex().get();
        std::vector<DrawnLine> out;
        for (const Engine::DrawCmd2D& cmd : list.commands) {
            if (cmd.texture != tex || tex == nullptr) continue;
            for (uint32_t k = 0; k + 6 <= cmd.indexCount; k += 6) {
                const uint32_t base = list.indices[cmd.indexOffset + k];
                auto gui = [&](uint32_t i) {
                    const Engine::Vertex2D& v = list.vertices[base + i];
                    return Engine::Vector2{v.x, static_cast<float>(kScreenH) - v.y};
                };
                out.push_back(DrawnLine{gui(3), gui(2), gui(0) - gui(3)});
            }
        }
        return out;
    }

    std::unique_ptr<Engine::App> app_;
};

}  // namespace ToolsTest
