// Composition grids: the lines each guide draws into a frame, the line primitive's
// geometry, and that drawing leaves the GUI's matrix and tint alone.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"
#include "tools/Balance.h"
#include "tools/DastelPerspective.h"
#include "tools/GoldenRatio.h"
#include "tools/GridTiles.h"
#include "tools/Thirds.h"

namespace ToolsTest {
namespace {

using Engine::Vector2;
using Olvesk::CompositionGrid;

struct Segment {
    float ax, ay, bx, by;
};

struct GridCase {
    std::string label;
    std::shared_ptr<CompositionGrid> grid;
    int l, r, t, b;
    std::vector<Segment> expected;
};

class CompositionGridTest : public ToolsFixture {};

std::vector<GridCase> Cases() {
    using namespace Olvesk;
    return {
        {"Thirds",
         std::make_shared<Thirds>(),
         0,
         1000,
         0,
         600,
         {{333, 0, 333, 600}, {666, 0, 666, 600}, {0, 200, 1000, 200}, {0, 400, 1000, 400}}},
        // 600 * 0.618 = 370.8 rounds to 371.
        {"GoldenRatio",
         std::make_shared<GoldenRatio>(),
         0,
         1000,
         0,
         600,
         {{618, 0, 618, 600}, {382, 0, 382, 600}, {0, 371, 1000, 371}, {0, 229, 1000, 229}}},
        // 1002 / 4 rounds down to 250: the last column is the wider one.
        {"GridTiles",
         std::make_shared<GridTiles>(),
         0,
         1002,
         0,
         600,
         {{250, 0, 250, 600},
          {500, 0, 500, 600},
          {750, 0, 750, 600},
          {0, 150, 1002, 150},
          {0, 300, 1002, 300},
          {0, 450, 1002, 450}}},
        // An offset frame: the centre is taken from the edges, not the size.
        {"Balance", std::make_shared<Balance>(), 100, 301, 50, 151, {{200, 50, 200, 151}, {100, 100, 301, 100}}},
        // p = round(1000 * 0.113) = 113, q = round(600 * 0.113) = 68; P = 282, Q = round(169.2) = 169.
        {"DastelPerspective",
         std::make_shared<DastelPerspective>(),
         0,
         1000,
         0,
         600,
         {{0, 0, 1000, 600},
          {0, 600, 1000, 0},
          {500, 0, 500, 600},
          {0, 300, 1000, 300},
          {113, 68, 887, 68},
          {887, 68, 887, 532},
          {887, 532, 113, 532},
          {113, 532, 113, 68},
          {282, 169, 718, 169},
          {718, 169, 718, 431},
          {718, 431, 282, 431},
          {282, 431, 282, 169}}},
    };
}

TEST_F(CompositionGridTest, EachGuideDrawsItsLinesInOrder) {
    for (const GridCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        Engine::Renderer::GuiDrawList().Clear();
        GuiProbe* probe = Probe([&] { c.grid->DrawGUI(c.l, c.r, c.t, c.b, Engine::Color::Red()); });
        Step();
        const std::vector<DrawnLine> lines = Lines();
        ASSERT_EQ(lines.size(), c.expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1));
            EXPECT_NEAR(lines[i].a.x, c.expected[i].ax, 1e-3f);
            EXPECT_NEAR(lines[i].a.y, c.expected[i].ay, 1e-3f);
            EXPECT_NEAR(lines[i].b.x, c.expected[i].bx, 1e-3f);
            EXPECT_NEAR(lines[i].b.y, c.expected[i].by, 1e-3f);
            EXPECT_NEAR(lines[i].side.Magnitude(), CompositionGrid::kLineWidth, 1e-3f);
        }
        Engine::DestroyImmediate(&probe->GetGameObject());
    }
}

