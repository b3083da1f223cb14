// Rendering under a real GL context (Xvfb in CI): known scenes captured and probed.
// Skipped with a message where no window or GL context can be made.
#include <cmath>

#include "RenderTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/FrameTimingManager.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScalableBufferManager.h"
#include "engine/render/ScreenCapture.h"

using namespace Engine;

namespace {

// Opens a small hidden window, draws known scenes through a real Renderer and compares pixels and
// statistics with values worked out by hand. The fixture creates the window first and then the
// renderer on top of it, and releases them in reverse. A test builds its scene, captures a
// screenshot or runs RenderScene, and reads the renderer's statistics afterwards. Most scene
// probes go through the camera's projection, so they follow the objects and not fixed pixels.
constexpr int kW = 320, kH = 180;

class GlRenderTest : public RenderTest::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        WindowConfig cfg;
        cfg.width = kW;
        cfg.height = kH;
        cfg.hidden = true;
        // Keeps one window unit equal to one pixel, which the size checks and fixed probe
        // positions rely on.
        cfg.highDpi = false;
        cfg.vsync = false;
        window_ = Window::Open(cfg);
        // A skip leaves SetUp at once and GoogleTest does not run the test body, but TearDown
        // still runs. It may therefore find the renderer, or both pointers, still empty, and
        // resetting an empty unique_ptr does nothing.
        if (!window_) GTEST_SKIP() << "no window / GL context here (needs a display, e.g. xvfb-run)";
        Input::SetScreenSize(kW, kH);
        renderer_ = std::make_unique<Renderer>(window_.get());
        if (!renderer_->HasGpu()) GTEST_SKIP() << "GL context without working shaders";
    }
    void TearDown() override {
        // The renderer goes first, while the window and its GL context still exist; the window is
        // released last, after the base fixture has cleaned up.
        renderer_.reset();
        HeadlessFixture::TearDown();
        window_.reset();
    }

    MeshRenderer* AddObject(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 pos,
                            Vector3 scale = {1, 1, 1}) {
        GameObject* go = GameObject::Create(mesh->name);
        go->GetTransform().SetPosition(pos);
        go->GetTransform().SetLocalScale(scale);
        return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }

    // Alpha is not compared. The default tolerance of 0.03 allows about 7 of 255 levels for
    // rounding and blending.
    static void ExpectColor(const Texture2D& img, int x, int y, Color want, const char* what, float tol = 0.03f) {
        const Color c = img.GetPixel(x, y);
        EXPECT_NEAR(c.r, want.r, tol) << what << " at " << x << "," << y;
        EXPECT_NEAR(c.g, want.g, tol) << what << " at " << x << "," << y;
        EXPECT_NEAR(c.b, want.b, tol) << what << " at " << x << "," << y;
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(GlRenderTest, KnownSceneCapturedAtFactorTwo) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->backgroundColor = Color::Blue();
    auto cube = MeshBuilder::Box({2, 2, 2});
    AddObject(cube, Material::Create(Color::Red(), ShadingMode::Unlit), {0, 0, 0});
    AddObject(cube, Material::Create(Color::Green(), ShadingMode::Unlit), {4, 0, 0});
    AddObject(cube, Material::Create(Color{1, 1, 1, 0.5f}, ShadingMode::Unlit, true), {-4, 0, 0});
    // UI over the scene, then the immediate GUI over the UI.
    Renderer::UiDrawList().AddQuad({10, 10, 20, 20}, {0, 0, 1, 1}, Color::White(), nullptr);
    // Covers 15 to 25 on both axes, entirely inside the UI quad's 10 to 30, so both the overlap
    // and a white border can be probed.
    Renderer::GuiDrawList().AddQuad({15, 15, 10, 10}, {0, 0, 1, 1}, Color::Black(), nullptr);

    renderer_->RenderScene();
    auto shot = ScreenCapture::CaptureScreenshotAsTexture(2);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 2 * kW);
    ASSERT_EQ(shot->Height(), 2 * kH);

    // Where the projection says each object is, in the doubled picture.
    auto at = [&](Vector3 world, int& x, int& y) {
        // Screen points are in window pixels, while the capture has twice as many on each axis.
        const Vector3 s = cam->WorldToScreenPoint(world);
        x = static_cast<int>(s.x * 2.0f);
        y = static_cast<int>(s.y * 2.0f);
    };
    int x = 0, y = 0;
    // z = -1 is the face of the 2-unit cube that looks toward the camera.
    at({0, 0, -1}, x, y);
    ExpectColor(*shot, x, y, Color::Red(), "red cube in the centre");
    at({4, 0, -1}, x, y);
    ExpectColor(*shot, x, y, Color::Green(), "green cube on the right");
    at({-4, 0, -1}, x, y);
    // Half white plus half blue: (0.5, 0.5, 0.5 + 0.5).
    ExpectColor(*shot, x, y, Color{0.5f, 0.5f, 1.0f}, "half-transparent white over blue");
    ExpectColor(*shot, 2 * kW - 5, 2 * kH - 5, Color::Blue(), "background");
    // Capture pixel 24 is UI position 12, inside the white quad but outside the black one. Pixel
    // 40 is position 20, inside both, and pixel 70 is position 35, outside both.
    ExpectColor(*shot, 24, 24, Color::White(), "UI quad, doubled");
    ExpectColor(*shot, 40, 40, Color::Black(), "GUI quad drawn over the UI");
    ExpectColor(*shot, 70, 70, Color::Blue(), "outside both quads");

    // The PNG of the capture has the doubled size and the same colours.
    Texture2D rgb(shot->Width(), shot->Height(), TextureFormat::RGB8);
    // RGB8 has no alpha channel, so only colour goes into the PNG.
    rgb.SetPixels(shot->GetPixels());
    const std::vector<uint8_t> png = rgb.EncodeToPNG();
    auto decoded = Texture2D::DecodeImage(png, "capture");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 2 * kW);
    EXPECT_EQ(decoded->Height(), 2 * kH);
    // x and y still hold the transparent cube's position from the last probe, so the centre is
    // projected again.
    at({0, 0, -1}, x, y);
    ExpectColor(*decoded, x, y, Color::Red(), "red in the PNG");
    ExpectColor(*decoded, 24, 24, Color::White(), "UI in the PNG");
}

