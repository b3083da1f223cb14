/*
 * Finds which boxes may touch by filing them under hashed vertical columns of the x-z plane. A
 * proxy's slot indexes proxies_ and hot_, and the buckets and big_ store slots, not pointers.
 * createProxy and Move grow the box, turn it into columns, file the slot and look for new pairs;
 * destroyProxy undoes this and frees the slot for reuse. Buckets may yield a slot several times or
 * from an unrelated column, so pair searches, rays and box queries take a stamp to meet it once
 * and then test its grown box. Pairs that came apart stay in the cache until
 * calculateOverlappingPairs runs.
 */
#include "engine/physics/GridBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Proxies are allocated in blocks of this many, so their addresses stay fixed while proxies_
// grows; callers and the pair cache hold those addresses.
constexpr std::uint32_t kChunkSize = 256;
// Must be a power of two: Bucket masks the hash with the size less one, and Rehash is given double
// the old size.
constexpr std::size_t kFirstBuckets = 1024;
// Columns further out than this are treated as off the grid (no int overflow below).
constexpr double kColumnLimit = 1 << 28;
// Boxes are filed a hair wider than they are, so a ray along a column edge still meets them.
constexpr btScalar kFilePad = 1e-3f;

}  // namespace

// A proxy's slot is its unique id: ids need only be unique among live proxies, and a
// freed proxy has no pairs left.
struct GridBroadphase::Proxy : btBroadphaseProxy {
    Columns columns;  // filed under; empty when off the grid or free
    // Tells File and Unfile whether the slot sits in big_ or in the buckets, so it may change only
    // while the proxy is unfiled.
    bool big = false;
    // Freed slots keep their place in proxies_, so loops over all slots must check this first.
    bool live = false;
    std::uint32_t Slot() const { return static_cast<std::uint32_t>(m_uniqueId); }
};

// What every candidate test reads, dense by slot: the grown box and the last query that met it.
struct GridBroadphase::Hot {
    btScalar min[3];
    // Equal to the running query's stamp once that query has met this slot. Zero matches no query,
    // since NextStamp skips it.
    std::uint32_t stamp;
    btScalar max[3];
    std::uint32_t unused;

    void Set(const btVector3& mn, const btVector3& mx) {
        for (int i = 0; i < 3; ++i) {
            min[i] = mn[i];
            max[i] = mx[i];
        }
    }
    btVector3 Min() const { return {min[0], min[1], min[2]}; }
    btVector3 Max() const { return {max[0], max[1], max[2]}; }
    // Bounds are inclusive, so boxes that merely touch meet.
    bool Meets(const Hot& o) const {
        return min[0] <= o.max[0] && max[0] >= o.min[0] && min[1] <= o.max[1] && max[1] >= o.min[1] &&
               min[2] <= o.max[2] && max[2] >= o.min[2];
    }
    bool Meets(const btVector3& mn, const btVector3& mx) const {
        return min[0] <= mx.x() && max[0] >= mn.x() && min[1] <= mx.y() && max[1] >= mn.y() && min[2] <= mx.z() &&
               max[2] >= mn.z();
    }
    bool Holds(const btVector3& mn, const btVector3& mx) const {
        return mn.x() >= min[0] && mn.y() >= min[1] && mn.z() >= min[2] && mx.x() <= max[0] && mx.y() <= max[1] &&
               mx.z() <= max[2];
    }
};

GridBroadphase::GridBroadphase() : pairs_(std::make_unique<btHashedOverlappingPairCache>()) {
    buckets_.resize(kFirstBuckets);
}

GridBroadphase::~GridBroadphase() = default;

// Turns a box into the inclusive range of columns under it; y plays no part. With cells 2 wide, x
// from 1 to 3 covers columns 0 and 1. An empty result means the box belongs in big_.
GridBroadphase::Columns GridBroadphase::ColumnsOf(const btVector3& mn, const btVector3& mx) {
    // Floor rather than a cast, so that negative coordinates round down: x = -1 lies in column -1,
    // not 0.
    const double lo[2] = {std::floor((mn.x() - kFilePad) / kCellSize), std::floor((mn.z() - kFilePad) / kCellSize)};
    const double hi[2] = {std::floor((mx.x() + kFilePad) / kCellSize), std::floor((mx.z() + kFilePad) / kCellSize)};
    // Written as a negated test so that a NaN bound fails it too and lands off the grid, before
    // the casts to int below.
    for (int i = 0; i < 2; ++i)
        if (!(lo[i] >= -kColumnLimit && hi[i] <= kColumnLimit && lo[i] <= hi[i])) return {};
    // 8 by 8 columns are exactly 64 and stay on the grid; 9 by 8 make 72 and do not. The product
    // is taken in double, so wide boxes cannot overflow it.
    if ((hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) > kMaxColumns) return {};
    return {static_cast<int>(lo[0]), static_cast<int>(lo[1]), static_cast<int>(hi[0]), static_cast<int>(hi[1])};
}

