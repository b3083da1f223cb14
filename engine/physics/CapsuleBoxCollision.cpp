/*
 * Supplies Bullet with a contact generator for capsule against box, registered for both orders of
 * the pair. For each pair, the capsule's core segment is moved into the box's frame, Closest finds
 * the main contact there, and the result goes back to world space and into a persistent manifold.
 * The core is a line and the radius is subtracted at the end, so the geometry reduces to segment
 * against box. Each algorithm object owns the manifold for its pair, while CapsuleBoxCollision
 * owns the factories that the dispatcher points to.
 */
#include "engine/physics/CapsuleBoxCollision.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace Engine {

namespace {

// Closest points of segments p1-q1 and p2-q2 (Ericson, Real-Time Collision Detection 5.1.9).
void ClosestSegmentSegment(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2,
                           btVector3& c1, btVector3& c2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    const btScalar eps = btScalar(1e-12);
    // Squared lengths near zero mean a segment is really a point; dividing by a or e would then
    // blow up, so such cases are split off first.
    if (a <= eps && e <= eps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= eps) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= eps) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            // denom approaches zero for parallel segments, where many pairs are equally close; s =
            // 0 picks one and t follows from it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
            // Best t for this s. If it falls off the second segment, t is pinned to that end and s
            // is solved again. With p1-q1 from (0,0,0) to (10,0,0) and p2-q2 from (4,3,0) to
            // (4,1,0), s = 0.4 and t = 1.5, so t becomes 1, and the points are (4,0,0) and
            // (4,1,0).
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Nearest point of the solid box: outside points land on its surface, inside points come back
// unchanged.
btVector3 ClampToBox(const btVector3& p, const btVector3& h) {
    return {std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z())};
}

bool Inside(const btVector3& p, const btVector3& h) {
    return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
}

// Whether segment a-b meets the box (slabs).
bool SegmentHitsBox(const btVector3& a, const btVector3& b, const btVector3& h) {
    const btVector3 d = b - a;
    // lo..hi is the part of the segment inside the slabs tested so far. From (-2,0,0) to (2,0,0)
    // with half extents 1, x leaves 0.25..0.75 and the other axes don't narrow it, so it hits.
    btScalar lo = 0, hi = 1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: division is impossible, and the start alone decides whether the
        // segment is within it.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (std::fabs(a[i]) > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    return true;
}

struct Contact {
    btVector3 onBox;   // box frame
    btVector3 normal;  // box frame, from the box toward the capsule
    btScalar depth;    // negative when overlapping
};

// Closest contact of a capsule core a-b (box frame) of radius r with the box of half extents h.
Contact Closest(const btVector3& a, const btVector3& b, btScalar r, const btVector3& h) {
    if (SegmentHitsBox(a, b, h)) {
        // The core pierces the box: push the deepest point of the core out through the
        // face nearest to it.
        btVector3 p = a;
        btScalar best = -BT_LARGE_FLOAT;
        const btVector3 mid = (a + b) * btScalar(0.5);
        // Both ends and the middle stand in for the whole core; the one with the most room to its
        // nearest face is taken as deepest.
        for (const btVector3& q : {a, b, mid}) {
            if (!Inside(q, h)) continue;
            btScalar room = BT_LARGE_FLOAT;
            for (int i = 0; i < 3; ++i) room = std::min(room, h[i] - std::fabs(q[i]));
            if (room > best) {
                best = room;
                p = q;
            }
        }
        // The core can cross a corner with none of the three samples inside. The middle is then
        // clamped onto the surface so that the face search still has a point to work from.
        if (best == -BT_LARGE_FLOAT) p = ClampToBox(mid, h);
        int axis = 0;
        btScalar room = BT_LARGE_FLOAT;
        for (int i = 0; i < 3; ++i) {
            const btScalar ri = h[i] - std::fabs(p[i]);
            if (ri < room) {
                room = ri;
                axis = i;
            }
        }
        btVector3 n(0, 0, 0);
        n[axis] = p[axis] >= 0 ? 1 : -1;
        btVector3 onBox = p;
        onBox[axis] = n[axis] * h[axis];
        // The core must travel room to reach the face and then r more to clear it. With h =
        // (1,1,1), p = (0.8,0,0) and r = 0.5, the normal is +x and the depth -0.7.
        return {onBox, n, -room - r};
    }
    // The core is outside from here on. The search starts at end a, and consider replaces the pair
    // just when another is strictly closer.
    btVector3 bestSeg = a, bestBox = ClampToBox(a, h);
    btScalar bestD2 = (bestSeg - bestBox).length2();
    auto consider = [&](const btVector3& s, const btVector3& q) {
        const btScalar d2 = (s - q).length2();
        if (d2 < bestD2) {
            bestD2 = d2;
            bestSeg = s;
            bestBox = q;
        }
    };
    consider(b, ClampToBox(b, h));
    // Both ends over the same face (only that axis clamped, same side): the distance to the
    // face's plane is linear along the core, so an end is the closest point; no edge is nearer.
    auto overFace = [&](const btVector3& p, int& axis, int& side) {
        int clamped = 0;
        for (int i = 0; i < 3; ++i)
            if (std::fabs(p[i]) > h[i]) {
                ++clamped;
                axis = i;
                side = p[i] > 0 ? 1 : -1;
            }
        return clamped == 1;
    };
    int axisA = -1, sideA = 0, axisB = -2, sideB = 0;
    if (overFace(a, axisA, sideA) && overFace(b, axisB, sideB) && axisA == axisB && sideA == sideB) {
        // An end beyond a face is off the box, so this path needs no fallback normal.
        const btScalar d = std::sqrt(bestD2);
        return {bestBox, (bestSeg - bestBox) / d, d - r};
    }
    // Visits the 12 edges: four parallel to each axis, with the two bits of k choosing the sides.
    // For axis 0, k = 1 is the edge at +y, -z.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int k = 0; k < 4; ++k) {
            btVector3 e0, e1;
            e0[axis] = -h[axis];
            e1[axis] = h[axis];
            e0[u] = e1[u] = (k & 1) ? h[u] : -h[u];
            e0[v] = e1[v] = (k & 2) ? h[v] : -h[v];
            btVector3 cs, ce;
            ClosestSegmentSegment(a, b, e0, e1, cs, ce);
            // Clamping cs gives the box point nearest to it, which is at least as close as the
            // edge point ce.
            consider(cs, ClampToBox(cs, h));
        }
    }
    const btScalar d = std::sqrt(bestD2);
    // When the core just touches the surface, the difference has no usable direction, so +y of the
    // box is used rather than dividing by almost zero.
    btVector3 n = d > btScalar(1e-9) ? (bestSeg - bestBox) / d : btVector3(0, 1, 0);
    return {bestBox, n, d - r};
}

