// The grid broadphase against brute force: pairs, rays and box queries over a random world
// of small movers, jumpers and boxes too big for the grid.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/GridBroadphase.h"

namespace {

using Engine::GridBroadphase;

// Builds a random world in a grid broadphase and holds every answer against plain loops over the
// boxes the tests themselves keep. The fixture adds proxies and remembers the box last given for
// each, then the tests move, drop or query them. Pairs, rays and box queries are checked for
// nothing missed and nothing reported twice, while extra candidates are allowed, since a
// broadphase only has to be generous. After moves, calculateOverlappingPairs has to run before the
// pairs are compared.
struct Box {
    btVector3 min, max;
};

// Touching counts as overlap: a box ending at x = 1 meets one starting at x = 1. The floor test
// below relies on this, as its boxes stand exactly on the floor's top.
bool Overlap(const Box& a, const Box& b) {
    return a.min.x() <= b.max.x() && a.max.x() >= b.min.x() && a.min.y() <= b.max.y() && a.max.y() >= b.min.y() &&
           a.min.z() <= b.max.z() && a.max.z() >= b.min.z();
}

// Does the segment from..to pass through the box (slab test in double)?
bool SegmentMeets(const btVector3& from, const btVector3& to, const Box& b) {
    // t runs from 0 at from to 1 at to, and each axis narrows the stretch that lies inside the
    // box. From y = 10 to y = -10 against a box from y = 0 to 1, the y axis gives 0.45 to 0.5, so
    // the segment meets it.
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 3; ++i) {
        const double o = from[i], d = static_cast<double>(to[i]) - from[i];
        // A segment parallel to this slab would divide by almost nothing. It is either outside the
        // slab for its whole length or sets no limit on t.
        if (std::fabs(d) < 1e-12) {
            if (o < b.min[i] || o > b.max[i]) return false;
            continue;
        }
        double a = (b.min[i] - o) / d, c = (b.max[i] - o) / d;
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
    }
    return t0 <= t1;
}

// Fills in the ray fields that Bullet's broadphases read from the callback. The direction is made
// unit length first, so m_lambda_max is a distance in world units; from and to must differ, or the
// division by len breaks down. A ray from y = 10 to y = -10 gets inverse y = -1, sign 1 on y, and
// m_lambda_max = 20.
struct Recorder : btBroadphaseRayCallback {
    std::vector<const btBroadphaseProxy*> seen;
    Recorder(const btVector3& from, const btVector3& to) {
        btVector3 d = to - from;
        const btScalar len = d.length();
        d /= len;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = len;
    }
    // Keeps repeats, so a caller can tell when one proxy was offered twice.
    bool process(const btBroadphaseProxy* p) override {
        seen.push_back(p);
        return true;
    }
};

struct BoxRecorder : btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*> seen;
    bool process(const btBroadphaseProxy* p) override {
        seen.push_back(p);
        return true;
    }
};

class GridWorld : public ::testing::Test {
protected:
    // Declared before the dispatcher, which is built from its address and must be destroyed first.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    GridBroadphase grid;
    // The fixed seed makes a failure repeatable with the same build; another standard library may
    // draw a different world from it.
    std::mt19937 rng{20270103};
    // proxies[i] and boxes[i] belong together. A destroyed proxy leaves a null here instead of
    // being erased, so later indices stay valid and its old box is ignored.
    std::vector<btBroadphaseProxy*> proxies;
    std::vector<Box> boxes;

