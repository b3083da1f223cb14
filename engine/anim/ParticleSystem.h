#pragma once
// ParticleSystem: a simple emitter simulated on the CPU (headless too) and drawn by the
// renderer as camera-facing quads. Particles live in dense parallel arrays (no per-particle
// objects); dead ones are swapped out, so the first ParticleCount() entries are the live ones.
//
// Emission: a continuous rate while playing, timed bursts within each `duration` cycle, and
// Emit(n) on request (casings, coin bursts) which works whether or not the system plays.
// Simulation space: Local keeps particles attached to the object (they move with it); World
// leaves them where they were born.
//
// Live systems (enabled, active) are listed in ParticleRegistry for the renderer.
// Read API for the renderer: Positions(), Sizes(), Colors() are world-space, contiguous and
// ParticleCount() long. They stay valid until the next simulation step or Emit/Clear; do not keep
// the spans across frames.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class ParticleSystemSimulationSpace { Local, World };

// Where new particles start and which way they fly (in the object's local frame: +z forward).
enum class ParticleSystemShapeType {
    Point,   // at the origin, random direction
    Sphere,  // inside a sphere of `shapeRadius`, flying outwards
    Cone,    // on a disc of `shapeRadius`, flying along +z within `shapeAngle` degrees
};

// A value drawn uniformly between min and max per particle (min == max: a constant).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float constant) : min(constant), max(constant) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
};

class ParticleSystem : public ComponentT<ParticleSystem> {
public:
    // Main settings (designer values; read at emission time, so changes apply to new particles).
    float duration = 5.0f;  // seconds per emission cycle
    bool looping = true;    // false: stops emitting after one cycle
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};  // seconds
    ParticleRange startSpeed{5.0f};     // units per second
    ParticleRange startSize{1.0f};      // world units (quad edge)
    Color startColor = Color::White();
    Color startColorMax = Color::White();  // each particle picks a colour between the two
    float gravityModifier = 0.0f;          // multiplies (0, -9.81, 0)
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;  // 0: a seed of its own per system

    // Emission
    float rateOverTime = 10.0f;  // particles per second while playing
    std::vector<ParticleBurst> bursts;

    // Shape
    ParticleSystemShapeType shape = ParticleSystemShapeType::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // degrees, cone only

    // Over lifetime (x = normalised age 0..1); both multiply the start values.
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    bool colorOverLifetimeEnabled = false;
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem() override;  // hands its buffers on to the next system that needs them

    void Play();   // starts (or resumes) emission from the current cycle time
    void Stop();   // stops emitting; live particles play out
    void Clear();  // removes every live particle
    void Emit(int count);
    // Advances the system by dt seconds (LateUpdate calls it with the frame time).
    void Simulate(float dt);

    bool IsPlaying() const { return playing_; }  // emitting or waiting for its cycle
    bool IsEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return playing_ || count_ > 0; }
    int ParticleCount() const { return count_; }
    float Time() const { return cycleTime_; }  // seconds into the current cycle

    std::span<const Vector3> Positions() const { return {worldPositions_.data(), Size()}; }
    std::span<const float> Sizes() const { return {sizes_.data(), Size()}; }
    std::span<const Color> Colors() const { return {colors_.data(), Size()}; }
    // Per-particle data for tests and effects; same order as Positions().
    std::span<const Vector3> Velocities() const { return {velocities_.data(), Size()}; }
    std::span<const float> Ages() const { return {ages_.data(), Size()}; }

    void OnEnable() override;  // joins the registry; plays when playOnAwake is set
    void OnDisable() override;
    void LateUpdate() override;

private:
    size_t Size() const { return static_cast<size_t>(count_); }
    void Reserve();
    bool TakeSpareBuffers(size_t n);
    void EmitOne();
    void Kill(int index);
    void RefreshOutputs();
    void EmitForInterval(float from, float to);
    float NextRandom();  // 0..1
    float Draw(ParticleRange r) { return r.min + (r.max - r.min) * NextRandom(); }

    bool playing_ = false;
    bool emitting_ = true;
    float cycleTime_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    uint32_t rng_ = 0;
    int count_ = 0;

    // Simulation state (local or world space, by simulationSpace).
    std::vector<Vector3> simPositions_;
    std::vector<Vector3> velocities_;
    std::vector<float> ages_;
    std::vector<float> lifetimes_;
    std::vector<float> baseSizes_;
    std::vector<Color> baseColors_;
    // Render outputs (world space).
    std::vector<Vector3> worldPositions_;
    std::vector<float> sizes_;
    std::vector<Color> colors_;
};

}  // namespace Engine