// Different columns can share a bucket, so its entries are candidates and not proof of being in
// this column. The reference is void after Rehash.
std::vector<std::uint32_t>& GridBroadphase::Bucket(int x, int z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(z) * 0x85EBCA77u;
    h ^= h >> 15;
    return buckets_[h & (buckets_.size() - 1)];
}

// May hand over the same slot many times; the visitors weed out repeats by stamp. A visitor must
// not file or unfile proxies, as that would change the vectors being walked.
template <class Visit>
void GridBroadphase::ForEachInColumns(const Columns& c, Visit&& visit) {
    for (int x = c.x0; x <= c.x1; ++x)
        for (int z = c.z0; z <= c.z1; ++z)
            for (std::uint32_t slot : Bucket(x, z)) visit(slot);
}

// Enters the slot where p.big and p.columns say, so both must be set beforehand.
void GridBroadphase::File(Proxy& p) {
    const std::uint32_t slot = p.Slot();
    if (p.big) {
        big_.push_back(slot);
        return;
    }
    const Columns& c = p.columns;
    for (int x = c.x0; x <= c.x1; ++x)
        for (int z = c.z0; z <= c.z1; ++z) {
            std::vector<std::uint32_t>& b = Bucket(x, z);
            // Two columns of one proxy may hash to the same bucket; the search keeps the slot in
            // it once, which Unfile relies on.
            if (std::find(b.begin(), b.end(), slot) == b.end()) b.push_back(slot);
        }
    // This rectangle grows and is not shrunk by Unfile, so it may be larger than needed but still
    // encloses all filed columns. Big proxies are not part of it.
    if (occupied_.Empty()) {
        occupied_ = c;
    } else {
        occupied_.x0 = std::min(occupied_.x0, c.x0);
        occupied_.z0 = std::min(occupied_.z0, c.z0);
        occupied_.x1 = std::max(occupied_.x1, c.x1);
        occupied_.z1 = std::max(occupied_.z1, c.z1);
    }
}

// Needs the same big flag and columns that File saw, so callers change them afterwards.
void GridBroadphase::Unfile(Proxy& p) {
    const std::uint32_t slot = p.Slot();
    if (p.big) {
        auto it = std::find(big_.begin(), big_.end(), slot);
        if (it != big_.end()) big_.erase(it);  // keeps the order: queries meet big proxies in it
        return;
    }
    // Two columns may share a bucket: the first removal takes the entry, the second finds none.
    const Columns& c = p.columns;
    for (int x = c.x0; x <= c.x1; ++x)
        for (int z = c.z0; z <= c.z1; ++z) {
            std::vector<std::uint32_t>& b = Bucket(x, z);
            auto it = std::find(b.begin(), b.end(), slot);
            if (it == b.end()) continue;
            *it = b.back();
            // The last entry fills the gap, which avoids shifting the rest of the bucket.
            b.pop_back();
        }
}

