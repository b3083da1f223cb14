// A level-sized scene drawn at 1280x720: 8 merged buildings, 40 characters of 10 parts,
// 100 projectiles, a ground plane, sun with shadows and a HUD of a few hundred quads.
// BM_FrontEnd builds the frame headless (culling, batching, particles: what every frame pays
// on the CPU before GL); BM_LevelFrame draws it too and needs a display (xvfb-run uses Mesa's
// software renderer); without one it reports an error instead of numbers.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTimingManager.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScalableBufferManager.h"

using namespace Engine;

namespace {

// Build must run once before Animate or FillHud: it fills the two vectors that Animate walks and
// creates the textures that FillHud points at, and a second call would append another full set.
// The transforms are plain pointers to parts of the game objects, which this struct does not own.
struct LevelScene {
    std::vector<Transform*> characters;
    std::vector<Transform*> projectiles;
    std::shared_ptr<Texture2D> atlas, icon;

    void Build() {
        auto box = MeshBuilder::Box();
        // Low-poly, as the game's characters are: 8 segments around, few rings.
        auto sphere = MeshBuilder::Sphere(0.5f, 8, 4);
        auto capsule = MeshBuilder::Capsule(0.5f, 2.0f, 8, 1);
        auto cylinder = MeshBuilder::Cylinder(0.5f, 1.0f, 8);
        auto lit = [](Color c) { return Material::Create(c); };

        GameObject* ground = GameObject::Create("Ground");
        // The floor only receives shadows (as in the game's scenes): it has nothing below to shade.
        ground->AddComponent<MeshRenderer>(MeshBuilder::Plane(200, 200), lit(Color{0.45f, 0.6f, 0.4f}))->castShadows =
            false;

        // Buildings: a floor, four walls, four pillars and a roof rim, merged into one mesh each.
        for (int b = 0; b < 8; ++b) {
            // The parts hold raw mesh pointers, so box and cylinder have to stay alive until
            // Combine has read them.
            std::vector<MeshPart> parts;
            // Green drops with b % 3, giving 0.75, 0.70 and 0.65 in turn, so neighbouring
            // buildings differ in tint.
            const Color wall{0.8f, 0.75f - 0.05f * static_cast<float>(b % 3), 0.7f};
            parts.push_back(
                {box.get(), {0, 0.25f, 0}, Quaternion::Identity(), {10, 0.5f, 10}, Color{0.6f, 0.6f, 0.65f}});
            parts.push_back({box.get(), {0, 2, 5}, Quaternion::Identity(), {10, 3, 0.3f}, wall});
            parts.push_back({box.get(), {0, 2, -5}, Quaternion::Identity(), {10, 3, 0.3f}, wall});
            parts.push_back({box.get(), {5, 2, 0}, Quaternion::Identity(), {0.3f, 3, 4}, wall});
            parts.push_back({box.get(), {-5, 2, 0}, Quaternion::Identity(), {0.3f, 3, 4}, wall});
            for (int p = 0; p < 4; ++p) {
                // The two low bits of p choose the corner: p = 1 gives (5, -5), p = 2 gives (-5,
                // 5) and p = 3 gives (5, 5).
                const float x = (p & 1) ? 5.0f : -5.0f, z = (p & 2) ? 5.0f : -5.0f;
                parts.push_back(
                    {cylinder.get(), {x, 2, z}, Quaternion::Identity(), {0.8f, 4, 0.8f}, Color{0.5f, 0.5f, 0.55f}});
            }
            parts.push_back(
                {box.get(), {0, 3.8f, 0}, Quaternion::Identity(), {10.5f, 0.3f, 10.5f}, Color{0.7f, 0.4f, 0.3f}});
            GameObject* go = GameObject::Create("Building");
            // Two rows of four, 14 units apart: b = 5 is column 1, row 1 and lands at (-7, 0, 20).
            go->GetTransform().SetPosition(
                {static_cast<float>((b % 4) * 14 - 21), 0, static_cast<float>((b / 4) * 14 + 6)});
            // Colours travel with the parts, so the material is plain white. Every building gets
            // its own mesh and its own material, unlike the characters below, which share theirs.
            go->AddComponent<MeshRenderer>(MeshBuilder::Combine(parts, "Building"), Material::Create(Color::White()));
        }

        // Characters: a root with ten parts sharing four meshes.
        const Color skins[4] = {{0.9f, 0.3f, 0.3f}, {0.3f, 0.5f, 0.9f}, {0.3f, 0.8f, 0.4f}, {0.9f, 0.8f, 0.3f}};
        std::shared_ptr<Material> bodies[4];
        // Materials are created once and handed out by shared pointer, so the 40 characters use
        // six between them: four bodies, skin and dark.
        for (int i = 0; i < 4; ++i) bodies[i] = lit(skins[i]);
        auto skin = lit(Color{0.95f, 0.8f, 0.65f});
        auto dark = lit(Color{0.2f, 0.2f, 0.25f});
        struct Part {
            std::shared_ptr<Mesh> mesh;
            Vector3 pos, scale;
            int material;  // -1 skin, -2 dark, else body
        };
        const Part layout[10] = {
            {capsule, {0, 1.1f, 0}, {0.7f, 0.45f, 0.5f}, 0},
            {sphere, {0, 1.9f, 0}, {0.5f, 0.5f, 0.5f}, -1},
            {capsule, {-0.45f, 1.1f, 0}, {0.2f, 0.3f, 0.2f}, 0},
            {capsule, {0.45f, 1.1f, 0}, {0.2f, 0.3f, 0.2f}, 0},
            {sphere, {-0.45f, 0.7f, 0}, {0.18f, 0.18f, 0.18f}, -1},
            {sphere, {0.45f, 0.7f, 0}, {0.18f, 0.18f, 0.18f}, -1},
            {capsule, {-0.18f, 0.35f, 0}, {0.25f, 0.35f, 0.25f}, -2},
            {capsule, {0.18f, 0.35f, 0}, {0.25f, 0.35f, 0.25f}, -2},
            {box, {0, 0.05f, 0.1f}, {0.6f, 0.1f, 0.4f}, -2},
            {cylinder, {0.45f, 1.0f, 0.4f}, {0.1f, 0.6f, 0.1f}, -2},
        };
        // The characters stand in four rows of ten: c = 23 is column 3, row 2, at x = -7 and z =
        // 14. With ten parts each they add 400 renderers, by far the largest share of the 509 in
        // the scene.
        for (int c = 0; c < 40; ++c) {
            GameObject* root = GameObject::Create("Character");
            root->GetTransform().SetPosition(
                {static_cast<float>((c % 10) * 5 - 22), 0.5f, static_cast<float>((c / 10) * 6 + 2)});
            for (const Part& p : layout) {
                // Parenting to the root makes the layout positions local, so Animate turns 40
                // roots and the 400 parts follow.
                GameObject* part = GameObject::Create("Part", &root->GetTransform());
                part->GetTransform().SetLocalPosition(p.pos);
                part->GetTransform().SetLocalScale(p.scale);
                // -1 and -2 are the same for every character; the other value, 0, picks a body by
                // c % 4, so character 6 gets bodies[2].
                const auto& mat = p.material == -1 ? skin : (p.material == -2 ? dark : bodies[c % 4]);
                part->AddComponent<MeshRenderer>(p.mesh, mat);
            }
            characters.push_back(&root->GetTransform());
        }

        auto glow = Material::Create(Color{1.0f, 0.5f, 0.1f}, ShadingMode::Unlit);
        for (int i = 0; i < 100; ++i) {
            GameObject* go = GameObject::Create("Projectile");
            go->GetTransform().SetLocalScale({0.25f, 0.25f, 0.25f});
            auto* r = go->AddComponent<MeshRenderer>(sphere, glow);
            // Projectiles and the ground opt out of casting, which leaves the 8 buildings and 400
            // character parts as possible casters.
            r->castShadows = false;
            // No position is set here; Animate places the projectiles, so it has to run before the
            // first render or they would all sit at the default position.
            projectiles.push_back(&go->GetTransform());
        }

        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
        sun->AddComponent<Light>();

        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 9, -14});
        cam->GetTransform().SetRotation(Quaternion::Euler(25, 0, 0));
        cam->AddComponent<Camera>()->farClipPlane = 200.0f;

