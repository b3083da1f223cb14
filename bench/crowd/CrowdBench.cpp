// bench_crowd: the crowd and projectile workload of the Godot peer benchmark, written with
// the engine's public API, printing the peer's RESULT line so the two compare directly.
// A plain program (not Google Benchmark): one App::Step per physics step is timed.
//
//   bench_crowd n=1000 m=100 mode=translate_slots frames=300 [warmup=60] [seed=12345]
//
// Scene: a static floor box 2000 x 1 x 2000 (top face at y = 0); a player point walking
// along +Z at 2 m/s; n upright capsules (radius 0.4, 1.8 m tall, bottom at the object's
// origin) spawned in groups of 10 on a 1 m grid around random group centres in an annulus
// that starts 8 m from the player (about 4 m² per enemy), each heading for the player at
// 3 m/s and stopping inside 1.2 m (mode=slide: dynamic bodies driven by velocity, so they
// collide with the floor and each other; mode=translate_slots: kinematic bodies moved to
// their own ring slot, rings 1 m apart with 1 m of arc per slot, filled by starting
// distance); m projectiles (plain data) that each cast one line per step over the segment
// they travel at 40 m/s and start again at the player on a hit or after 1.5 s.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace {

constexpr float kEnemySpeed = 3.0f;
constexpr float kPlayerSpeed = 2.0f;
constexpr float kMeleeRange = 1.2f;
constexpr float kProjSpeed = 40.0f;
constexpr float kProjLife = 1.5f;
constexpr float kProjHeight = 1.0f;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kTau = 6.28318530718f;

enum class Mode { Slide, TranslateSlots };

struct Options {
    int n = 30;
    int m = 0;
    Mode mode = Mode::Slide;
    int frames = 600;
    int warmup = 60;
    unsigned seed = 12345;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const std::size_t eq = a.find('=');
        if (eq == std::string_view::npos) {
            std::fprintf(stderr, "bench_crowd: expected key=value, got '%s'\n", argv[i]);
            return false;
        }
        const std::string_view k = a.substr(0, eq);
        const std::string v(a.substr(eq + 1));
        if (k == "n") {
            o.n = std::max(1, std::atoi(v.c_str()));
        } else if (k == "m") {
            o.m = std::max(0, std::atoi(v.c_str()));
        } else if (k == "frames") {
            o.frames = std::max(1, std::atoi(v.c_str()));
        } else if (k == "warmup") {
            o.warmup = std::max(0, std::atoi(v.c_str()));
        } else if (k == "seed") {
            o.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        } else if (k == "mode") {
            if (v == "slide") {
                o.mode = Mode::Slide;
            } else if (v == "translate_slots") {
                o.mode = Mode::TranslateSlots;
            } else {
                std::fprintf(stderr, "bench_crowd: unknown mode '%s' (slide | translate_slots)\n", v.c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "bench_crowd: unknown key '%s'\n", std::string(k).c_str());
            return false;
        }
    }
    return true;
}

// The per-step script of the workload: runs inside App::Step as the scene's FixedUpdate.
class CrowdDriver final : public ComponentT<CrowdDriver> {
public:
    Mode mode = Mode::Slide;
    std::vector<Rigidbody*> enemies;
    std::vector<float> stop;
    std::vector<Vector3> projPos, projDir;
    std::vector<float> projAge;
    Vector3 player;
    std::mt19937 rng;
    long long rays = 0, hits = 0;

    float Uniform() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng); }

    void Respawn(std::size_t i) {
        const Vector3 from{player.x, kProjHeight, player.z};
        const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, enemies.size() - 1)(rng);
        const Vector3 target = enemies[pick]->Position();
        Vector3 d{target.x - from.x, 0.0f, target.z - from.z};
        if (d.SqrMagnitude() < 1e-6f) d = Vector3{0, 0, 1};
        projPos[i] = from;
        projDir[i] = d.Normalized();
        projAge[i] = 0.0f;
    }

    void FixedUpdate() override {
        const float dt = Time::DeltaTime();
        player.z += kPlayerSpeed * dt;
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            Rigidbody* b = enemies[i];
            const Vector3 p = b->Position();
            Vector3 hv{player.x - p.x, 0.0f, player.z - p.z};
            const float d = hv.Magnitude();
            if (mode == Mode::Slide) {
                hv = d > kMeleeRange ? hv * (kEnemySpeed / d) : Vector3::Zero();
                b->SetVelocity({hv.x, b->Velocity().y, hv.z});
            } else if (d > stop[i]) {
                b->MovePosition(p + hv * (std::min(kEnemySpeed * dt, d - stop[i]) / d));
            }
        }
        const float step = kProjSpeed * dt;
        RaycastHit hit;
        for (std::size_t i = 0; i < projPos.size(); ++i) {
            const Vector3 a = projPos[i];
            const Vector3 b = a + projDir[i] * step;
            ++rays;
            if (Physics::Linecast(a, b, hit, 0x7FFFFFFFu)) {
                ++hits;
                Respawn(i);
                continue;
            }
            projPos[i] = b;
            projAge[i] += dt;
            if (projAge[i] > kProjLife) Respawn(i);
        }
    }
};