    float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }

    Box RandomBox() {
        // One draw picks the kind: below 0.05 a floor 40 to 400 wide, above 0.95 a wall, otherwise
        // a small mover.
        const float kind = U(0, 1);
        const btVector3 c(U(-60, 60), U(-2, 6), U(-60, 60));
        btVector3 half(U(0.1f, 1.0f), U(0.1f, 1.5f), U(0.1f, 1.0f));
        if (kind < 0.05f) half = btVector3(U(20, 200), 0.5f, U(20, 200));  // a floor: off the grid
        if (kind > 0.95f) half = btVector3(U(2, 8), U(0.5f, 3), 0.25f);    // a wall along x
        return {c - half, c + half};
    }

    void Add(const Box& b) {
        // Group 1 with mask -1 lets every proxy pass the filter with every other, so pairing
        // depends on the boxes alone.
        proxies.push_back(grid.createProxy(b.min, b.max, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &dispatcher));
        boxes.push_back(b);
    }

    std::set<std::pair<const void*, const void*>> Pairs() {
        std::set<std::pair<const void*, const void*>> out;
        const btBroadphasePairArray& arr = grid.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < arr.size(); ++i) {
            const void* a = arr[i].m_pProxy0;
            const void* b = arr[i].m_pProxy1;
            // Ordering the two addresses makes (a, b) and (b, a) the same key, so a pair stored
            // both ways round also fails the insert.
            EXPECT_TRUE(out.insert({std::min(a, b), std::max(a, b)}).second) << "a pair twice";
        }
        return out;
    }

    // Every two proxies whose boxes overlap are paired; every pair's grown boxes overlap;
    // every grown box holds its proxy's box.
    void ExpectPairsHold(const char* when) {
        const auto pairs = Pairs();
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            if (!proxies[i]) continue;
            Box grown;
            grid.GrownAabb(proxies[i], grown.min, grown.max);
            ASSERT_TRUE(Overlap(grown, boxes[i]) && grown.min.x() <= boxes[i].min.x() &&
                        grown.max.z() >= boxes[i].max.z())
                << when;
            for (std::size_t j = i + 1; j < proxies.size(); ++j) {
                // Only real overlaps demand a pair. A pair whose real boxes are apart is no error
                // here; the loop below judges it by its grown boxes.
                if (!proxies[j] || !Overlap(boxes[i], boxes[j])) continue;
                const void* a = proxies[i];
                const void* b = proxies[j];
                ASSERT_TRUE(pairs.count({std::min(a, b), std::max(a, b)})) << when << ": " << i << " and " << j;
            }
        }
        for (const auto& [a, b] : pairs) {
            Box ga, gb;
            grid.GrownAabb(static_cast<const btBroadphaseProxy*>(a), ga.min, ga.max);
            grid.GrownAabb(static_cast<const btBroadphaseProxy*>(b), gb.min, gb.max);
            ASSERT_TRUE(Overlap(ga, gb)) << when << ": a pair whose boxes came apart";
        }
    }

    void ExpectRayMeetsEveryone(const btVector3& from, const btVector3& to) {
        Recorder r(from, to);
        grid.rayTest(from, to, r);
        // The set drops repeats, so a size different from the list's means a proxy was offered
        // more than once.
        std::set<const btBroadphaseProxy*> seen(r.seen.begin(), r.seen.end());
        EXPECT_EQ(seen.size(), r.seen.size()) << "a proxy offered twice";
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            if (!proxies[i] || !SegmentMeets(from, to, boxes[i])) continue;
            EXPECT_TRUE(seen.count(proxies[i])) << "missed " << i << " from (" << from.x() << ", " << from.y() << ", "
                                                << from.z() << ") to (" << to.x() << ", " << to.y() << ", " << to.z()
                                                << ")";
        }
    }
};

TEST_F(GridWorld, PairsFollowEveryKindOfMove) {
    // More proxies than the first table holds buckets for: it grows on the way.
    for (int i = 0; i < 700; ++i) Add(RandomBox());
    grid.calculateOverlappingPairs(&dispatcher);
    ExpectPairsHold("after creation");
    for (int step = 0; step < 40; ++step) {
        // The size is read again on each turn, so proxies added during the step get their own draw
        // in the same step.
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            if (!proxies[i]) continue;
            const float what = U(0, 1);
            // This refers into boxes, which Add may reallocate, so b must not be used after the
            // Add below.
            Box& b = boxes[i];
            if (what < 0.6f) {  // a walk, sometimes with the box stretched ahead
                const btVector3 d(U(-0.2f, 0.2f), U(-0.05f, 0.05f), U(-0.2f, 0.2f));
                b = {b.min + d, b.max + d};
                grid.Move(proxies[i], b.min, b.max, &dispatcher, true, what < 0.3f ? 0.5f : 0.0f);
            } else if (what < 0.62f) {  // a jump
                // A jump keeps the size, with c as the new lower corner.
                const btVector3 size = b.max - b.min;
                const btVector3 c(U(-60, 60), U(-2, 6), U(-60, 60));
                b = {c, c + size};
                grid.setAabb(proxies[i], b.min, b.max, &dispatcher);
            } else if (what < 0.625f) {  // gone, and someone new
                grid.destroyProxy(proxies[i], &dispatcher);
                // The grid may hand the same address to the newcomer, so a pointer left here would
                // match the old box with the new proxy.
                proxies[i] = nullptr;
                Add(RandomBox());
            }
        }
        grid.calculateOverlappingPairs(&dispatcher);
        ExpectPairsHold("after a step");
    }
}

