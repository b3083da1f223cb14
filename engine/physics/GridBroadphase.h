#pragma once
// GridBroadphase: Bullet's broadphase interface over a hashed grid of vertical columns.
//
// Our worlds are wide and flat: a crowd on a floor, buildings along a path. Bullet's tree
// broadphase re-inserts every proxy that leaves its box (a walk down and up the tree, with
// a second walk for pairs); here a proxy that leaves its box is re-filed under the columns
// it covers, usually the same ones, and its pairs are looked for among the few proxies
// filed there. Proxies too big for the grid (floors) sit in a short list of their own.
//
// Boxes work as in Bullet's tree: each proxy is filed and paired by a box grown by a
// margin (and, on request, stretched ahead of its motion); a move that stays inside it
// costs nothing, and a pair lasts while the two grown boxes overlap. Rays and box queries
// report every proxy whose grown box they meet, once.
//
// Deterministic: the order of everything follows the calls, never addresses.

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

#include <cstdint>
#include <memory>
#include <vector>

class btHashedOverlappingPairCache;

namespace Engine {

class GridBroadphase : public btBroadphaseInterface {
public:
    static constexpr btScalar kCellSize = 2.0f;
    // Box growth on every side, as Bullet's tree uses.
    static constexpr btScalar kMargin = 0.05f;
    // A proxy covering more columns than this is kept off the grid.
    static constexpr int kMaxColumns = 64;

    GridBroadphase();
    ~GridBroadphase() override;
    GridBroadphase(const GridBroadphase&) = delete;
    GridBroadphase& operator=(const GridBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    // Moves with a pair search and no stretch.
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    // Ends the pairs whose grown boxes came apart since the last call.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override;
    const btOverlappingPairCache* getOverlappingPairCache() const override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    // The move behind setAabb. findPairs false: only the box moves (the caller knows no
    // new pair could pass the filter). prediction: how far the grown box reaches ahead of
    // the motion, in halves of the box's size (0: not at all).
    void Move(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher,
              bool findPairs, btScalar prediction);
    // The grown box a proxy is filed and paired by.
    void GrownAabb(const btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const;

private:
    struct Proxy;
    struct Hot;
    struct Columns {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive; empty when x1 < x0
        bool Empty() const { return x1 < x0; }
        bool operator==(const Columns& o) const { return x0 == o.x0 && z0 == o.z0 && x1 == o.x1 && z1 == o.z1; }
    };

    static Columns ColumnsOf(const btVector3& mn, const btVector3& mx);
    std::vector<std::uint32_t>& Bucket(int x, int z);
    void File(Proxy& p);
    void Unfile(Proxy& p);
    // New pairs of p; with its previous box given, only with proxies that box did not meet.
    void FindPairs(Proxy& p, const Hot* old);
    std::uint32_t NextStamp();
    void Rehash(std::size_t buckets);
    template <class Visit>
    void ForEachInColumns(const Columns& c, Visit&& visit);

    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    std::vector<std::unique_ptr<Proxy[]>> chunks_;
    std::vector<Proxy*> proxies_;  // by slot
    std::vector<Hot> hot_;         // by slot
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> big_;  // slots of the proxies off the grid
    std::vector<std::vector<std::uint32_t>> buckets_;
    std::size_t live_ = 0;
    std::uint32_t stamp_ = 0;
    bool cleanup_ = false;  // some grown box moved: pairs may have come apart
    Columns occupied_;      // every column anything is filed under lies inside
};

}  // namespace Engine
