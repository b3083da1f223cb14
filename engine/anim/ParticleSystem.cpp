/*
 * Simulates particles in parallel arrays whose first count_ entries are alive. Each late update,
 * Simulate ages, moves and kills particles, emits new ones by rate and by burst, then has
 * RefreshOutputs derive world positions, sizes and colours from the simulated values. Reserve must
 * run before EmitOne, which drops the particle when the arrays have no room. A destroyed system
 * hands its storage to a static bin, from which copies and first-time reservations draw.
 */
#include "engine/anim/ParticleSystem.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/anim/ParticleRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace Engine {
namespace {
constexpr float kGravity = -9.81f;
constexpr int kHardCap = 100000;

// Buffers of destroyed systems, kept for the next copy of an effect: spawning and removing
// effects in steady state then allocates no particle storage. A few dozen are enough for
// the effect cap; beyond that, buffers are freed as usual.
struct SpareBuffers {
    std::vector<Vector3> simPositions, velocities, worldPositions;
    std::vector<float> ages, lifetimes, baseSizes, sizes;
    std::vector<Color> baseColors, colors;
};
// Limits each of the bin's three lists separately.
constexpr size_t kMaxSpares = 64;
bool sparesGone = false;  // trivially destructible: still readable while statics go
struct SpareBin {
    std::vector<SpareBuffers> spares;
    std::vector<std::vector<ParticleBurst>> bursts;  // emptied burst lists
    std::vector<AnimationCurve> curves;              // size curves, overwritten on reuse
    ~SpareBin() { sparesGone = true; }
};
// Built on first use. Callers test sparesGone first, because a system destroyed during static
// teardown may outlive the bin.
SpareBin& Spares() {
    static SpareBin bin;
    return bin;
}

std::vector<ParticleBurst> SpareBurstList() {
    std::vector<ParticleBurst> list;
    if (sparesGone || Spares().bursts.empty()) return list;
    list.swap(Spares().bursts.back());
    Spares().bursts.pop_back();
    return list;
}

AnimationCurve SpareCurve() {
    if (sparesGone || Spares().curves.empty()) return AnimationCurve();
    AnimationCurve curve = std::move(Spares().curves.back());
    Spares().curves.pop_back();
    return curve;
}
}  // namespace

// Swapping and moving hand over the heap blocks themselves, so nothing is copied. Once the bin is
// gone or a list is full, the members simply free their own memory.
ParticleSystem::~ParticleSystem() {
    if (sparesGone) return;
    SpareBin& bin = Spares();
    if (bursts.capacity() != 0 && bin.bursts.size() < kMaxSpares) {
        bursts.clear();
        bin.bursts.push_back(std::move(bursts));
    }
    if (sizeOverLifetime.Length() != 0 && bin.curves.size() < kMaxSpares)
        bin.curves.push_back(std::move(sizeOverLifetime));
    // A system that never reserved has no particle storage worth keeping.
    if (simPositions_.capacity() == 0) return;
    if (bin.spares.size() >= kMaxSpares) return;
    SpareBuffers& s = bin.spares.emplace_back();
    s.simPositions.swap(simPositions_);
    s.velocities.swap(velocities_);
    s.worldPositions.swap(worldPositions_);
    s.ages.swap(ages_);
    s.lifetimes.swap(lifetimes_);
    s.baseSizes.swap(baseSizes_);
    s.sizes.swap(sizes_);
    s.baseColors.swap(baseColors_);
    s.colors.swap(colors_);
}