// Handles one colliding pair. Bullet may pass the objects in either order; swapped_ says the box
// came first, and every use of the wrappers goes through it.
class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                        const btCollisionObjectWrapper* w1, bool swapped)
        : btActivatingCollisionAlgorithm(ci, w0, w1), swapped_(swapped) {
        const btCollisionObject* capsule = (swapped ? w1 : w0)->getCollisionObject();
        const btCollisionObject* box = (swapped ? w0 : w1)->getCollisionObject();
        // The manifold is created with the capsule first whatever the pair order. If the
        // dispatcher rejects the pair, it stays null and processCollision does nothing.
        if (m_dispatcher->needsCollision(capsule, box)) manifold_ = m_dispatcher->getNewManifold(capsule, box);
    }
    ~CapsuleBoxAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult* out) override {
        if (!manifold_) return;
        const btCollisionObjectWrapper* capW = swapped_ ? w1 : w0;
        const btCollisionObjectWrapper* boxW = swapped_ ? w0 : w1;
        const auto* capsule = static_cast<const btCapsuleShape*>(capW->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxW->getCollisionShape());
        // Must come before points are added or refreshed, since the result object writes to the
        // manifold set here.
        out->setPersistentManifold(manifold_);
        const btTransform& tb = boxW->getWorldTransform();
        const btTransform& tc = capW->getWorldTransform();
        btVector3 axis(0, 0, 0);
        // Half the height of the cylindrical part, without the round caps, so a and b are the cap
        // centres.
        axis[capsule->getUpAxis()] = capsule->getHalfHeight();
        const btVector3 a = tb.invXform(tc(axis));
        const btVector3 b = tb.invXform(tc(-axis));
        const btScalar r = capsule->getRadius();
        const btVector3 h = box->getHalfExtentsWithMargin();
        const btScalar threshold = manifold_->getContactBreakingThreshold();
        auto add = [&](const Contact& c) {
            // Contacts with a small positive gap are still kept, up to the manifold's breaking
            // threshold.
            if (c.depth >= threshold) return;
            // The normal is just rotated, while the contact point also takes the box's
            // translation.
            const btVector3 n = tb.getBasis() * c.normal;
            const btVector3 onBox = tb(c.onBox);
            // In the manifold's order (capsule, box), whichever order the pair came in:
            // the result swaps by comparing the manifold's bodies with its own.
            out->addContactPoint(n, onBox, c.depth);
        };
        const Contact best = Closest(a, b, r, h);
        add(best);
        // A capsule lying on a face rests on both ends: the second end keeps it steady.
        if (best.depth > -r) {
            for (const btVector3& end : {a, b}) {
                if (Inside(end, h)) continue;
                const btVector3 q = ClampToBox(end, h);
                const btScalar d = (end - q).length();
                // Skips an end touching the surface, which has no direction, and one whose box
                // point lies within half a radius of the main contact, as it would repeat it. With
                // r = 0.5, that distance is 0.25.
                if (d < btScalar(1e-9) || (q - best.onBox).length2() < r * r * btScalar(0.25)) continue;
                add(Contact{q, (end - q) / d, d - r});
            }
        }
        // Updates cached points for the bodies' current transforms and drops those that have
        // drifted apart.
        out->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 reports no impact before the end of the step, so this algorithm doesn't
        // shorten motion.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swap) { m_swapped = swap; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* w0,
                                                       const btCollisionObjectWrapper* w1) override {
            // The memory comes from the dispatcher's allocator, so the object is built in place
            // and must be given back through the dispatcher, not with delete.
            void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
            return new (mem) CapsuleBoxAlgorithm(ci, w0, w1, m_swapped);
        }
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;
};

}  // namespace

CapsuleBoxCollision::CapsuleBoxCollision()
    : capsuleBox_(std::make_unique<CapsuleBoxAlgorithm::CreateFunc>(false)),
      boxCapsule_(std::make_unique<CapsuleBoxAlgorithm::CreateFunc>(true)) {}

CapsuleBoxCollision::~CapsuleBoxCollision() = default;

// The dispatcher receives raw pointers while ownership stays here, so this object must outlive the
// dispatcher's use of them. Both orders need an entry because the lookup goes by first and second
// shape type.
void CapsuleBoxCollision::Register(btCollisionDispatcher& dispatcher) {
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, boxCapsule_.get());
}

}  // namespace Engine
