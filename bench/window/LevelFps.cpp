// level_fps: the real game in a window, started at a chosen level, and the frame rate it
// reaches over a fixed number of frames, with the performance scaler running as shipped.
//   LP_NUM_THREADS=1 taskset -c 0 xvfb-run -a -s "-screen 0 1280x720x24"
//     build/bench/bench_window_fps level=18 frames=600
// Arguments (key=value): level (saved progress level, default 18), warmup (frames before
// timing, default 240), frames (timed frames, default 600), shadows (1 default, 0 off),
// scaler (1 default: the shipped Performancer; 0 keeps the full resolution), cap (0 lifts
// the 60 fps cap to see the headroom), shadowres (0 low, 1 medium, 2 high), shadowdist
// (world units), hard (1: hard shadows only), tier (1..3 instead of the one the renderer
// picks for the GPU), shot (a PNG of the last frame).
// Prints one line: RESULT fps=... frames=... ms_median=... ms_p95=... scale_mean=... draws=...
// and the CPU and GPU frame times the scaler was fed (timed_cpu_ms, timed_gpu_ms).
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameInstall.h"
#include "content/ScenesBuildList.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/math/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/ScalableBufferManager.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/ProgressData.h"
#include "flow/SaveLoad.h"
#include "kit/Performancer.h"
#include "kit/UtilsCamera.h"
#include "level/Enemy.h"
#include "level/LevelController.h"
#include "level/Player.h"
#include "screens/GameUI.h"
#include "screens/Joy.h"

namespace {

struct Options {
    int level = 18;
    int warmup = 240;
    int frames = 600;
    bool shadows = true;
    bool scaler = true;
    bool cap = true;
    int shadowRes = -1;        // 0 low, 1 medium, 2 high; -1: as the game sets it
    float shadowDist = -1.0f;  // -1: as the game sets it
    bool hard = false;
    int tier = 0;  // 1..3 overrides the detected graphics tier
    std::string shot;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const size_t eq = a.find('=');
        if (eq == std::string::npos) return false;
        const std::string key = a.substr(0, eq), value = a.substr(eq + 1);
        const int n = std::atoi(value.c_str());
        if (key == "level")
            o.level = n;
        else if (key == "warmup")
            o.warmup = n;
        else if (key == "frames")
            o.frames = std::max(1, n);
        else if (key == "shadows")
            o.shadows = n != 0;
        else if (key == "scaler")
            o.scaler = n != 0;
        else if (key == "cap")
            o.cap = n != 0;
        else if (key == "shot")
            o.shot = value;
        else if (key == "shadowres")
            o.shadowRes = n;
        else if (key == "shadowdist")
            o.shadowDist = static_cast<float>(std::atof(value.c_str()));
        else if (key == "hard")
            o.hard = n != 0;
        else if (key == "tier")
            o.tier = n;
        else
            return false;
    }
    return true;
}

// A finger tap in the middle of a UI element, when it is there.
bool Tap(const char* name) {
    Engine::GameObject* go = Engine::GameObject::Find(name);
    const auto* rect = go ? go->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return false;
    Engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    const Engine::Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    Engine::Input::PushPointer(0, centre, Engine::PointerPhase::Began);
    Engine::Input::PushPointer(0, centre, Engine::PointerPhase::Ended);
    return true;
}

