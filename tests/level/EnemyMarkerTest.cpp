// The off-screen marker: its placement along the screen edges and its pulse, and when an
// enemy draws it (only while its health bar shows and it is out of view).

#include <vector>

#include "EnemyTestScene.h"
#include "engine/render/Renderer.h"
#include "level/EnemyMarker.h"

namespace LevelRunTest {
namespace {

using Trevane::EnemyMarker;

TEST(EnemyMarkerPlacement, StaysOnScreenWhereverTheEnemyProjects) {
    const float w = 800, h = 600;
    struct Case {
        Vector3 screen;
        float x, y;
    };
    const std::vector<Case> cases = {
        {{400, 300, 5}, 400, 300},          // inside: as projected (GUI y grows downward)
        {{-5000, 300, 5}, 32, 300},         // far left
        {{5000, 300, 5}, 800 - 64, 300},    // far right
        {{400, 9000, 5}, 400, 32},          // far above
        {{400, -9000, -5}, 400, 600 - 64},  // far below, behind the camera: used as it comes
        {{10, 590, 5}, 32, 32},             // top-left corner
    };
    for (const Case& c : cases) {
        const Engine::Rect r = EnemyMarker::Placement(c.screen, w, h, 0.0f);
        EXPECT_FLOAT_EQ(r.x, c.x) << c.screen.x << "," << c.screen.y;
        EXPECT_FLOAT_EQ(r.y, c.y) << c.screen.x << "," << c.screen.y;
        EXPECT_LE(r.x + r.width, w);
        EXPECT_LE(r.y + r.height, h);
    }
}

TEST(EnemyMarkerPlacement, PulsesBetween48And64PixelsEveryTwoThirdsOfASecond) {
    const struct { float time, size; } cases[] = {{0.0f, 48}, {1.0f / 6.0f, 56}, {1.0f / 3.0f, 64}, {2.0f / 3.0f, 48}};
    for (const auto& c : cases) {
        const Engine::Rect r = EnemyMarker::Placement({400, 300, 5}, 800, 600, c.time);
        EXPECT_NEAR(r.width, c.size, 1e-3f) << c.time;
        EXPECT_EQ(r.width, r.height);
    }
}

class EnemyMarkerDraw : public LevelRunScene {
protected:
    const Engine::DrawList2D& Gui() { return Engine::Renderer::GuiDrawList(); }
    size_t MarkerQuads(const Enemy& e) {
        size_t n = 0;
        for (const Engine::DrawCmd2D& cmd : Gui().commands)
            if (cmd.texture == e.outOfBounds.get()) n += cmd.indexCount / 6;
        return n;
    }
};

TEST_F(EnemyMarkerDraw, DrawsOnlyForAFightingEnemyOutOfView) {
    MakeCamera({0, 1.5f, 0}, {0, 0, 1});
    StartGame();
    // Close to the player (EnemiesClose) but behind the camera, and one in plain view.
    Enemy* behind = SpawnEnemy({0, 0, -3.0f});
    Enemy* inView = SpawnEnemy({0, 0, 5.0f});
    behind->nextAttack = inView->nextAttack = 1000.0f;
    inView->outOfBounds = std::make_shared<Engine::Texture2D>(2, 2);  // tell the two markers apart
    Step(3);  // the GUI pass exists from the first frame that draws; check the next one
    ASSERT_TRUE(behind->canvas->GetGameObject().ActiveSelf());
    EXPECT_EQ(MarkerQuads(*behind), 1u);
    EXPECT_EQ(MarkerQuads(*inView), 0u);

    // Pin the drawn quad to the screen margins: vertices are in screen pixels (origin bottom left).
    for (const Engine::Vertex2D& v : Gui().vertices) {
        EXPECT_GE(v.x, 32.0f);
        EXPECT_LE(v.x, 800.0f);
        EXPECT_GE(v.y, 0.0f);
        EXPECT_LE(v.y, 600.0f - 32.0f);
    }

    SetSector(1);  // the fight moves on: no health bar, no marker
    Step();
    EXPECT_FALSE(behind->canvas->GetGameObject().ActiveSelf());
    EXPECT_EQ(MarkerQuads(*behind), 0u);
}

}  // namespace
}  // namespace LevelRunTest
