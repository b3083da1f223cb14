#pragma once
// ShapeCache: Bullet primitives shared between bodies of the same size. A level has
// thousands of equal crates, bullets and enemies; one shape each keeps their narrow phase
// on a few hot cache lines instead of one cold shape per body. Primitive shapes hold no
// per-body state, so sharing them is safe. Reference counted: a shape lives while a body
// (or a compound's child list) holds it. Owned by the PhysicsWorld, which must release
// every shape before the cache goes.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsWorld.h"

class btCollisionShape;

namespace Engine {

class ShapeCache {
public:
    ShapeCache();
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // The primitive for d under scale (sizes cleaned: tiny or non-finite ones get a floor).
    btCollisionShape* Acquire(const ShapeDesc& d, Vector3 scale);
    // The shape for a body without colliders.
    btCollisionShape* AcquirePlaceholder();
    void Release(btCollisionShape* shape);
    // Shapes some body holds (unused ones kept for reuse are not counted).
    std::size_t Size() const { return byKey_.size() - idle_; }

private:
    struct Key {
        std::uint32_t kind = 0;
        std::uint32_t bits[3] = {0, 0, 0};
        bool operator==(const Key& o) const {
            return kind == o.kind && bits[0] == o.bits[0] && bits[1] == o.bits[1] && bits[2] == o.bits[2];
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::unique_ptr<btCollisionShape> shape;
        std::uint32_t refs = 0;
    };

    btCollisionShape* Get(const Key& key);

    std::unordered_map<Key, Entry, KeyHash> byKey_;
    std::unordered_map<const btCollisionShape*, Key> keyOf_;
    static constexpr std::size_t kMaxIdle = 64;
    std::size_t idle_ = 0;  // entries with no holder, kept for reuse
};

}  // namespace Engine