struct Stats {
    double mean = 0, median = 0, p95 = 0;
};

// The peer's statistics: median of the sorted frames, p95 = element ceil(0.95 n) - 1.
Stats Summarize(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(n);
    s.median = n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
    const auto k = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n)));
    s.p95 = v[std::min(n - 1, k > 0 ? k - 1 : 0)];
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) return 2;
    using Clock = std::chrono::steady_clock;
    AppConfig config;
    config.fixedStep = kStep;
    App app(config);
    const Clock::time_point setupStart = Clock::now();

    GameObject* floor = GameObject::Create("Floor");
    floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->SetSize({2000.0f, 1.0f, 2000.0f});

    GameObject* driverObject = GameObject::Create("Crowd");
    CrowdDriver* driver = driverObject->AddComponent<CrowdDriver>();
    driver->mode = opt.mode;
    driver->rng.seed(opt.seed);

    const float rIn = 8.0f;
    const float rOut = std::sqrt(4.0f * static_cast<float>(opt.n) / 3.14159265f + rIn * rIn);
    const int groups = (opt.n + 9) / 10;
    driver->enemies.reserve(static_cast<std::size_t>(opt.n));
    for (int g = 0, made = 0; g < groups; ++g) {
        const float ang = driver->Uniform() * kTau;
        const float rad = std::sqrt(rIn * rIn + (rOut * rOut - rIn * rIn) * driver->Uniform());
        const Vector3 c{std::cos(ang) * rad, 0.0f, std::sin(ang) * rad};
        for (int k = 0; k < 10 && made < opt.n; ++k, ++made) {
            GameObject* e = GameObject::Create("Enemy");
            e->SetLayer(LayerMask::kEntity);
            e->GetTransform().SetPosition(
                c + Vector3{static_cast<float>(k % 4) - 1.5f, 0.02f, static_cast<float>(k / 4) - 1.0f});
            auto* capsule = e->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.8f);
            capsule->SetCenter({0.0f, 0.9f, 0.0f});
            auto* body = e->AddComponent<Rigidbody>();
            body->SetFreezeRotation(true);
            body->SetIsKinematic(opt.mode == Mode::TranslateSlots);
            driver->enemies.push_back(body);
        }
    }

    // Stop radius per enemy: the melee range, or (translate_slots) a ring slot by distance rank.
    const std::size_t count = driver->enemies.size();
    driver->stop.assign(count, kMeleeRange);
    if (opt.mode == Mode::TranslateSlots) {
        std::vector<std::pair<float, std::size_t>> order;
        order.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3 p = driver->enemies[i]->GetTransform().Position();
            order.emplace_back(std::hypot(p.x, p.z), i);
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        int ring = 0;
        int left = static_cast<int>(std::floor(kTau * kMeleeRange));
        for (const auto& e : order) {
            if (left <= 0) {
                ++ring;
                left = static_cast<int>(std::floor(kTau * (kMeleeRange + static_cast<float>(ring))));
            }
            driver->stop[e.second] = kMeleeRange + static_cast<float>(ring);
            --left;
        }
    }

    const auto m = static_cast<std::size_t>(opt.m);
    driver->projPos.resize(m);
    driver->projDir.resize(m);
    driver->projAge.resize(m);
    for (std::size_t i = 0; i < m; ++i) {
        driver->Respawn(i);
        driver->projAge[i] = driver->Uniform() * kProjLife;  // staggered respawns
    }
    const double setupMs = std::chrono::duration<double, std::milli>(Clock::now() - setupStart).count();

    for (int i = 0; i < opt.warmup; ++i) app.Step(kStep);
    std::vector<double> totals;
    totals.reserve(static_cast<std::size_t>(opt.frames));
    for (int i = 0; i < opt.frames; ++i) {
        const Clock::time_point t0 = Clock::now();
        app.Step(kStep);
        totals.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    const Stats s = Summarize(totals);
    // What the crowd did, to check the workload: heights (slide: on the floor) and how
    // many reached the player.
    float yMin = 1e9f, yMax = -1e9f;
    int nearPlayer = 0;
    for (Rigidbody* b : driver->enemies) {
        const Vector3 p = b->Position();
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
        if (std::hypot(driver->player.x - p.x, driver->player.z - p.z) <= kMeleeRange + 0.5f) ++nearPlayer;
    }
    std::printf("DIAG enemy_y_min=%.3f enemy_y_max=%.3f player_z=%.1f near_player=%d\n", yMin, yMax, driver->player.z,
                nearPlayer);
    std::printf(
        "RESULT engine=trevane mode=%s N=%zu M=%d frames=%d total_median_us=%.1f total_mean_us=%.1f "
        "total_p95_us=%.1f rays=%lld hits=%lld setup_ms=%.1f\n",
        opt.mode == Mode::Slide ? "slide" : "translate_slots", count, opt.m, opt.frames, s.median, s.mean, s.p95,
        driver->rays, driver->hits, setupMs);
    return 0;
}
