// Performancer: the frame-rate cap, shadows on the weakest tier, the scale decision with its
// hold-offs and the timing step, fed through the engine's frame-timing statistics.

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameTimingManager.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/ScalableBufferManager.h"
#include "kit/Performancer.h"

namespace {

using Engine::FrameTimingManager;
using Engine::GraphicsSettings;
using Engine::ScalableBufferManager;
using Olvesk::GameKit::Performancer;

// Frames of 0.125 s: the 0.25 s hold-off lasts exactly two frames, the 0.75 s one six.
constexpr float kDt = 0.125f;

class PerformancerTest : public ::testing::Test {
protected:
    PerformancerTest() {
        GraphicsSettings::Reset();
        FrameTimingManager::Reset();
    }
    ~PerformancerTest() override { GraphicsSettings::Reset(); }

    Performancer* Make(const char* name = "performance") {
        return Engine::GameObject::Create(name)->AddComponent<Performancer>();
    }
    // The renderer's view of the latest frames: enough of them for every request.
    static void Frames(double cpu, double gpu) {
        for (int i = 0; i < 2; ++i) FrameTimingManager::RecordFrame({cpu, gpu});
    }
    // A marker in the buffer scale shows whether a frame asked for a resize.
    static void Mark() { ScalableBufferManager::ResizeBuffers(0.9f, 0.9f); }
    static bool Resized() { return ScalableBufferManager::WidthScaleFactor() != 0.9f; }

    // Runs frames until the measured time has reached a decision: one frame to read it, one
    // to use it.
    void Settle() { app.Run(2, kDt); }

    Engine::App app;
};

TEST_F(PerformancerTest, CapsTheFrameRateAndTurnsShadowsOffOnlyOnTheLowestTier) {
    struct Case {
        Engine::GraphicsTier tier;
        Engine::ShadowQuality expected;
    };
    const Case cases[] = {{Engine::GraphicsTier::Tier1, Engine::ShadowQuality::Disable},
                          {Engine::GraphicsTier::Tier2, Engine::ShadowQuality::All},
                          {Engine::GraphicsTier::Tier3, Engine::ShadowQuality::All}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.tier));
        GraphicsSettings::Reset();
        Performancer::ResetStatics();
        GraphicsSettings::SetShadows(Engine::ShadowQuality::All);
        GraphicsSettings::SetActiveTier(k.tier);
        auto* p = Engine::GameObject::Create("p")->AddComponent<Performancer>(45, 0.6f);
        EXPECT_EQ(GraphicsSettings::TargetFrameRate(), 45);
        EXPECT_EQ(GraphicsSettings::Shadows(), k.expected);
        Engine::DestroyImmediate(&p->GetGameObject());
    }
}

TEST_F(PerformancerTest, TheFirstTwoFramesRequestNoTimings) {
    Frames(8, 8);
    Mark();
    Performancer* p = Make();
    Engine::Log::Capture log;
    app.Run(2, kDt);
    EXPECT_EQ(p->FrameCount(), 2u);
    EXPECT_EQ(p->CpuFrameTime(), 0.0);
    EXPECT_EQ(p->GpuFrameTime(), 0.0);
    EXPECT_EQ(Performancer::FrameTime(), 0.0);
    EXPECT_EQ(p->WidthScale(), 1.0f);  // 16.6 / 0 is infinite, clamped to 1
    EXPECT_FALSE(Resized());
    EXPECT_TRUE(log.Lines().empty());

    app.Step(kDt);  // the third frame reads the timings ...
    EXPECT_EQ(p->CpuFrameTime(), 8.0);
    EXPECT_EQ(p->GpuFrameTime(), 8.0);
    EXPECT_EQ(Performancer::FrameTime(), 0.0);  // ... which the next frame uses
    app.Step(kDt);
    EXPECT_EQ(Performancer::FrameTime(), 16.0);
    EXPECT_DOUBLE_EQ(Performancer::FPS(), 62.5);
}