// Takes a spare set that holds n particles without growing (the largest that fits last).
bool ParticleSystem::TakeSpareBuffers(size_t n) {
    // Only a system without storage takes a set; one whose maxParticles changes later resizes the
    // arrays it already owns.
    if (sparesGone || n == 0 || simPositions_.capacity() != 0) return false;
    std::vector<SpareBuffers>& spares = Spares().spares;
    for (size_t i = spares.size(); i-- > 0;) {
        SpareBuffers& s = spares[i];
        // Each array is checked because Reserve resizes all of them to n, and a single short one
        // would allocate.
        if (s.simPositions.capacity() < n || s.velocities.capacity() < n || s.worldPositions.capacity() < n ||
            s.ages.capacity() < n || s.lifetimes.capacity() < n || s.baseSizes.capacity() < n ||
            s.sizes.capacity() < n || s.baseColors.capacity() < n || s.colors.capacity() < n)
            continue;
        simPositions_.swap(s.simPositions);
        velocities_.swap(s.velocities);
        worldPositions_.swap(s.worldPositions);
        ages_.swap(s.ages);
        lifetimes_.swap(s.lifetimes);
        baseSizes_.swap(s.baseSizes);
        sizes_.swap(s.sizes);
        baseColors_.swap(s.baseColors);
        colors_.swap(s.colors);
        // Moving the emptied set to the back lets pop_back remove it without shifting the others.
        if (i + 1 != spares.size()) std::swap(spares[i], spares.back());
        spares.pop_back();
        return true;
    }
    return false;
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentT<ParticleSystem>(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      startColorMax(other.startColorMax),
      gravityModifier(other.gravityModifier),
      simulationSpace(other.simulationSpace),
      maxParticles(other.maxParticles),
      randomSeed(other.randomSeed),
      rateOverTime(other.rateOverTime),
      bursts(SpareBurstList()),
      shape(other.shape),
      shapeRadius(other.shapeRadius),
      shapeAngle(other.shapeAngle),
      sizeOverLifetimeEnabled(other.sizeOverLifetimeEnabled),
      sizeOverLifetime(SpareCurve()),
      colorOverLifetimeEnabled(other.colorOverLifetimeEnabled),
      colorOverLifetimeStart(other.colorOverLifetimeStart),
      colorOverLifetimeEnd(other.colorOverLifetimeEnd) {
    // Copied into reused storage (a destroyed copy's lists), so a spawn allocates nothing.
    bursts = other.bursts;
    sizeOverLifetime = other.sizeOverLifetime;
}
// A copy starts empty and stopped: live particles belong to the original.

void ParticleSystem::OnEnable() {
    ParticleRegistry::Join(this);
    if (playOnAwake) Play();
}

// Particles and the playing state are kept, so enabling again resumes: Play returns early while
// playing_ is set.
void ParticleSystem::OnDisable() { ParticleRegistry::Leave(this); }

void ParticleSystem::LateUpdate() {
    // Idle systems (an effect that has played out, waiting in its pool) cost nothing.
    if (!playing_ && count_ == 0) return;
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitAccumulator_ = 0.0f;
    // Bursts at time 0 go off at once, not a frame late.
    Reserve();
    EmitForInterval(-1.0f, 0.0f);
    RefreshOutputs();
}

// Live particles are not removed; LateUpdate keeps simulating until count_ reaches 0.
void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

// Storage and the playing state stay, so a playing system goes on emitting.
void ParticleSystem::Clear() { count_ = 0; }

// Works without Play, as LateUpdate simulates whenever particles are alive. The request is cut to
// the free room: with a cap of 100 and 90 alive, Emit(30) adds 10.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Reserve();
    int room = static_cast<int>(simPositions_.size()) - count_;
    if (count > room) count = room;
    for (int i = 0; i < count; ++i) EmitOne();
    RefreshOutputs();
}

// Brings every array to maxParticles, clamped to 0..kHardCap, and returns at once when the size
// already matches.
void ParticleSystem::Reserve() {
    int cap = maxParticles < 0 ? 0 : (maxParticles > kHardCap ? kHardCap : maxParticles);
    size_t n = static_cast<size_t>(cap);
    if (simPositions_.size() == n) return;
    // Lowering the cap discards the particles at the highest indices: with 80 alive and a new cap
    // of 50, entries 50 to 79 go.
    if (count_ > cap) count_ = cap;
    if (TakeSpareBuffers(n)) {
        // A spare set holds its last owner's values; start from zeros like fresh storage.
        simPositions_.clear();
        velocities_.clear();
        ages_.clear();
        lifetimes_.clear();
        baseSizes_.clear();
        baseColors_.clear();
        worldPositions_.clear();
        sizes_.clear();
        colors_.clear();
    }
    simPositions_.resize(n);
    velocities_.resize(n);
    ages_.resize(n);
    lifetimes_.resize(n);
    baseSizes_.resize(n);
    baseColors_.resize(n);
    worldPositions_.resize(n);
    sizes_.resize(n);
    colors_.resize(n);
}

// Returns a value from 0 to 1, both ends included. The top 24 bits are used because a float holds
// that many exactly.
float ParticleSystem::NextRandom() {
    // Zero marks an unseeded generator, and xorshift would stay at zero forever, hence the
    // fallback to 1. A nonzero state never returns to zero, so randomSeed is read here only before
    // the first draw.
    if (rng_ == 0) {
        rng_ = randomSeed != 0 ? randomSeed : (InstanceId() * 2654435761u) ^ 0x9E3779B9u;
        if (rng_ == 0) rng_ = 1;
    }
    // xorshift32: a generator of its own, so effects never shift the game's random draws.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::EmitOne() {
    if (count_ >= static_cast<int>(simPositions_.size())) return;
    Vector3 pos;
    Vector3 dir;
    switch (shape) {
        case ParticleSystemShapeType::Point:
        case ParticleSystemShapeType::Sphere: {
            // A uniform height plus a uniform angle gives directions spread evenly over the
            // sphere.
            float z = NextRandom() * 2.0f - 1.0f;
            float a = NextRandom() * 2.0f * Mathf::PI;
            float r = std::sqrt(1.0f - z * z);
            dir = Vector3(r * std::cos(a), r * std::sin(a), z);
            // The cube root fills the volume evenly instead of crowding the centre: a draw of
            // 0.125 lands at half the radius.
            if (shape == ParticleSystemShapeType::Sphere) pos = dir * (shapeRadius * std::cbrt(NextRandom()));
            break;
        }
        case ParticleSystemShapeType::Cone: {
            float a = NextRandom() * 2.0f * Mathf::PI;
            // The square root spreads points evenly over the disc's area.
            float d = std::sqrt(NextRandom());
            Vector3 onDisc(std::cos(a) * d, std::sin(a) * d, 0.0f);
            pos = onDisc * shapeRadius;
            // Directions lean outward with distance from the axis, from straight along +z at the
            // centre to shapeAngle at the rim. At 45 degrees the rim point (1, 0) gives (1, 0, 1)
            // before normalising. The clamp stays below 90, where the tangent blows up.
            float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            dir = Vector3(onDisc.x * spread, onDisc.y * spread, 1.0f).Normalized();
            break;
        }
    }
    Vector3 vel = dir * Draw(startSpeed);
    // World-space particles are converted once at birth, so later movement of the object leaves
    // them behind. Local ones are converted in RefreshOutputs and follow it.
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform& t = GetTransform();
        pos = t.TransformPoint(pos);
        vel = t.TransformDirection(vel);
    }
    size_t i = static_cast<size_t>(count_++);
    simPositions_[i] = pos;
    velocities_[i] = vel;
    ages_[i] = 0.0f;
    float life = Draw(startLifetime);
    // The floor keeps the age / lifetime division in RefreshOutputs away from zero.
    lifetimes_[i] = life > 1e-4f ? life : 1e-4f;
    baseSizes_[i] = Draw(startSize);
    // One draw serves all channels, so the colour lies on the line between the two ends.
    baseColors_[i] = Color::LerpUnclamped(startColor, startColorMax, NextRandom());
}

