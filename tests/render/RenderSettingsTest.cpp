// Dynamic-resolution and frame-timing bookkeeping, headless.
#include <cmath>
#include <limits>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/FrameTimingManager.h"
#include "engine/render/ScalableBufferManager.h"
#include "engine/render/ScreenCapture.h"

using namespace Engine;

namespace {

// Checks the static render settings without a window: buffer scaling, frame timings, quality
// settings, screenshots and shadow map sizes. The fixture creates a new App, calls
// GraphicsSettings::Reset and sets a 1280 x 720 screen, so the tests can count on full scale and
// that size. Most checks follow one pattern: set a value through a static call, then read the
// derived result back. Frame timings need one more step, because recorded frames become readable
// only after a capture.
class RenderSettingsTest : public RenderTest::HeadlessFixture {};

TEST_F(RenderSettingsTest, ResizeBuffersScalesTheSceneTarget) {
    Renderer renderer(nullptr);
    // With no scale requested, the scene target has the fixture's screen size.
    EXPECT_EQ(renderer.SceneWidth(), 1280);
    EXPECT_EQ(renderer.SceneHeight(), 720);
    // 1280 * 0.6 is 768 and 720 * 0.6 is 432. The existing renderer must report the new size
    // without being recreated.
    ScalableBufferManager::ResizeBuffers(0.6f, 0.6f);
    EXPECT_EQ(renderer.SceneWidth(), 768);
    EXPECT_EQ(renderer.SceneHeight(), 432);
    // A window resize keeps the scale.
    Input::SetScreenSize(1000, 500);
    EXPECT_EQ(renderer.SceneWidth(), 600);
    EXPECT_EQ(renderer.SceneHeight(), 300);
    // The two factors are independent: the width stays at 1000 while the height is halved from 500
    // to 250.
    ScalableBufferManager::ResizeBuffers(1.0f, 0.5f);
    EXPECT_EQ(renderer.SceneWidth(), 1000);
    EXPECT_EQ(renderer.SceneHeight(), 250);
}

TEST_F(RenderSettingsTest, ResizeBuffersClampsOddRequests) {
    struct Case {
        float request;
        float stored;
    };
    // Requests above 1 are cut to 1 and tiny positive ones are raised to kMinScale. Zero, negative
    // and NaN requests are no usable scale and give full size, not the minimum.
    const Case cases[] = {{0.83f, 0.83f},
                          {1.0f, 1.0f},
                          {1.5f, 1.0f},
                          {0.01f, ScalableBufferManager::kMinScale},
                          {0.0f, 1.0f},
                          {-2.0f, 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const Case& c : cases) {
        ScalableBufferManager::ResizeBuffers(c.request, c.request);
        // NaN equals nothing, itself included, so a stored NaN would fail here. The streamed
        // request tells which row broke.
        EXPECT_FLOAT_EQ(ScalableBufferManager::WidthScaleFactor(), c.stored) << c.request;
        EXPECT_FLOAT_EQ(ScalableBufferManager::HeightScaleFactor(), c.stored) << c.request;
    }
    // A tiny screen never gets a zero-sized target.
    Input::SetScreenSize(3, 3);
    // A tenth of 3 pixels is 0.3, less than one whole pixel, so the size has to be held at 1 or
    // more on each axis.
    ScalableBufferManager::ResizeBuffers(0.1f, 0.1f);
    int w = 0, h = 0;
    ScalableBufferManager::ScaledSize(3, 3, w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
}

TEST_F(RenderSettingsTest, LatestTimingsComeFromTheCapturedSnapshotNewestFirst) {
    FrameTiming out[3];
    // Capturing an empty ring is allowed and leaves a snapshot with no frames.
    FrameTimingManager::CaptureFrameTimings();
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(2, out), 0u) << "nothing recorded yet";

    // Frame i takes i on the CPU and 10 * i on the GPU, so a value read back names the frame it
    // came from.
    for (int i = 1; i <= 3; ++i) FrameTimingManager::RecordFrame(FrameTiming{i * 1.0, i * 10.0});
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(2, out), 0u) << "not captured yet";
    FrameTimingManager::CaptureFrameTimings();
    // An assert, because the lines below read both entries. Frame 3 comes first, then frame 2.
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(2, out), 2u);
    EXPECT_DOUBLE_EQ(out[0].cpuFrameTime, 3.0);
    EXPECT_DOUBLE_EQ(out[0].gpuFrameTime, 30.0);
    EXPECT_DOUBLE_EQ(out[1].cpuFrameTime, 2.0);
    // More requested than recorded, or than the buffer holds.
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(10, out), 3u);
    // The count is the smallest of the request, the frames captured and the room in the span: 10,
    // 3 and 1 give 1.
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(10, std::span<FrameTiming>(out, 1)), 1u);

    // The ring keeps only the newest frames.
    for (int i = 4; i <= 20; ++i) FrameTimingManager::RecordFrame(FrameTiming{i * 1.0, 0.0});
    FrameTimingManager::CaptureFrameTimings();
    // Two slots more than the ring holds, so the ring and not the output array limits the count.
    FrameTiming many[FrameTimingManager::kCapacity + 2];
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(100, many), FrameTimingManager::kCapacity);
    EXPECT_DOUBLE_EQ(many[0].cpuFrameTime, 20.0);
    // The newest frame is 20 and the oldest one kept is 13, which makes 8 frames. Changing
    // kCapacity means changing this number too.
    EXPECT_DOUBLE_EQ(many[FrameTimingManager::kCapacity - 1].cpuFrameTime, 13.0);
}