std::uint32_t GridBroadphase::NextStamp() {
    // When the 32-bit counter wraps to 0, old stamps could equal coming ones and hide proxies from
    // a query, so all are cleared and counting restarts at 1.
    if (++stamp_ == 0) {
        for (Hot& h : hot_) h.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

// Drops all buckets and files the live grid proxies anew from their stored columns, in slot order.
// The count must be a power of two.
void GridBroadphase::Rehash(std::size_t buckets) {
    buckets_.assign(buckets, {});
    for (Proxy* p : proxies_)
        if (p->live && !p->big) File(*p);  // the big ones stay listed
}

// Pairs p with the proxies its grown box meets. The pair cache applies the collision filter and
// returns the existing pair if asked twice.
void GridBroadphase::FindPairs(Proxy& p, const Hot* old) {
    const std::uint32_t stamp = NextStamp();
    Hot& mine = hot_[p.Slot()];
    // Marking p itself as met keeps it from being paired with itself when it turns up in its own
    // columns.
    mine.stamp = stamp;
    // Every two boxes that overlap (and pass the filter) already have their pair, so a
    // neighbour the old box met needs no second look.
    auto consider = [&](std::uint32_t slot) {
        Hot& q = hot_[slot];
        if (q.stamp == stamp) return;
        q.stamp = stamp;
        if (!mine.Meets(q) || (old && old->Meets(q))) return;
        pairs_->addOverlappingPair(&p, proxies_[slot]);
    };
    // Big proxies are in no bucket, so they are checked apart for every p.
    for (std::uint32_t slot : big_) consider(slot);
    if (!p.big) {
        ForEachInColumns(p.columns, consider);
        return;
    }
    // A big p has no columns to search, so all live slots are tried; the big ones were stamped
    // just above and drop out.
    for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot)
        if (proxies_[slot]->live) consider(slot);
}

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                               void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                               btDispatcher* /*dispatcher*/) {
    std::uint32_t slot;
    // The most recently freed slot is reused first, which keeps proxies_ and hot_ dense.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(proxies_.size());
        // A new block is due at slots 0, 256, 512 and so on. Slot 300 is then entry 44 of the
        // second block.
        if (slot % kChunkSize == 0) chunks_.push_back(std::unique_ptr<Proxy[]>(new Proxy[kChunkSize]));
        proxies_.push_back(&chunks_.back()[slot % kChunkSize]);
        hot_.push_back({});
    }
    // Keeps at least two buckets per live proxy: with 1024 buckets, the 513th proxy doubles them.
    // This comes before the new proxy is marked live, so Rehash does not file it too early.
    if (2 * (live_ + 1) > buckets_.size()) Rehash(buckets_.size() * 2);
    ++live_;
    Proxy& p = *proxies_[slot];
    p.m_clientObject = userPtr;
    p.m_collisionFilterGroup = collisionFilterGroup;
    p.m_collisionFilterMask = collisionFilterMask;
    p.m_uniqueId = static_cast<int>(slot);
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    const btVector3 grownMin = aabbMin - btVector3(kMargin, kMargin, kMargin);
    const btVector3 grownMax = aabbMax + btVector3(kMargin, kMargin, kMargin);
    hot_[slot].Set(grownMin, grownMax);
    hot_[slot].stamp = 0;
    p.live = true;
    p.columns = ColumnsOf(grownMin, grownMax);
    // No columns means too wide, too far out or not a valid box; such a proxy goes to the list met
    // by all queries.
    p.big = p.columns.Empty();
    File(p);
    FindPairs(p, nullptr);
    return &p;
}

// Destroying a proxy twice is harmless here, as the second call finds it not live. Its memory
// stays in the block for the next user of the slot.
void GridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Proxy& p = static_cast<Proxy&>(*proxy);
    if (!p.live) return;
    // Pairs go first, while the proxy still has its identity, so that a later user of the slot
    // inherits none.
    pairs_->removeOverlappingPairsContainingProxy(&p, dispatcher);
    Unfile(p);
    p.live = false;
    p.big = false;
    p.columns = {};
    p.m_clientObject = nullptr;
    freeSlots_.push_back(p.Slot());
    --live_;
}

void GridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
    Move(proxy, aabbMin, aabbMax, dispatcher, true, 0);
}

