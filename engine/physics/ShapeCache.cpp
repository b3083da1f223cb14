/*
 * Builds Bullet box, sphere and capsule shapes on demand and hands the same one to callers whose
 * cleaned, scaled sizes match. Acquire and AcquirePlaceholder turn a request into a key, and Get
 * finds or builds the entry and counts the holder. Release finds the key again from the pointer
 * and drops the count. byKey_ owns the shapes and keyOf_ maps them back to their keys, so both
 * must change together.
 */
#include "engine/physics/ShapeCache.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Tiny primitives would turn Bullet's margins inside out; keep a floor.
constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

enum KeyKind : std::uint32_t { kBox = 1, kSphere, kCapsuleX, kCapsuleY, kCapsuleZ };

// Non-finite sizes fall to the floor, so no NaN gets from here into a key.
float Clean(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }

std::uint32_t Bits(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

float Float(std::uint32_t u) {
    float v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

}  // namespace

ShapeCache::ShapeCache() = default;
// Defined here because destroying the unique_ptrs needs the complete Bullet type, which the header
// only forward-declares.
ShapeCache::~ShapeCache() = default;

std::size_t ShapeCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = k.kind;
    for (std::uint32_t b : k.bits) h = h * 1000003u ^ b;
    return h;
}

btCollisionShape* ShapeCache::Acquire(const ShapeDesc& d, Vector3 scale) {
    // Mirrored objects share shapes: a scale of -2 gives the same key as 2.
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    Key key;
    switch (d.kind) {
        case ShapeDesc::Kind::Box:
            key.kind = kBox;
            key.bits[0] = Bits(Clean(d.size.x * s.x) * 0.5f);
            key.bits[1] = Bits(Clean(d.size.y * s.y) * 0.5f);
            key.bits[2] = Bits(Clean(d.size.z * s.z) * 0.5f);
            break;
        case ShapeDesc::Kind::Sphere:
            key.kind = kSphere;
            key.bits[0] = Bits(Clean(d.radius * std::max({s.x, s.y, s.z})));
            break;
        case ShapeDesc::Kind::Capsule: {
            const int axis = (d.direction >= 0 && d.direction <= 2) ? d.direction : 1;
            const float axisScale = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
            const float radialScale =
                axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            const float r = Clean(d.radius * radialScale);
            const float total = std::isfinite(d.height) ? std::fabs(d.height) * axisScale : 0.0f;
            key.kind = axis == 0 ? kCapsuleX : (axis == 2 ? kCapsuleZ : kCapsuleY);
            key.bits[0] = Bits(r);
            // Height counts the caps, while Bullet wants only the straight part: height 2 with
            // radius 0.5 leaves 1, and height 0.8 leaves 0.
            key.bits[1] = Bits(std::max(0.0f, total - 2.0f * r));
            break;
        }
    }
    return Get(key);
}

btCollisionShape* ShapeCache::AcquirePlaceholder() {
    Key key;
    key.kind = kSphere;
    key.bits[0] = Bits(kMinExtent);
    return Get(key);
}

btCollisionShape* ShapeCache::Get(const Key& key) {
    Entry& e = byKey_[key];
    // An idle entry gets a holder again; a new one has no shape yet and was never counted in
    // idle_.
    if (e.shape && e.refs == 0) --idle_;
    if (!e.shape) {
        switch (key.kind) {
            case kBox: {
                const btVector3 half(Float(key.bits[0]), Float(key.bits[1]), Float(key.bits[2]));
                auto box = std::make_unique<btBoxShape>(half);
                // Margin must stay inside the box (Bullet shrinks the core by it).
                const float minHalf = std::min({half.x(), half.y(), half.z()});
                // Half extents 0.5, 0.5 and 0.01 give a margin of 0.005.
                box->setMargin(std::min(kDefaultMargin, minHalf * 0.5f));
                e.shape = std::move(box);
                break;
            }
            case kSphere: e.shape = std::make_unique<btSphereShape>(Float(key.bits[0])); break;
            case kCapsuleX: e.shape = std::make_unique<btCapsuleShapeX>(Float(key.bits[0]), Float(key.bits[1])); break;
            case kCapsuleZ: e.shape = std::make_unique<btCapsuleShapeZ>(Float(key.bits[0]), Float(key.bits[1])); break;
            default: e.shape = std::make_unique<btCapsuleShape>(Float(key.bits[0]), Float(key.bits[1])); break;
        }
        keyOf_[e.shape.get()] = key;
    }
    ++e.refs;
    return e.shape.get();
}

void ShapeCache::Release(btCollisionShape* shape) {
    if (!shape) return;
    auto k = keyOf_.find(shape);
    if (k == keyOf_.end()) return;
    auto e = byKey_.find(k->second);
    // Each Get needs one Release; only the last one goes on to park or destroy the shape.
    if (e == byKey_.end() || --e->second.refs > 0) return;
    // A few unused shapes stay for the next body of their size (a shot fired after the last
    // one went), so steady spawning builds no shape and no map entry.
    if (idle_ < kMaxIdle) {
        ++idle_;
        return;
    }
    // Enough shapes are parked already, so this one is destroyed; its pointer leaves keyOf_ before
    // the shape dies.
    keyOf_.erase(k);
    byKey_.erase(e);
}

}  // namespace Engine