        atlas = std::make_shared<Texture2D>(256, 256, TextureFormat::R8);
        // A fixed pattern instead of a real font: the value climbs by 7 and wraps at 256, so i =
        // 36 gives 252 and i = 37 gives 3.
        for (size_t i = 0; i < atlas->Pixels().size(); ++i) atlas->Pixels()[i] = static_cast<uint8_t>((i * 7) & 0xFF);
        atlas->Apply();
        icon = std::make_shared<Texture2D>(64, 64);
        icon->Apply();
    }

    // Moves what moves in a level, so transforms change every frame.
    void Animate(int frame) {
        // Time comes from the frame number at a fixed 0.016 per frame, not from a clock, so a
        // given frame has the same poses on a fast or a slow machine.
        const float t = static_cast<float>(frame) * 0.016f;
        for (size_t i = 0; i < characters.size(); ++i) {
            // The 9 degree offset spreads 40 characters evenly over a full turn. At frame 100, t
            // is 1.6 and character 0 faces 64 degrees.
            characters[i]->SetRotation(Quaternion::Euler(0, t * 40.0f + static_cast<float>(i) * 9.0f, 0));
        }
        for (size_t i = 0; i < projectiles.size(); ++i) {
            // The phase step of 0.37 keeps projectiles apart. Using a different rate for z than
            // for x bends the path away from a plain ellipse; x stays within 20 of zero and z
            // between -2 and 22.
            const float a = t * 2.0f + static_cast<float>(i) * 0.37f;
            projectiles[i]->SetPosition(
                {std::sin(a) * 20.0f, 1.5f + static_cast<float>(i % 5) * 0.3f, 10.0f + std::cos(a * 0.7f) * 12.0f});
        }
    }

    // A HUD: panels, bars, icons and about 240 glyph quads.
    void FillHud(DrawList2D& list) const {
        // BM_LevelFrame passes the same renderer list every frame, so without this the quads of
        // earlier frames would pile up. One fill adds 328 quads.
        list.Clear();
        list.AddQuad({20, 650, 300, 50}, {0, 0, 1, 1}, Color{0, 0, 0, 0.5f}, nullptr);
        list.AddQuad({30, 660, 200, 30}, {0, 0, 1, 1}, Color::Red(), nullptr);
        for (int i = 0; i < 6; ++i) {
            list.AddQuad({static_cast<float>(900 + i * 60), 640, 50, 50}, {0, 0, 1, 1}, Color::White(), icon.get());
        }
        for (int i = 0; i < 240; ++i) {
            // Sixty glyphs to a row, four rows: i = 125 is column 5, row 2, at (110, 84).
            const float x = static_cast<float>(40 + (i % 60) * 14), y = static_cast<float>(40 + (i / 60) * 22);
            // The atlas is treated as 16 by 16 cells, and 240 glyphs use 240 different ones: i =
            // 37 reads the cell at u = 5/16, v = 2/16.
            const float u = static_cast<float>(i % 16) / 16.0f, v = static_cast<float>((i / 16) % 16) / 16.0f;
            list.AddQuad({x, y, 12, 18}, {u, v, 1.0f / 16.0f, 1.0f / 16.0f}, Color::White(), atlas.get(), true);
        }
        for (int i = 0; i < 40; ++i) {  // health bars over the enemies
            const float x = static_cast<float>(100 + (i % 10) * 110), y = static_cast<float>(300 + (i / 10) * 60);
            list.AddQuad({x, y, 60, 8}, {0, 0, 1, 1}, Color{0, 0, 0, 0.6f}, nullptr);
            // The fill goes in after its backing and is inset by one pixel; 40 of the 58 pixels
            // inside the border are green.
            list.AddQuad({x + 1, y + 1, 40, 6}, {0, 0, 1, 1}, Color::Green(), nullptr);
        }
    }
};