// Stores the exact box in any case, but refiles and searches only once it leaves the grown one.
void GridBroadphase::Move(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                          btDispatcher* /*dispatcher*/, bool findPairs, btScalar prediction) {
    Proxy& p = static_cast<Proxy&>(*proxy);
    Hot& hot = hot_[p.Slot()];
    // Read before the overwrite below, because the stretch needs the direction of motion.
    const btVector3 oldMin = p.m_aabbMin;
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    // A box from 0 to 1 is grown to -0.05 to 1.05. Moved to 0.04 it is still inside and nothing
    // else changes; moved to 0.06 it ends at 1.06 and goes on.
    if (hot.Holds(aabbMin, aabbMax)) return;
    btVector3 grownMin = aabbMin - btVector3(kMargin, kMargin, kMargin);
    btVector3 grownMax = aabbMax + btVector3(kMargin, kMargin, kMargin);
    // Stretched only for a move that is a move: a jump starts afresh where it lands.
    if (prediction > 0 && hot.Meets(aabbMin, aabbMax)) {
        // With prediction 1, a box of size 1 reaches 0.5 ahead: after moving up to 0.06 to 1.06 it
        // is filed as 0.01 to 1.61.
        const btVector3 reach = (aabbMax - aabbMin) * (btScalar(0.5) * prediction);
        const btVector3 delta = aabbMin - oldMin;
        for (int i = 0; i < 3; ++i) {
            if (delta[i] < 0)
                grownMin[i] -= reach[i];
            else
                grownMax[i] += reach[i];
        }
    }
    // Copied before Set overwrites it; FindPairs uses it to skip neighbours that were met already.
    const Hot old = hot;
    hot.Set(grownMin, grownMax);
    cleanup_ = true;
    const Columns c = ColumnsOf(grownMin, grownMax);
    const bool big = c.Empty();
    // Two empty ranges compare equal, so a proxy that stays big keeps its place in big_.
    if (big != p.big || !(c == p.columns)) {
        // The order matters: Unfile reads the old flag and columns, File the new ones.
        Unfile(p);
        p.big = big;
        p.columns = c;
        File(p);
    }
    if (findPairs) FindPairs(p, &old);
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::GrownAabb(const btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    const Hot& h = hot_[static_cast<const Proxy&>(*proxy).Slot()];
    aabbMin = h.Min();
    aabbMax = h.Max();
}

// Tests the big proxies, clips the ray to the occupied columns, then either walks them one by one
// or, for a swept box, takes the whole rectangle under the path.
void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
    const std::uint32_t stamp = NextStamp();
    auto visit = [&](std::uint32_t slot) {
        Hot& q = hot_[slot];
        if (q.stamp == stamp) return;
        q.stamp = stamp;
        // As Bullet's tree tests its boxes: grown by the swept box, along the callback's ray.
        const btVector3 bounds[2] = {q.Min() - aabbMax, q.Max() - aabbMin};
        btScalar entry;
        // The callback's limit is read anew for each proxy, so a hit that shortens the ray also
        // rules out later boxes.
        if (btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds, entry, 0,
                       rayCallback.m_lambda_max))
            rayCallback.process(proxies_[slot]);
    };
    for (std::size_t i = 0; i < big_.size(); ++i) visit(big_[i]);
    if (occupied_.Empty()) return;

    btVector3 dir = rayTo - rayFrom;
    const btScalar length = dir.length();
    // Such a ray cannot be normalised. The negated comparison catches a NaN length as well.
    if (!(length > 0) || !std::isfinite(length)) {
        // A point: the columns under it.
        Columns c = ColumnsOf(rayFrom + aabbMin, rayFrom + aabbMax);
        if (!c.Empty()) ForEachInColumns(c, visit);
        return;
    }
    dir /= length;
    const bool swept = !(aabbMin == aabbMax && aabbMin == btVector3(0, 0, 0));
    // The part of the ray over the occupied columns (widened by a swept box).
    const btScalar rectMin[2] = {occupied_.x0 * kCellSize + std::min(btScalar(0), aabbMin.x()) - kCellSize,
                                 occupied_.z0 * kCellSize + std::min(btScalar(0), aabbMin.z()) - kCellSize};
    const btScalar rectMax[2] = {(occupied_.x1 + 1) * kCellSize + std::max(btScalar(0), aabbMax.x()) + kCellSize,
                                 (occupied_.z1 + 1) * kCellSize + std::max(btScalar(0), aabbMax.z()) + kCellSize};
    const btScalar from[2] = {rayFrom.x(), rayFrom.z()};
    const btScalar d[2] = {dir.x(), dir.z()};
    // Since dir has unit length, t is distance from rayFrom.
    btScalar t0 = 0, t1 = std::min(length, rayCallback.m_lambda_max);
    for (int i = 0; i < 2; ++i) {
        // Parallel to these borders the ray crosses neither, so it is either between them all
        // along or misses; dividing would blow up.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (from[i] < rectMin[i] || from[i] > rectMax[i]) return;
            continue;
        }
        // For a ray from x = -10 going up and borders at -2 and 10, a is 8 and b is 20, so the
        // walk can begin 8 units along.
        btScalar a = (rectMin[i] - from[i]) / d[i], b = (rectMax[i] - from[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 > t1) return;

    if (swept) {
        // Convex sweeps: every column under the swept box's path.
        const btVector3 a = rayFrom + dir * t0, b = rayFrom + dir * t1;
        btVector3 lo = a, hi = a;
        lo.setMin(b);
        hi.setMax(b);
        // The rectangle around a diagonal path includes columns off the path; the box test in
        // visit drops their proxies.
        Columns c = ColumnsOf(lo + aabbMin, hi + aabbMax);
        // Too many columns for the grid: all live proxies are tested instead.
        if (c.Empty()) {
            for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot)
                if (proxies_[slot]->live) visit(slot);
            return;
        }
        ForEachInColumns(c, visit);
        return;
    }

    // Column by column along the ray (a 2D digital line walk), stopping once the next
    // column starts beyond the ray's end, which the callback may pull in as it finds hits.
    const btVector3 start = rayFrom + dir * t0;
    int cx = static_cast<int>(std::floor(start.x() / kCellSize));
    int cz = static_cast<int>(std::floor(start.z() / kCellSize));
    const int stepX = d[0] > 0 ? 1 : -1, stepZ = d[1] > 0 ? 1 : -1;
    const btScalar inf = std::numeric_limits<btScalar>::infinity();
    // Infinity on an axis the ray does not move along means its border is never the next one.
    btScalar nextX = inf, nextZ = inf, deltaX = inf, deltaZ = inf;
    if (std::fabs(d[0]) >= btScalar(1e-12)) {
        // Distance from rayFrom, not from start, to the next border in x. From x = 1 going up it
        // is 1, then 3, then 5 as deltaX is added.
        nextX = ((cx + (stepX > 0 ? 1 : 0)) * kCellSize - rayFrom.x()) / d[0];
        deltaX = kCellSize / std::fabs(d[0]);
    }
    if (std::fabs(d[1]) >= btScalar(1e-12)) {
        nextZ = ((cz + (stepZ > 0 ? 1 : 0)) * kCellSize - rayFrom.z()) / d[1];
        deltaZ = kCellSize / std::fabs(d[1]);
    }
    // One spare column on each side matches the extra cell in the clipping borders, so a start
    // just outside the occupied range is still walked in.
    const int limitX0 = occupied_.x0 - 1, limitX1 = occupied_.x1 + 1;
    const int limitZ0 = occupied_.z0 - 1, limitZ1 = occupied_.z1 + 1;
    for (;;) {
        for (std::uint32_t slot : Bucket(cx, cz)) visit(slot);
        const btScalar next = std::min(nextX, nextZ);
        if (next > std::min(t1, rayCallback.m_lambda_max)) break;
        // On a tie z steps first and x follows at the same distance, so a ray through a corner
        // passes one of the side columns.
        if (nextX < nextZ) {
            cx += stepX;
            nextX += deltaX;
        } else {
            cz += stepZ;
            nextZ += deltaZ;
        }
        if (cx < limitX0 || cx > limitX1 || cz < limitZ0 || cz > limitZ1) break;
    }
}

