// The immediate GUI: top-left coordinates, matrix and tint, buttons, windows.
#include <functional>

#include "UiFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/GUI.h"

namespace UiTest {
namespace {

// Runs a function in its OnGUI.
class GuiProbe : public ComponentT<GuiProbe> {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

class GuiTest : public UiFixture {
protected:
    GuiProbe* Probe(std::function<void()> fn) {
        GuiProbe* p = GameObject::Create("Probe")->AddComponent<GuiProbe>();
        p->draw = std::move(fn);
        return p;
    }
    const DrawList2D& List() { return Renderer::GuiDrawList(); }
    std::shared_ptr<Texture2D> tex_ = std::make_shared<Texture2D>(2, 2);
};

TEST_F(GuiTest, TexturesAreDrawnFromTheTopLeftThroughMatrixAndTint) {
    Matrix4x4 matrix = Matrix4x4::Identity();
    Color tint = Color::White();
    Rect rect{10, 20, 100, 50};
    Matrix4x4 restored = Matrix4x4::Zero();
    Probe([&] {
        Matrix4x4 saved = GUI::Matrix();
        GUI::SetMatrix(matrix);
        GUI::SetColor(tint);
        GUI::DrawTexture(rect, tex_);
        GUI::SetMatrix(saved);
        restored = GUI::Matrix();
    });
    Step();
    ASSERT_EQ(List().vertices.size(), 4u);
    // Bottom-left corner first: GUI y 70 is screen y 600 - 70.
    EXPECT_EQ(List().vertices[0].x, 10.0f);
    EXPECT_EQ(List().vertices[0].y, 530.0f);
    EXPECT_EQ(List().vertices[2].x, 110.0f);
    EXPECT_EQ(List().vertices[2].y, 580.0f);
    EXPECT_EQ(List().commands[0].texture, tex_.get());
    EXPECT_EQ(restored, Matrix4x4::Identity());

    // A line-drawing matrix: the unit rectangle scaled to 100 x 3, turned by 90 degrees
    // (downward on screen, since GUI y grows downward) and moved to (200, 100).
    rect = Rect{0, 0, 1, 1};
    matrix = Matrix4x4::Translate(Vector3{200, 100, 0}) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, 90)) *
             Matrix4x4::Scale(Vector3{100, 3, 1});
    tint = Color{0, 1, 0, 0.5f};
    Step();
    ASSERT_EQ(List().vertices.size(), 4u);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vertex2D& v : List().vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    EXPECT_NEAR(x0, 197.0f, 1e-3f);
    EXPECT_NEAR(x1, 200.0f, 1e-3f);
    EXPECT_NEAR(y0, 400.0f, 1e-3f);  // GUI y 100..200
    EXPECT_NEAR(y1, 500.0f, 1e-3f);
    EXPECT_EQ(List().vertices[0].rgba, PackColor(tint));
}

TEST_F(GuiTest, ButtonReturnsTrueWhenAPressOnItIsReleasedOverIt) {
    int clicks = 0;
    int calls = 0;
    Probe([&] {
        ++calls;
        if (GUI::Button(Rect{30, 41, 196, 46}, "Take")) ++clicks;
    });
    Step();
    // GUI (100, 60) is screen (100, 540).
    Tap({100, 540});
    EXPECT_EQ(clicks, 1);
    // Pressed outside, released inside: no click; pressed inside and held: none yet.
    Push(0, {500, 100}, PointerPhase::Began);
    Push(0, {100, 540}, PointerPhase::Ended);
    Step();
    Push(0, {100, 540}, PointerPhase::Began);
    Step(3);
    EXPECT_EQ(clicks, 1);
    Push(0, {101, 541}, PointerPhase::Ended);
    Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_GT(calls, 5);
}

TEST_F(GuiTest, WindowContentIsPlacedAtTheWindowAndTheMatrixComesBack) {
    Matrix4x4 after = Matrix4x4::Zero();
    int windowId = -1;
    Probe([&] {
        GUI::Window(
            7, Rect{100, 50, 250, 120},
            [&](int id) {
                windowId = id;
                GUI::DrawTexture(Rect{0, 0, 10, 10}, tex_);
            },
            "Screenshot");
        after = GUI::Matrix();
    });
    Step();
    EXPECT_EQ(windowId, 7);
    EXPECT_EQ(after, Matrix4x4::Identity());
    // The content texture is the last quad: its top-left corner is the window's.
    const auto& v = List().vertices;
    ASSERT_GE(v.size(), 4u);
    const Vertex2D& topLeft = v[v.size() - 1];
    EXPECT_EQ(topLeft.x, 100.0f);
    EXPECT_EQ(topLeft.y, 600.0f - 50.0f);
    EXPECT_EQ(List().commands.back().texture, tex_.get());
}

}  // namespace
}  // namespace UiTest