Engine::Vector2 Centre(const Engine::GameObject& go) {
    const auto* rect = go.GetComponent<Engine::RectTransform>();
    if (!rect) return {};
    Engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// A scripted thumb, so the level fights while it is measured: while enemies are close, hold
// the stick and steer the view onto the nearest one's chest; otherwise let go.
class Thumb {
public:
    void Frame() {
        auto* ui = Trevane::GameUI::Instance();
        Olvesk::GameKit::Joy* joy = ui ? ui->Joy() : nullptr;
        const Engine::Camera* camera = Olvesk::GameKit::Utils::Helpers::MainCamera();
        Trevane::Player* player = Trevane::Player::Instance();
        const Trevane::LevelController* level = Trevane::LevelController::instance();
        if (!joy || !camera || !player || !level) return;
        const Engine::Vector2 centre = Centre(joy->GetGameObject());
        Trevane::Enemy* target = nullptr;
        float best = 1e9f;
        Trevane::Enemy::EnemiesBySector(level->CurrentSector(), enemies_);
        for (Trevane::Enemy* e : enemies_) {
            const float d = Engine::Vector3::Distance(player->GetTransform().Position(), e->GetTransform().Position());
            if (d < best) best = d, target = e;
        }
        if (!Trevane::Player::EnemiesClose() || !target) {
            if (holding_) Engine::Input::PushPointer(0, centre, Engine::PointerPhase::Ended);
            holding_ = false;
            return;
        }
        if (!holding_) {
            Engine::Input::PushPointer(0, centre, Engine::PointerPhase::Began);
            holding_ = true;
            return;
        }
        const Engine::Transform& view = camera->GetTransform();
        const Engine::Vector3 aim = target->GetTransform().Position() + Engine::Vector3::Up() * 1.1f - view.Position();
        const Engine::Vector3 f = view.Forward();
        const float yaw = Engine::Vector3::SignedAngle(Engine::Vector3(f.x, 0, f.z), Engine::Vector3(aim.x, 0, aim.z),
                                                       Engine::Vector3::Up());
        const float pitchNow = std::asin(Engine::Mathf::Clamp(f.y, -1.0f, 1.0f)) * Engine::Mathf::Rad2Deg;
        const float pitchWanted =
            std::asin(Engine::Mathf::Clamp(aim.Normalized().y, -1.0f, 1.0f)) * Engine::Mathf::Rad2Deg;
        Engine::Vector2 offset{Deflection(yaw, joy->maxDist), Deflection(pitchWanted - pitchNow, joy->maxDist)};
        if (offset.Magnitude() < 8.0f) offset.x += offset.x < 0.0f ? -8.0f : 8.0f;
        Engine::Input::PushPointer(0, centre + offset, Engine::PointerPhase::Moved);
    }

private:
    // The player turns 0.3 degrees per frame at full deflection; the stick squares its input.
    static float Deflection(float degrees, float radius) {
        const float v = Engine::Mathf::Clamp(degrees / 0.3f, -1.0f, 1.0f);
        return (v < 0.0f ? -1.0f : 1.0f) * std::sqrt(std::fabs(v)) * radius;
    }
    std::vector<Trevane::Enemy*> enemies_;
    bool holding_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: bench_window_fps [level=N] [warmup=N] [frames=N] [shadows=0|1] [scaler=0|1] [cap=0|1] "
                     "[shot=file.png]\n");
        return 2;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "trevane-fps-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return 1;
    ::setenv("TREVANE_DATA_DIR", dir.c_str(), 1);

    Engine::WindowConfig wc;
    auto window = Engine::Window::Open(wc);
    if (!window) {
        std::fprintf(stderr, "no window / GL context (run under xvfb-run)\n");
        return 1;
    }
    int rc = 0;
    {
        Engine::AppConfig config;
        config.headless = false;
        config.maxDeltaTime = 1.0f / 3.0f;
        Engine::App app(config);
        Engine::Random::InitState(1234);
        Engine::AudioSubsystem::Install(true);
        Engine::RenderSubsystem::Install(window.get());
        Trevane::InstallGame(app);
        if (opt.tier >= 1)
            Engine::GraphicsSettings::SetActiveTier(static_cast<Engine::GraphicsTier>(std::min(opt.tier, 3)));

        std::filesystem::create_directories(Olvesk::GameKit::SaveLoad::DirPath());  // the file only
        Olvesk::GameKit::ProgressData progress;
        progress.Level = opt.level;
        Olvesk::GameKit::SaveLoad::SaveProgress(progress);

        // The shipped start: the title scene (it places the performance scaler), then the level.
        Engine::Startup::RunAll(Trevane::Content::ScenesBuildList::kStart);
        double last = Engine::Clock::Seconds();
        Thumb thumb;
        auto step = [&] {
            window->PollEvents();
            thumb.Frame();
            const double now = Engine::Clock::Seconds();
            app.Step(static_cast<float>(now - last));
            last = now;
        };
        step();
        if (!opt.scaler) {
            if (auto* p = Olvesk::GameKit::Performancer::Instance()) Engine::Destroy(&p->GetGameObject());
        }
        if (!opt.shadows) Engine::GraphicsSettings::SetShadows(Engine::ShadowQuality::Disable);
        if (opt.hard && opt.shadows) Engine::GraphicsSettings::SetShadows(Engine::ShadowQuality::HardOnly);
        if (opt.shadowRes >= 0)
            Engine::GraphicsSettings::SetShadowResolution(
                static_cast<Engine::ShadowResolution>(std::min(opt.shadowRes, 2)));
        if (opt.shadowDist > 0.0f) Engine::GraphicsSettings::SetShadowDistance(opt.shadowDist);
        // What the menu would have chosen: the rifle, the busiest weapon.
        Olvesk::GameKit::GameController::SelectedWeapon = Olvesk::GameKit::WeaponTypes::Rifle;
        Olvesk::GameKit::GameController::SelectedBooster = Olvesk::GameKit::BoosterTypes::Fire;
        Engine::SceneManager::LoadScene(Trevane::Content::ScenesBuildList::kLevel);
        for (int i = 0; i < 30; ++i) step();
        const bool tapped = Tap("Play");
        step();
        std::fprintf(stderr, "tapped=%d state=%d enemies=%zu\n", tapped,
                     static_cast<int>(Olvesk::GameKit::GameController::GameState()), Trevane::Enemy::Enemies().size());
        if (!opt.cap) Engine::GraphicsSettings::SetTargetFrameRate(0);
        for (int i = 0; i < opt.warmup; ++i) step();

        std::vector<double> ms;
        ms.reserve(static_cast<size_t>(opt.frames));
        double scaleSum = 0.0, cpuSum = 0.0, gpuSum = 0.0;
        const double start = Engine::Clock::Seconds();
        for (int i = 0; i < opt.frames; ++i) {
            const double t0 = Engine::Clock::Seconds();
            step();
            ms.push_back((Engine::Clock::Seconds() - t0) * 1000.0);
            scaleSum += Engine::ScalableBufferManager::WidthScaleFactor();
            if (const auto* p = Olvesk::GameKit::Performancer::Instance()) {
                cpuSum += p->CpuFrameTime();
                gpuSum += p->GpuFrameTime();
            }
        }
        const double seconds = Engine::Clock::Seconds() - start;
        std::fprintf(stderr, "state=%d kills=%d\n", static_cast<int>(Olvesk::GameKit::GameController::GameState()),
                     Trevane::LevelController::instance() ? Trevane::LevelController::instance()->Enemies : -1);
        std::sort(ms.begin(), ms.end());
        const auto* renderer = Engine::Renderer::Current();
        std::printf(
            "RESULT fps=%.1f frames=%d ms_median=%.2f ms_p95=%.2f scale_mean=%.3f draws=%u instances=%u "
            "casters=%u tris=%u shadows=%d timed_cpu_ms=%.2f timed_gpu_ms=%.2f\n",
            static_cast<double>(opt.frames) / seconds, opt.frames, ms[ms.size() / 2],
            ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], scaleSum / opt.frames,
            renderer ? renderer->Stats().drawCalls : 0u, renderer ? renderer->Stats().instances : 0u,
            renderer ? renderer->Stats().shadowCasters : 0u, renderer ? renderer->Stats().triangles : 0u,
            Engine::GraphicsSettings::Shadows() != Engine::ShadowQuality::Disable ? 1 : 0, cpuSum / opt.frames,
            gpuSum / opt.frames);
        if (!opt.shot.empty()) {
            auto image = Engine::ScreenCapture::CaptureScreenshotAsTexture(1);
            const auto png = Engine::ImageCodec::EncodePNG(image->Pixels().data(), image->Width(), image->Height(), 4);
            if (png.empty() || !Engine::Files::WriteAtomic(opt.shot, png)) rc = 1;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return rc;
}