// Fills the gap with the last live particle, so order changes. Output arrays are not moved,
// because RefreshOutputs rebuilds them.
void ParticleSystem::Kill(int index) {
    size_t i = static_cast<size_t>(index);
    size_t last = static_cast<size_t>(--count_);
    if (i == last) return;
    simPositions_[i] = simPositions_[last];
    velocities_[i] = velocities_[last];
    ages_[i] = ages_[last];
    lifetimes_[i] = lifetimes_[last];
    baseSizes_[i] = baseSizes_[last];
    baseColors_[i] = baseColors_[last];
}

void ParticleSystem::EmitForInterval(float from, float to) {
    // Bursts whose time lies in (from, to] of the current cycle.
    for (const ParticleBurst& b : bursts) {
        int cycles = b.cycles < 1 ? 1 : b.cycles;
        for (int c = 0; c < cycles; ++c) {
            // Time 0.5, interval 0.25 and 3 cycles fire at 0.5, 0.75 and 1.0. The open lower bound
            // keeps a burst on a step boundary from firing twice.
            float t = b.time + c * b.interval;
            if (t > from && t <= to) {
                for (int k = 0; k < b.count; ++k) EmitOne();
            }
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    // Also catches NaN. Outputs are still refreshed, so local particles follow their object while
    // time stands still.
    if (!(dt > 0.0f)) {
        RefreshOutputs();
        return;
    }
    Reserve();

    // Move and age what lives.
    Vector3 gravity(0.0f, kGravity * gravityModifier, 0.0f);
    // Local positions and velocities use the object's axes, so world-down is turned into them.
    if (simulationSpace == ParticleSystemSimulationSpace::Local && gravityModifier != 0.0f)
        gravity = GetTransform().InverseTransformDirection(gravity);
    Vector3 dv = gravity * dt;
    for (int i = 0; i < count_;) {
        size_t k = static_cast<size_t>(i);
        ages_[k] += dt;
        if (ages_[k] >= lifetimes_[k]) {
            // The index is not advanced, because Kill has put another particle in this slot.
            Kill(i);
            continue;
        }
        velocities_[k] += dv;
        simPositions_[k] += velocities_[k] * dt;
        ++i;
    }

    // Emit for this step.
    if (playing_ && emitting_) {
        float from = cycleTime_;
        float to = cycleTime_ + dt;
        // The floor lets the wrap loop below end even when duration is zero or negative.
        float cycle = duration > 1e-3f ? duration : 1e-3f;
        // The fraction carries over: at rate 10 and dt 0.016 the sum grows by 0.16, reaches 1.12
        // on the seventh step, emits one and keeps 0.12.
        emitAccumulator_ += rateOverTime * dt;
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) EmitOne();
        // A long step may cross several cycles. With duration 5, cycle time 4.9 and dt 0.2, bursts
        // in (4.9, 5] fire first, then those from 0 to 0.1 of the next cycle.
        while (to >= cycle) {
            EmitForInterval(from, cycle);
            if (!looping) {
                emitting_ = false;
                to = cycle;
                break;
            }
            to -= cycle;
            from = -1.0f;  // a fresh cycle: bursts at its time 0 go off too
        }
        if (emitting_) EmitForInterval(from, to);
        cycleTime_ = to;
    }
    // A one-shot effect counts as playing until its last particle dies, and until then Play does
    // nothing.
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
    RefreshOutputs();
}

// Must follow any change to the live particles, since entries past count_ hold stale values. Size
// and colour are recomputed from the birth values each time, so the lifetime factors never
// compound.
void ParticleSystem::RefreshOutputs() {
    const bool local = simulationSpace == ParticleSystemSimulationSpace::Local;
    Matrix4x4 toWorld = local && count_ > 0 ? GetTransform().LocalToWorldMatrix() : Matrix4x4::Identity();
    for (int i = 0; i < count_; ++i) {
        size_t k = static_cast<size_t>(i);
        float life = ages_[k] / lifetimes_[k];
        worldPositions_[k] = local ? toWorld.MultiplyPoint3x4(simPositions_[k]) : simPositions_[k];
        float size = baseSizes_[k];
        if (sizeOverLifetimeEnabled) size *= sizeOverLifetime.Evaluate(life);
        sizes_[k] = size;
        Color c = baseColors_[k];
        if (colorOverLifetimeEnabled) c = c * Color::LerpUnclamped(colorOverLifetimeStart, colorOverLifetimeEnd, life);
        colors_[k] = c;
    }
}

}  // namespace Engine