TEST_F(CompositionGridTest, LinesTurnByTheSignedAngleOfTheirDirection) {
    // The band lies on the side that +y maps to: after -90 degrees (an upward line) that is
    // +x; after +180 degrees (a leftward line) it is -y.
    struct Case {
        Vector2 a, b, side;
    } cases[] = {
        {{100, 100}, {100, 50}, {3, 0}},
        {{100, 100}, {50, 100}, {0, -3}},
        {{100, 100}, {200, 100}, {0, 3}},
        {{100, 100}, {100, 160}, {-3, 0}},
    };
    for (const Case& c : cases) {
        Engine::Renderer::GuiDrawList().Clear();
        GuiProbe* probe = Probe([&] { CompositionGrid::DrawLine(c.a, c.b, 3.0f, Engine::Color::White()); });
        Step();
        const std::vector<DrawnLine> lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].a.x, c.a.x, 1e-3f);
        EXPECT_NEAR(lines[0].a.y, c.a.y, 1e-3f);
        EXPECT_NEAR(lines[0].b.x, c.b.x, 1e-3f);
        EXPECT_NEAR(lines[0].b.y, c.b.y, 1e-3f);
        EXPECT_NEAR(lines[0].side.x, c.side.x, 1e-3f);
        EXPECT_NEAR(lines[0].side.y, c.side.y, 1e-3f);
        Engine::DestroyImmediate(&probe->GetGameObject());
    }
}

TEST_F(CompositionGridTest, DrawingRestoresMatrixAndTintAndTintsWithTheGivenColour) {
    const Engine::Matrix4x4 outer = Engine::Matrix4x4::Translate(Engine::Vector3{40, 30, 0});
    const Engine::Color outerTint{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Matrix4x4 matrixAfter;
    Engine::Color tintAfter;
    Probe([&] {
        Engine::GUI::SetMatrix(outer);
        Engine::GUI::SetColor(outerTint);
        Olvesk::Thirds().DrawGUI(0, 300, 0, 300, Engine::Color{0, 1, 0, 1});
        matrixAfter = Engine::GUI::Matrix();
        tintAfter = Engine::GUI::Color();
        Engine::GUI::SetMatrix(Engine::Matrix4x4::Identity());
        Engine::GUI::SetColor(Engine::Color::White());
    });
    Step();
    EXPECT_EQ(matrixAfter, outer);
    EXPECT_EQ(tintAfter, outerTint);

    const std::vector<DrawnLine> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // The outer matrix moves the whole line (start and end), not only its length.
    EXPECT_NEAR(lines[0].a.x, 140.0f, 1e-3f);
    EXPECT_NEAR(lines[0].a.y, 30.0f, 1e-3f);
    EXPECT_NEAR(lines[0].b.y, 330.0f, 1e-3f);
    // The line texture is opaque white, so the tint alone gives the colour.
    const Engine::Vertex2D& v = Engine::Renderer::GuiDrawList().vertices.back();
    EXPECT_EQ(v.rgba, Engine::PackColor(Engine::Color{0, 1, 0, 1}));
    const auto& tex = CompositionGrid::LineTex();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->GetPixel(0, 0), Engine::Color::White());
}

TEST_F(CompositionGridTest, LineTextureIsSharedAndMadeAnewAfterItWasDropped) {
    CompositionGrid::ResetStatics();
    bool dropped = false;
    Probe([&] {
        Olvesk::Balance().DrawGUI(0, 100, 0, 100, Engine::Color::White());
        Olvesk::GridTiles().DrawGUI(0, 100, 0, 100, Engine::Color::White());
        if (!dropped) {
            dropped = true;
            CompositionGrid::ResetStatics();
        }
    });
    Step(2);
    // The second pass made a new texture on its first line; all eight lines share it and
    // merge into one draw command.
    ASSERT_TRUE(CompositionGrid::LineTex());
    EXPECT_EQ(Lines().size(), 8u);
    int commandsWithLines = 0;
    for (const auto& cmd : Engine::Renderer::GuiDrawList().commands)
        commandsWithLines += cmd.texture == CompositionGrid::LineTex().get();
    EXPECT_EQ(commandsWithLines, 1);
}

}  // namespace
}  // namespace ToolsTest