TEST_F(GridWorld, RaysAndBoxQueriesMeetEveryProxyOnTheirWay) {
    for (int i = 0; i < 400; ++i) Add(RandomBox());
    // Far out, and far off the grid's usual range.
    Add({btVector3(5000, 0, -5000), btVector3(5001, 1, -4999)});
    Add({btVector3(-1e6f, -1, -1e6f), btVector3(1e6f, 0, 1e6f)});
    struct Ray {
        btVector3 from, to;
    };
    std::vector<Ray> rays = {
        {{0, 10, 0}, {0, -10, 0}},                 // straight down
        {{-100, 1, 0.5f}, {100, 1, 0.5f}},         // along x, across everything
        {{0.5f, 1, -100}, {0.5f, 1, 100}},         // along z
        {{2.0f, 1, -100}, {2.0f, 1, 100}},         // on a column edge
        {{-200, 3, -200}, {200, 3, 200}},          // a diagonal from outside the grid
        {{4000, 0.5f, -4000}, {6000, 0.5f, -6000}},  // out to the lone far proxy
        {{3, 2, 3}, {3.01f, 2, 3.02f}},            // very short
    };
    for (int i = 0; i < 3000; ++i) {
        const btVector3 from(U(-70, 70), U(-3, 7), U(-70, 70));
        const btVector3 d(U(-1, 1), U(-0.3f, 0.3f), U(-1, 1));
        // Odd rays are short and even ones long. d is not unit length: at most about 1.45, so the
        // longest ray is about 217.
        rays.push_back({from, from + d * (i % 2 ? U(0.2f, 6) : U(0.2f, 150))});
    }
    for (const Ray& r : rays) ExpectRayMeetsEveryone(r.from, r.to);

    for (int i = 0; i < 100; ++i) {
        const btVector3 c(U(-70, 70), U(-3, 7), U(-70, 70));
        const btVector3 half(U(0.1f, 12), U(0.1f, 3), U(0.1f, 12));
        BoxRecorder r;
        grid.aabbTest(c - half, c + half, r);
        std::set<const btBroadphaseProxy*> seen(r.seen.begin(), r.seen.end());
        EXPECT_EQ(seen.size(), r.seen.size()) << "a proxy offered twice";
        // Nothing is destroyed in this test, so no entry is null.
        for (std::size_t k = 0; k < proxies.size(); ++k) {
            if (Overlap(boxes[k], {c - half, c + half})) {
                EXPECT_TRUE(seen.count(proxies[k])) << "missed " << k;
            }
        }
    }
}

TEST_F(GridWorld, AProxyGoneTakesItsPairsAndItsSlotIsReused) {
    Add({btVector3(0, 0, 0), btVector3(1, 1, 1)});
    Add({btVector3(0.5f, 0, 0), btVector3(1.5f, 1, 1)});
    Add({btVector3(-500, -1, -500), btVector3(500, 0, 500)});  // a floor under both
    // No pass has run yet, so createProxy itself must have added the pairs: the two boxes with
    // each other and each with the floor.
    EXPECT_EQ(grid.getOverlappingPairCache()->getNumOverlappingPairs(), 3);
    grid.destroyProxy(proxies[1], &dispatcher);
    EXPECT_EQ(grid.getOverlappingPairCache()->getNumOverlappingPairs(), 1);
    // x = 0.75 lies in the strip both boxes covered, so the destroyed one would show up if it were
    // still in the grid.
    Recorder r({0.75f, 5, 0.5f}, {0.75f, -5, 0.5f});
    grid.rayTest({0.75f, 5, 0.5f}, {0.75f, -5, 0.5f}, r);
    EXPECT_EQ(r.seen.size(), 2u) << "the first box and the floor";
    btBroadphaseProxy* again = grid.createProxy(btVector3(10, 0, 10), btVector3(11, 1, 11), BOX_SHAPE_PROXYTYPE,
                                                nullptr, 1, -1, &dispatcher);
    // proxies[1] is kept after the destroy only to compare addresses.
    EXPECT_EQ(again, proxies[1]) << "the freed slot";
    EXPECT_EQ(grid.getOverlappingPairCache()->getNumOverlappingPairs(), 2) << "only with the floor";
    // Moved apart, the pair ends at the next pass.
    grid.setAabb(again, btVector3(10, 5, 10), btVector3(11, 6, 11), &dispatcher);
    grid.calculateOverlappingPairs(&dispatcher);
    EXPECT_EQ(grid.getOverlappingPairCache()->getNumOverlappingPairs(), 1);
}

}  // namespace