TEST_F(GlRenderTest, TransparentObjectsBlendBackToFront) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->backgroundColor = Color::Black();
    auto quad = MeshBuilder::Box({4, 4, 0.1f});
    // Registered near-first: the renderer must still draw the far one first.
    AddObject(quad, Material::Create(Color{1, 0, 0, 0.5f}, ShadingMode::Unlit, true), {0, 0, 0});
    AddObject(quad, Material::Create(Color{0, 0, 1, 0.5f}, ShadingMode::Unlit, true), {0, 0, 2});
    // The capture draws the scene itself, so no RenderScene call is needed before it. Blending in
    // the wrong order would give (0.25, 0, 0.5) instead.
    auto shot = ScreenCapture::CaptureScreenshotAsTexture(1);
    // Blue over black gives 0.5 blue; red over that gives (0.5, 0, 0.25).
    ExpectColor(*shot, kW / 2, kH / 2, Color{0.5f, 0.0f, 0.25f}, "near red over far blue");
}

TEST_F(GlRenderTest, ShadowsDarkenTheGroundAndTheSwitchTurnsThemOff) {
    Camera* cam = MakeCamera({0, 10, 0}, Quaternion::Euler(90, 0, 0));
    GraphicsSettings::SetAmbientLight(Color{0.1f, 0.1f, 0.1f});
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetRotation(Quaternion::Euler(60, 0, 0));  // down and toward +z
    Light* light = sun->AddComponent<Light>();
    // Full strength removes all sunlight in the shadow, leaving exactly the ambient 0.1 to compare
    // with. The low intensity below keeps lit ground under 1, where clamping would hide errors.
    light->shadowStrength = 1.0f;
    light->intensity = 0.5f;
    light->shadows = LightShadows::Hard;
    AddObject(MeshBuilder::Plane(20, 20), Material::Create(Color::White()), {0, 0, 0});
    AddObject(MeshBuilder::Box(), Material::Create(Color::Red()), {0, 1.5f, 0});

    // Captures anew on each call, so a setting changed between two probes shows up in the second.
    auto probe = [&](Vector3 ground) {
        auto shot = ScreenCapture::CaptureScreenshotAsTexture(1);
        const Vector3 s = cam->WorldToScreenPoint(ground);
        return shot->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // 0.5 x 0.866 is about 0.433, so lit ground should read about 0.533 with ambient added.
    const float sunOnGround = 0.5f * std::sin(60.0f * Mathf::Deg2Rad);  // intensity x (n . -lightDir)
    const Color lit = probe({0, 0, -1.5f});
    // The box spans y from 1 to 2, and the light moves about 0.58 along z for each unit it falls,
    // so the shadow covers z from about 0.08 to 1.65. At 1.3 the ground is shadowed yet not hidden
    // under the box from above.
    const Color shadowed = probe({0, 0, 1.3f});
    EXPECT_NEAR(lit.r, 0.1f + sunOnGround, 0.03f);
    EXPECT_NEAR(shadowed.r, 0.1f, 0.03f) << "only ambient where the box blocks the sun";

    GraphicsSettings::SetShadows(ShadowQuality::Disable);
    EXPECT_NEAR(probe({0, 0, 1.3f}).r, lit.r, 0.03f) << "shadows switched off";
}

TEST_F(GlRenderTest, FramesReportTimingsAndDynamicResolutionKeepsDrawing) {
    MakeCamera({0, 0, -10});
    AddObject(MeshBuilder::Box(), Material::Create(Color::Red()), {0, 0, 0});
    // Set before the frames are drawn: the scene is rendered at half size on each axis, 160 pixels
    // wide, while the window stays at 320.
    ScalableBufferManager::ResizeBuffers(0.5f, 0.5f);
    for (int i = 0; i < 8; ++i) {
        // These three calls, in this order, make up one whole frame.
        renderer_->RenderScene();
        renderer_->Composite();
        renderer_->Present();
    }
    EXPECT_EQ(renderer_->SceneWidth(), kW / 2);
    EXPECT_GT(renderer_->Stats().drawCalls, 0u);
    // Must come before GetLatestTimings, which returns how many entries it filled. Only one is
    // guaranteed by the assertion, so only t[0] is read.
    FrameTimingManager::CaptureFrameTimings();
    FrameTiming t[2];
    ASSERT_GE(FrameTimingManager::GetLatestTimings(2, t), 1u);
    EXPECT_GE(t[0].cpuFrameTime, 0.0);
    EXPECT_GE(t[0].gpuFrameTime, 0.0);
    EXPECT_FLOAT_EQ(t[0].widthScale, 0.5f);
}

TEST_F(GlRenderTest, ParticlesDrawAsCameraFacingQuads) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->backgroundColor = Color::Black();
    GameObject* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSpeed = ParticleRange(0.0f);
    // Large enough to cover the centre pixel from 10 units away, yet too small to reach the corner
    // probed as background.
    ps->startSize = ParticleRange(4.0f);
    ps->startColor = ps->startColorMax = Color::Yellow();
    ps->shape = ParticleSystemShapeType::Point;
    ps->Emit(1);
    ASSERT_EQ(ps->ParticleCount(), 1);
    auto shot = ScreenCapture::CaptureScreenshotAsTexture(1);
    ExpectColor(*shot, kW / 2, kH / 2, Color::Yellow(), "particle centre");
    ExpectColor(*shot, 3, 3, Color::Black(), "background");
    EXPECT_EQ(renderer_->Stats().particles, 1u);
}

TEST_F(GlRenderTest, SharedMeshesDrawAsOneInstancedBatch) {
    MakeCamera({0, 0, -30});
    auto cube = MeshBuilder::Box();
    auto red = Material::Create(Color::Red()), blue = Material::Create(Color::Blue());
    for (int i = 0; i < 20; ++i) AddObject(cube, i % 2 ? red : blue, {static_cast<float>(i - 10), 0, 0});
    AddObject(cube, red, {0, 0, -100});  // behind the camera: culled
    // A shadow pass would need draw calls of its own, and the count below is meant for the scene
    // alone.
    GraphicsSettings::SetShadows(ShadowQuality::Disable);
    renderer_->RenderScene();
    EXPECT_EQ(renderer_->Stats().instances, 20u);
    EXPECT_EQ(renderer_->Stats().culled, 1u);
    EXPECT_EQ(renderer_->Stats().drawCalls, 1u) << "one mesh, one shading: one draw whatever the colours";
}

}  // namespace