TEST_F(PerformancerTest, FrameTimeDecidesTheScale) {
    struct Case {
        double cpu, gpu;
        float scale;
    };
    const Case cases[] = {
        {8, 8, 1.0f},      // 16.6 / 16 = 1.0375, clamped to 1
        {20, 13.2, 0.6f},  // 16.6 / 33.2 = 0.5, clamped to the floor
        {12, 8, 0.83f},    // between the bounds
        {16.6, 0, 1.0f},   // exactly on target
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cpu + k.gpu);
        Performancer::ResetStatics();
        FrameTimingManager::Reset();
        Frames(k.cpu, k.gpu);
        Mark();
        Performancer* p = Make();
        app.Run(4, kDt);
        EXPECT_NEAR(p->WidthScale(), k.scale, 1e-6f);
        EXPECT_EQ(p->HeightScale(), p->WidthScale());
        if (k.scale < 1.0f) {
            EXPECT_NEAR(ScalableBufferManager::WidthScaleFactor(), k.scale, 1e-6f);
            EXPECT_NEAR(ScalableBufferManager::HeightScaleFactor(), k.scale, 1e-6f);
            EXPECT_FLOAT_EQ(p->Delay(), 0.25f);
        } else {
            EXPECT_FALSE(Resized());  // unchanged at full size: no request at all
            EXPECT_EQ(p->Delay(), 0.0f);
        }
        Engine::DestroyImmediate(&p->GetGameObject());
    }
}

TEST_F(PerformancerTest, ShrinksFastAndGrowsBackSlowly) {
    Frames(8, 8);
    Performancer* p = Make();
    app.Run(4, kDt);
    ASSERT_EQ(p->WidthScale(), 1.0f);

    Frames(20, 13.2);  // a heavy stretch
    Settle();
    ASSERT_NEAR(p->WidthScale(), 0.6f, 1e-6f);
    EXPECT_NEAR(ScalableBufferManager::WidthScaleFactor(), 0.6f, 1e-6f);

    Frames(8, 8);  // fast again: the hold-off of 0.25 s runs first
    app.Run(2, kDt);
    EXPECT_NEAR(p->WidthScale(), 0.6f, 1e-6f);
    app.Step(kDt);
    EXPECT_EQ(p->WidthScale(), 1.0f);
    EXPECT_EQ(ScalableBufferManager::WidthScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(p->Delay(), 0.75f);

    Frames(20, 13.2);  // a growth holds decisions off for 0.75 s
    app.Run(6, kDt);
    EXPECT_EQ(p->WidthScale(), 1.0f);
    app.Step(kDt);
    EXPECT_NEAR(p->WidthScale(), 0.6f, 1e-6f);
}

TEST_F(PerformancerTest, DecisionsWaitWhileTimeStandsStillButTimingGoesOn) {
    Frames(20, 13.2);
    Performancer* p = Make();
    app.Run(4, kDt);
    ASSERT_NEAR(p->WidthScale(), 0.6f, 1e-6f);

    Engine::Time::SetTimeScale(0.0f);
    Frames(8, 8);
    app.Run(50, kDt);
    EXPECT_NEAR(p->WidthScale(), 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(p->Delay(), 0.25f);
    EXPECT_EQ(Performancer::FrameTime(), 16.0);

    Engine::Time::SetTimeScale(1.0f);
    app.Run(3, kDt);
    EXPECT_EQ(p->WidthScale(), 1.0f);
}

TEST_F(PerformancerTest, MissingTimingsAreLoggedAndKeepTheFullScale) {
    Performancer* p = Make();
    Engine::Log::Capture log;
    app.Run(4, kDt);
    EXPECT_TRUE(log.Contains("Skipping frame 3, didn't get enough frame timings."));
    EXPECT_TRUE(log.Contains("Skipping frame 4, didn't get enough frame timings."));
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 2u);
    EXPECT_EQ(p->WidthScale(), 1.0f);
    EXPECT_EQ(Performancer::FrameTime(), 0.0);

    FrameTimingManager::RecordFrame({30, 30});  // a single frame is not enough
    app.Step(kDt);
    EXPECT_EQ(p->CpuFrameTime(), 0.0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 3u);
}

TEST_F(PerformancerTest, OneScalerForTheRun) {
    Engine::GameObject* rig = Engine::GameObject::Create("rig");
    Engine::GameObject* go = Engine::GameObject::Create("performance", &rig->GetTransform());
    Performancer* first = go->AddComponent<Performancer>();
    EXPECT_EQ(Performancer::Instance(), first);
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);  // made a root to survive loads

    GraphicsSettings::SetTargetFrameRate(60);
    Engine::Ref<Engine::GameObject> second(Engine::GameObject::Create("late"));
    second->AddComponent<Performancer>(30, 0.5f);
    EXPECT_FALSE(second);  // gone at once
    EXPECT_EQ(Performancer::Instance(), first);
    EXPECT_EQ(GraphicsSettings::TargetFrameRate(), 60);  // the duplicate changed nothing
    Engine::Log::Capture quiet;                          // no timings here: frame 3 says so
    app.Run(3, kDt);
    EXPECT_EQ(first->FrameCount(), 3u);
}

}  // namespace