void BM_FrontEnd(benchmark::State& state) {
    App app;
    // Graphics settings are static and outlive a run. Without the reset, the shadows switched off
    // for one argument could carry over into the next benchmark.
    GraphicsSettings::Reset();
    Input::SetScreenSize(1280, 720);
    Renderer renderer(nullptr);
    LevelScene scene;
    scene.Build();
    if (state.range(0) == 0) GraphicsSettings::SetShadows(ShadowQuality::Disable);
    int frame = 0;
    for (auto _ : state) {
        // Animate is inside the timed loop, so the reported time includes moving the transforms as
        // well as building the frame.
        scene.Animate(frame++);
        renderer.RenderScene();
        benchmark::DoNotOptimize(renderer.Frame().opaque.data());
    }
    // The counters are read once after the loop and are not averaged over iterations.
    state.counters["batches"] = renderer.Stats().batches;
    state.counters["instances"] = renderer.Stats().instances;
    state.counters["casters"] = renderer.Stats().shadowCasters;
    state.counters["culled"] = renderer.Stats().culled;
}
// Argument: shadows on (1) or off (0).
BENCHMARK(BM_FrontEnd)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_LevelFrame(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    App app;
    GraphicsSettings::Reset();
    WindowConfig cfg;
    // With vsync on, presenting would wait for the display and the frame rate would measure the
    // monitor.
    cfg.vsync = false;
    cfg.highDpi = false;
    auto window = Window::Open(cfg);
    if (!window) {
        // SkipWithError does not leave the function, so the return is needed to keep the code
        // below from using a null window.
        state.SkipWithError("no window / GL context (run under xvfb-run)");
        return;
    }
    Input::SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
    Renderer renderer(window.get());
    if (!renderer.HasGpu()) {
        state.SkipWithError("GL context without working shaders");
        return;
    }
    LevelScene scene;
    scene.Build();
    // The scale is static state too, so it is set on every run, even at 100 percent, to replace
    // what a 60 percent run left behind.
    ScalableBufferManager::ResizeBuffers(scale, scale);
    if (state.range(1) == 0) GraphicsSettings::SetShadows(ShadowQuality::Disable);  // the lowest tier's setting

    int frame = 0;
    // Warm-up and timed frames share this lambda and its counter, so the animation carries on from
    // frame 10 when timing starts. The HUD list is filled before the scene is rendered and
    // composited.
    auto one = [&] {
        scene.Animate(frame++);
        scene.FillHud(Renderer::UiDrawList());
        renderer.RenderScene();
        renderer.Composite();
        renderer.Present();
    };
    for (int i = 0; i < 10; ++i) one();  // warm caches and GPU copies
    double gpuMs = 0.0, cpuMs = 0.0;
    int timed = 0;
    // CPU time of every thread (llvmpipe rasterises on a pool): the work per frame, which
    // stays meaningful when other jobs share the machine.
    auto processMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
    };
    // Taken after the warm-up, so the CPU time of those ten frames is left out.
    const double processStart = processMs();
    for (auto _ : state) {
        one();
        FrameTimingManager::CaptureFrameTimings();
        FrameTiming t[1];
        // A frame adds to the sums when a timing was returned, so timed can be lower than the
        // iteration count. The averages below divide by timed and report 0 if it never rose.
        if (FrameTimingManager::GetLatestTimings(1, t) == 1) {
            gpuMs += t[0].gpuFrameTime;
            cpuMs += t[0].cpuFrameTime;
            ++timed;
        }
    }
    state.counters["all_threads_cpu_ms"] = (processMs() - processStart) / static_cast<double>(state.iterations());
    // kIsRate divides by elapsed time, which UseRealTime makes wall time: 180 iterations in 3
    // seconds report 60.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = renderer.Stats().drawCalls;
    state.counters["instances"] = renderer.Stats().instances;
    state.counters["triangles"] = renderer.Stats().triangles;
    state.counters["gpu_ms"] = timed ? gpuMs / timed : 0.0;
    state.counters["render_cpu_ms"] = timed ? cpuMs / timed : 0.0;
    state.SetLabel(renderer.DeviceName());
}

// Arguments: render scale in percent, shadows on (1) or off (0).
BENCHMARK(BM_LevelFrame)
    ->Args({100, 1})
    ->Args({60, 1})
    ->Args({100, 0})
    ->Args({60, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