// Works like rayTest, with a plain overlap test against the grown boxes in place of the ray.
void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    const std::uint32_t stamp = NextStamp();
    auto visit = [&](std::uint32_t slot) {
        Hot& q = hot_[slot];
        if (q.stamp == stamp) return;
        q.stamp = stamp;
        if (q.Meets(aabbMin, aabbMax)) callback.process(proxies_[slot]);
    };
    for (std::size_t i = 0; i < big_.size(); ++i) visit(big_[i]);
    if (occupied_.Empty()) return;
    // Clip the query to the occupied columns; a query wider than the grid's reach meets everyone.
    const btVector3 lo(std::max(aabbMin.x(), occupied_.x0 * kCellSize), aabbMin.y(),
                       std::max(aabbMin.z(), occupied_.z0 * kCellSize));
    const btVector3 hi(std::min(aabbMax.x(), (occupied_.x1 + 1) * kCellSize), aabbMax.y(),
                       std::min(aabbMax.z(), (occupied_.z1 + 1) * kCellSize));
    if (lo.x() > hi.x() || lo.z() > hi.z()) return;
    const Columns c = ColumnsOf(lo, hi);
    // Even after clipping, more than 64 columns may remain; then all live slots are tested, and
    // the stamp drops the big ones already met.
    if (c.Empty()) {
        for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot)
            if (proxies_[slot]->live) visit(slot);
        return;
    }
    ForEachInColumns(c, visit);
}

// Compares grown boxes, not exact ones, so small moves do not end and remake a pair.
void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Move sets the flag; without a changed grown box no pair can have come apart, and the scan is
    // spared.
    if (!cleanup_) return;
    cleanup_ = false;
    btBroadphasePairArray& pairs = pairs_->getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        btBroadphaseProxy* a = pairs[i].m_pProxy0;
        btBroadphaseProxy* b = pairs[i].m_pProxy1;
        if (hot_[static_cast<std::uint32_t>(a->m_uniqueId)].Meets(hot_[static_cast<std::uint32_t>(b->m_uniqueId)])) {
            ++i;
            continue;
        }
        // The last pair moves into this place.
        pairs_->removeOverlappingPair(a, b, dispatcher);
    }
}

btOverlappingPairCache* GridBroadphase::getOverlappingPairCache() { return pairs_.get(); }

const btOverlappingPairCache* GridBroadphase::getOverlappingPairCache() const { return pairs_.get(); }

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // The grid has no fixed world bounds, so the largest range is reported instead of a measured
    // one.
    aabbMin = btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    aabbMax = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
}

}  // namespace Engine