TEST_F(RenderSettingsTest, QualitySettingsAndReset) {
    GraphicsSettings::SetActiveTier(GraphicsTier::Tier1);
    GraphicsSettings::SetShadows(ShadowQuality::Disable);
    GraphicsSettings::SetTargetFrameRate(60);
    // A refused value leaves the old distance in place, so the check below only needs it to be
    // positive.
    GraphicsSettings::SetShadowDistance(-5.0f);  // refused
    EXPECT_EQ(GraphicsSettings::ActiveTier(), GraphicsTier::Tier1);
    EXPECT_EQ(GraphicsSettings::Shadows(), ShadowQuality::Disable);
    EXPECT_EQ(GraphicsSettings::TargetFrameRate(), 60);
    EXPECT_GT(GraphicsSettings::ShadowDistance(), 0.0f);
    // The scale and the timings live in other classes, yet GraphicsSettings::Reset has to clear
    // them as well. Both are changed here so that the checks after the reset mean something.
    ScalableBufferManager::ResizeBuffers(0.5f, 0.5f);
    FrameTimingManager::RecordFrame(FrameTiming{});

    GraphicsSettings::Reset();
    EXPECT_EQ(GraphicsSettings::ActiveTier(), GraphicsTier::Tier3);
    EXPECT_EQ(GraphicsSettings::Shadows(), ShadowQuality::All);
    EXPECT_FLOAT_EQ(ScalableBufferManager::WidthScaleFactor(), 1.0f);
    // The snapshot is taken again after the reset, so a count of 0 shows that the recorded frame
    // itself is gone.
    FrameTimingManager::CaptureFrameTimings();
    FrameTiming out[1];
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(1, out), 0u);
}

TEST_F(RenderSettingsTest, HeadlessCaptureHasTheSuperSizedShape) {
    Input::SetScreenSize(64, 48);
    auto shot = ScreenCapture::CaptureScreenshotAsTexture(2);
    ASSERT_TRUE(shot);
    // The factor multiplies both sides: 64 * 2 is 128 and 48 * 2 is 96.
    EXPECT_EQ(shot->Width(), 128);
    EXPECT_EQ(shot->Height(), 96);
    EXPECT_EQ(shot->GetPixel(5, 5), Color::Black());
    // Factor 0 counts as 1, so the picture keeps the screen's width.
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture(0)->Width(), 64);
}

TEST_F(RenderSettingsTest, AHugeCaptureFactorIsCappedWithOneLine) {
    Input::SetScreenSize(1024, 1);  // a thin screen keeps the capped picture small
    Log::Capture lines;
    // 1024 * 4194304 is 2^32: in int it would wrap to 0.
    for (int factor : {4194304, 1 << 30, std::numeric_limits<int>::max()}) {
        // Clearing on each pass makes the count below mean one error per capture, not a running
        // total.
        lines.Clear();
        auto shot = ScreenCapture::CaptureScreenshotAsTexture(factor);
        ASSERT_TRUE(shot) << factor;
        EXPECT_EQ(shot->Width(), 16384) << factor;
        EXPECT_EQ(shot->Height(), 16) << factor;
        EXPECT_EQ(lines.Count(LogLevel::Error), 1u) << factor;
        EXPECT_TRUE(lines.Contains("using 16")) << factor;
    }
    // With a limit of 16384 per side, 12 * 1280 = 15360 fits but 13 * 1280 = 16640 does not, so 13
    // drops to 12.
    EXPECT_EQ(ScreenCapture::FitSuperSize(12, 1280, 720), 12);
    EXPECT_EQ(ScreenCapture::FitSuperSize(13, 1280, 720), 12);
    // 16384 / 20000 is 0 in whole numbers, so the result has to be raised to 1.
    EXPECT_EQ(ScreenCapture::FitSuperSize(3, 20000, 10), 1) << "a screen wider than any texture still gets factor 1";
}

}  // namespace

TEST_F(RenderSettingsTest, ShadowMapShrinksOnLowerTiersAndSoftwareGpusGetTier2) {
    struct Case {
        ShadowResolution resolution;
        GraphicsTier tier;
        int size;
    };
    // Each tier below Tier3 halves the side: Medium goes 1024, 512, 256. Low on Tier1 is 128, two
    // halvings down from 512.
    const Case cases[] = {
        {ShadowResolution::Medium, GraphicsTier::Tier3, 1024}, {ShadowResolution::Medium, GraphicsTier::Tier2, 512},
        {ShadowResolution::Medium, GraphicsTier::Tier1, 256},  {ShadowResolution::High, GraphicsTier::Tier3, 2048},
        {ShadowResolution::High, GraphicsTier::Tier2, 1024},   {ShadowResolution::Low, GraphicsTier::Tier1, 128},
    };
    // Both inputs are set on each pass, so the rows do not depend on their order.
    for (const Case& c : cases) {
        GraphicsSettings::SetShadowResolution(c.resolution);
        GraphicsSettings::SetActiveTier(c.tier);
        EXPECT_EQ(GraphicsSettings::ShadowMapSize(), c.size)
            << static_cast<int>(c.resolution) << " on tier " << static_cast<int>(c.tier);
    }
    // Software renderers are recognised by device name, even when version details follow it. Other
    // names get the top tier.
    EXPECT_EQ(GraphicsSettings::TierForDevice("llvmpipe (LLVM 15.0.6, 256 bits)"), GraphicsTier::Tier2);
    EXPECT_EQ(GraphicsSettings::TierForDevice("softpipe"), GraphicsTier::Tier2);
    EXPECT_EQ(GraphicsSettings::TierForDevice("Mali-G78"), GraphicsTier::Tier3);
    EXPECT_EQ(GraphicsSettings::TierForDevice(""), GraphicsTier::Tier3);
}
