/*
 * Solves contact groups in which no body can turn, using linear velocities alone, and hands other
 * groups to Bullet's sequential impulse solver. Gather numbers the bodies and copies their state,
 * Setup builds a normal and a friction row per contact, Iterate resolves the rows, and Finish
 * writes velocities, positions and impulses back. Gather and Setup may refuse, and until Finish
 * the bodies' velocities and positions are unchanged, so Bullet can still take over. Body i of the
 * group uses index i + 1, and index 0 stands for all fixed bodies. The Motion entries hold changes
 * of velocity, not velocities.
 */
#include "engine/physics/LinearContactSolver.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>

namespace Engine {

namespace {

// The solver settings the lean path reproduces; anything else goes to Bullet.
constexpr int kLeanModes = SOLVER_USE_WARMSTARTING | SOLVER_SIMD | SOLVER_CACHE_FRIENDLY;
// A contact row's upper limit, as Bullet's.
constexpr btScalar kNoLimit = 1e10f;
// Point flags that ask for per-contact softness or anchors.
constexpr int kSpecialPoint = BT_CONTACT_FLAG_HAS_CONTACT_CFM | BT_CONTACT_FLAG_HAS_CONTACT_ERP |
                              BT_CONTACT_FLAG_CONTACT_STIFFNESS_DAMPING | BT_CONTACT_FLAG_FRICTION_ANCHOR;

// With a zero angular factor no contact impulse can turn the body, so lever arms and inertia drop
// out of the rows. The linear factor must be 1 on each axis because the rows use one inverse mass
// for all directions.
bool Linear(const btRigidBody& rb) {
    return rb.getAngularFactor().isZero() && rb.getLinearFactor() == btVector3(1, 1, 1) &&
           rb.getAngularVelocity().isZero() && rb.getTotalTorque().isZero() &&
           !rb.hasAnisotropicFriction(btCollisionObject::CF_ANISOTROPIC_FRICTION);
}

// Velocity of a body that does not take impulses (static: none) at a point.
btVector3 FixedVelocityAt(const btCollisionObject& o, const btVector3& point) {
    const btRigidBody* rb = btRigidBody::upcast(&o);
    // Only a kinematic rigid body moves without taking impulses. Turning at 1 about y, it carries
    // a point 2 along x from its origin at (0, 0, -2).
    if (!rb || !o.isKinematicObject()) return btVector3(0, 0, 0);
    return rb->getLinearVelocity() + rb->getAngularVelocity().cross(point - o.getWorldTransform().getOrigin());
}

}  // namespace

btScalar LinearContactSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                         int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                         const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                         btDispatcher* dispatcher) {
    // A solver mode bit outside the lean set, or global softness, asks for behaviour these rows do
    // not have.
    const bool leanSettings = (info.m_solverMode & ~kLeanModes) == 0 && info.m_globalCfm == btScalar(0);
    // The order of the tests matters: Setup looks bodies up by the companion ids that Gather hands
    // out.
    if (!lean_ || numConstraints > 0 || !leanSettings || !Gather(bodies, numBodies, info) ||
        !Setup(bodies, numBodies, manifolds, numManifolds, info)) {
        // Bullet's solver numbers the bodies by companion id itself, so ids set by a Gather or
        // Setup that gave up must be cleared first.
        Release(bodies, numBodies);
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                               constraints, numConstraints, info, debugDrawer,
                                                               dispatcher);
    }
    Iterate(info);
    Finish(bodies, numBodies, info);
    ++leanGroups_;
    return 0;
}

// Numbers the group's bodies (their companion id, as Bullet's solver does) and takes their
// state, or says no when one of them could turn.
bool LinearContactSolver::Gather(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) {
    // One extra entry for index 0, which the fixed bodies share. It keeps the Motion it is given
    // here, as the loop below starts at index 1.
    const std::size_t n = static_cast<std::size_t>(numBodies) + 1;
    motion_.assign(n, Motion{});
    push_.assign(n, Motion{});
    start_.assign(n, btVector3(0, 0, 0));
    external_.assign(n, btVector3(0, 0, 0));
    for (int i = 0; i < numBodies; ++i) {
        btRigidBody* rb = btRigidBody::upcast(bodies[i]);
        // An id still set means the body is already numbered, for instance because it is listed
        // twice, and the group is refused.
        if (!rb || rb->isStaticOrKinematicObject() || rb->getCompanionId() >= 0 || !Linear(*rb)) return false;
        rb->setCompanionId(i + 1);
        const std::size_t k = static_cast<std::size_t>(i) + 1;
        motion_[k].invMass = rb->getInvMass();
        push_[k].invMass = rb->getInvMass();
        // Velocity gained from forces over the step: force 20 on mass 2 for 0.1 s gives 1. It is
        // kept apart from start_ because a bounce is judged without it.
        external_[k] = rb->getTotalForce() * rb->getInvMass() * info.m_timeStep;
        start_[k] = rb->getLinearVelocity();
    }
    return true;
}

void LinearContactSolver::Release(btCollisionObject** bodies, int numBodies) {
    // Static and kinematic bodies are passed over, as Gather gives them no id.
    for (int i = 0; i < numBodies; ++i)
        if (!bodies[i]->isStaticOrKinematicObject()) bodies[i]->setCompanionId(-1);
}

// Gives body a the impulse along the row's direction and body b the opposite.
inline void LinearContactSolver::Apply(const Row& r, btScalar impulse, Motion& a, Motion& b) {
    // The lighter body gets the larger change; an inverse mass of 0 gets none.
    const btScalar ia = a.invMass * impulse, ib = b.invMass * impulse;
    a.x += r.nx * ia;
    a.y += r.ny * ia;
    a.z += r.nz * ia;
    b.x -= r.nx * ib;
    b.y -= r.ny * ib;
    b.z -= r.nz * ib;
}

// One Gauss-Seidel step on a row: the impulse change that meets the row's target within
// [lower, upper] of the total, applied to both bodies. Returns the change.
inline btScalar LinearContactSolver::Resolve(const Row& r, btScalar rhs, btScalar lower, btScalar upper,
                                             btScalar& applied, Motion* m) {
    Motion& a = m[r.a];
    Motion& b = m[r.b];
    // The right-hand side is already an impulse, so the present relative velocity of a against b
    // along the row is scaled to an impulse before it is subtracted.
    btScalar delta =
        rhs - ((r.nx * a.x + r.ny * a.y + r.nz * a.z) - (r.nx * b.x + r.ny * b.y + r.nz * b.z)) * r.jacobianInverse;
    const btScalar sum = applied + delta;
    // The limits bind the total and not the single change, so a later round may take back what an
    // earlier one gave. With 3 applied, a change of -5 and a lower limit of 0, the change becomes
    // -3 and the total 0.
    if (sum < lower) {
        delta = lower - applied;
        applied = lower;
    } else if (sum > upper) {
        delta = upper - applied;
        applied = upper;
    } else {
        applied = sum;
    }
    Apply(r, delta, a, b);
    return delta;
}

// False when a contact names a body outside the group or asks for what only Bullet's rows
// have (softness, anchors, rolling). The bodies are untouched then, and Bullet writes the
// friction directions set so far again.
bool LinearContactSolver::Setup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                int numManifolds, const btContactSolverInfo& info) {
    // A contact's moving body must be one of the group's; a fixed one must not be anisotropic.
    auto slot = [&](const btCollisionObject& o, std::uint32_t& out) {
        if (o.isStaticOrKinematicObject()) {
            out = 0;
            return !o.hasAnisotropicFriction(btCollisionObject::CF_ANISOTROPIC_FRICTION);
        }
        const int id = o.getCompanionId();
        out = static_cast<std::uint32_t>(id);
        // The range test comes first so that an id of -1 does not index the array; the pointer
        // test rejects an id that belongs to another group's numbering.
        return id >= 1 && id <= numBodies && bodies[id - 1] == &o;
    };
    // These six arrays grow together, one entry per accepted contact, so that one index k finds
    // all parts of a contact.
    contacts_.clear();
    frictions_.clear();
    frictionCoefficients_.clear();
    penetrationRhs_.clear();
    pushApplied_.clear();
    points_.clear();
    const bool warm = (info.m_solverMode & SOLVER_USE_WARMSTARTING) != 0;
    const btScalar invStep = btScalar(1) / info.m_timeStep;
    for (int m = 0; m < numManifolds; ++m) {
        btPersistentManifold& manifold = *manifolds[m];
        const btCollisionObject& oa = *manifold.getBody0();
        const btCollisionObject& ob = *manifold.getBody1();
        std::uint32_t a, b;
        if (!slot(oa, a) || !slot(ob, b)) return false;
        // Between two fixed bodies there is nothing to move, and the sum of inverse masses below
        // would be 0.
        if (a == 0 && b == 0) continue;
        Motion& ma = motion_[a];
        Motion& mb = motion_[b];
        // Impulse per unit of relative velocity. With a relaxation factor of 1, two bodies of mass
        // 2 give 1, and one of them against a fixed body gives 2. Without rotation it does not
        // depend on the point, so the whole manifold shares it.
        const btScalar jacobianInverse = info.m_sor / (ma.invMass + mb.invMass);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            btManifoldPoint& cp = manifold.getContactPoint(p);
            // Points further apart than the manifold's threshold get no rows.
            if (cp.getDistance() > manifold.getContactProcessingThreshold()) continue;
            if ((cp.m_contactPointFlags & kSpecialPoint) != 0 || cp.m_combinedRollingFriction > 0 ||
                cp.m_combinedSpinningFriction > 0)
                return false;
            const btVector3& n = cp.m_normalWorldOnB;
            // Relative velocity at the point, with the step's external impulses, as Bullet has it;
            // a bounce is judged on the velocities before them.
            const btVector3 fixedA = a ? btVector3(0, 0, 0) : FixedVelocityAt(oa, cp.getPositionWorldOnA());
            const btVector3 fixedB = b ? btVector3(0, 0, 0) : FixedVelocityAt(ob, cp.getPositionWorldOnB());
            const btVector3 bounceA = a ? start_[a] : fixedA;
            const btVector3 bounceB = b ? start_[b] : fixedB;
            const btVector3 vel = (a ? start_[a] + external_[a] : fixedA) - (b ? start_[b] + external_[b] : fixedB);
            // Negative while the bodies approach, since the normal points from b towards a.
            const btScalar relVel = n.dot(vel);
            btScalar restitution =
                restitutionCurve(n.dot(bounceA - bounceB), cp.m_combinedRestitution, info.m_restitutionVelocityThreshold);
            // Separating bodies yield a negative bounce, which would pull them together.
            if (restitution <= 0) restitution = 0;

            // Above 0 this is a gap, below 0 an overlap; the slop shifts where one becomes the
            // other.
            const btScalar penetration = cp.getDistance() + info.m_linearSlop;
            // Deep overlaps are then corrected through push_, which shifts positions without
            // leaving extra speed behind.
            const bool splitHere = info.m_splitImpulse && penetration <= info.m_splitImpulsePenetrationThreshold;
            // Approaching at 4 with restitution 0.5 and no forces, the target is 2 and the error 2
            // + 4 = 6, just what turns -4 into 2.
            btScalar velocityError = restitution - relVel;
            btScalar positionalError = 0;
            // A gap of 0.01 at a step of 0.01 allows an approach speed of 1. An overlap of 0.02
            // with an erp2 of 0.2 asks for 0.02 x 0.2 x 100 = 0.4 of separating speed.
            if (penetration > 0)
                velocityError -= penetration * invStep;  // may close the gap within this step
            else
                positionalError = -penetration * info.m_erp2 * invStep;
            const btScalar penetrationImpulse = positionalError * jacobianInverse;
            const btScalar velocityImpulse = velocityError * jacobianInverse;
            Row c{n.x(), n.y(), n.z(), a, b, jacobianInverse, 0, 0};
            c.rhs = splitHere ? velocityImpulse : penetrationImpulse + velocityImpulse;
            if (warm) {
                // Starts from the last step's impulse. It has to reach the velocities too, since
                // Resolve takes the applied total as already contained in them.
                c.applied = cp.m_appliedImpulse * info.m_warmstartingFactor;
                Apply(c, c.applied, ma, mb);
            }

            // Friction along the sliding direction, or any direction in the plane at rest.
            cp.m_lateralFrictionDir1 = vel - n * relVel;
            // What is left of the velocity after its normal part is the sliding; its squared
            // length decides whether it can be normalised.
            const btScalar slide2 = cp.m_lateralFrictionDir1.length2();
            if (slide2 > SIMD_EPSILON) {
                cp.m_lateralFrictionDir1 *= btScalar(1) / btSqrt(slide2);
            } else {
                btPlaneSpace1(n, cp.m_lateralFrictionDir1, cp.m_lateralFrictionDir2);
            }
            const btVector3& t = cp.m_lateralFrictionDir1;
            // Friction starts cold, as in Bullet.
            frictions_.push_back(Row{t.x(), t.y(), t.z(), a, b, jacobianInverse, -t.dot(vel) * jacobianInverse, 0});
            frictionCoefficients_.push_back(cp.m_combinedFriction);
            contacts_.push_back(c);
            // Zero marks a contact without a separate position correction, and Iterate passes over
            // it.
            penetrationRhs_.push_back(splitHere ? penetrationImpulse : 0);
            pushApplied_.push_back(0);
            // Points into the manifold itself, so that Finish can store the impulses there.
            points_.push_back(&cp);
        }
    }
    return true;
}

// Rows are solved one after another, each seeing the velocities left by the one before, so their
// order affects the result.
void LinearContactSolver::Iterate(const btContactSolverInfo& info) {
    const int iterations = std::max(info.m_numIterations, 1);
    const std::size_t count = contacts_.size();
    // Penetration first, into velocities that only move the positions.
    if (info.m_splitImpulse) {
        for (int it = 0; it < iterations; ++it) {
            btScalar residual = 0;
            for (std::size_t k = 0; k < count; ++k) {
                if (penetrationRhs_[k] == 0) continue;
                // Dividing the impulse by jacobianInverse turns it back into a velocity, so the
                // residual compares contacts of light and heavy bodies alike.
                const btScalar r = Resolve(contacts_[k], penetrationRhs_[k], 0, kNoLimit, pushApplied_[k], push_.data()) /
                                   contacts_[k].jacobianInverse;
                residual = std::max(residual, r * r);
            }
            // Stops early once the largest squared correction of a whole round is small enough.
            if (residual <= info.m_leastSquaresResidualThreshold) break;
        }
    }
    Motion* const motion = motion_.data();
    for (int it = 0; it < iterations; ++it) {
        btScalar residual = 0;
        for (Row& c : contacts_) {
            const btScalar r = Resolve(c, c.rhs, 0, kNoLimit, c.applied, motion) / c.jacobianInverse;
            residual = std::max(residual, r * r);
        }
        // Friction follows the normal rows of the same round because its limits come from their
        // fresh totals.
        for (std::size_t k = 0; k < count; ++k) {
            const btScalar pressed = contacts_[k].applied;
            if (!(pressed > 0)) continue;
            Row& f = frictions_[k];
            // With a coefficient of 0.5 and a normal impulse of 10, friction may total between -5
            // and 5 along its direction.
            const btScalar limit = frictionCoefficients_[k] * pressed;
            const btScalar r = Resolve(f, f.rhs, -limit, limit, f.applied, motion) / f.jacobianInverse;
            residual = std::max(residual, r * r);
        }
        if (residual <= info.m_leastSquaresResidualThreshold) break;
    }
}

// Runs only after Gather and Setup both accepted the group, so each entry is a rigid body that
// takes impulses.
void LinearContactSolver::Finish(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) {
    if ((info.m_solverMode & SOLVER_USE_WARMSTARTING) != 0) {
        for (std::size_t k = 0; k < contacts_.size(); ++k) {
            // Setup reads this total back as the warm start if the contact point is still there in
            // the next step.
            points_[k]->m_appliedImpulse = contacts_[k].applied;
            points_[k]->m_appliedImpulseLateral1 = frictions_[k].applied;
        }
    }
    for (int i = 0; i < numBodies; ++i) {
        btRigidBody& rb = *btRigidBody::upcast(bodies[i]);
        const std::size_t k = static_cast<std::size_t>(i) + 1;
        const Motion& push = push_[k];
        // The push velocity is spent here as a shift over one step and is not added to the body's
        // velocity below.
        if (info.m_splitImpulse && (push.x != 0 || push.y != 0 || push.z != 0)) {
            btTransform moved;
            btTransformUtil::integrateTransform(rb.getWorldTransform(), btVector3(push.x, push.y, push.z),
                                                btVector3(0, 0, 0), info.m_timeStep, moved);
            rb.setWorldTransform(moved);
        }
        const Motion& m = motion_[k];
        // The rows were solved on changes alone, so the starting velocity and the gain from forces
        // are added back here.
        rb.setLinearVelocity((start_[k] + btVector3(m.x, m.y, m.z)) + external_[k]);
        // Without this reset the next Gather would take the body for one already numbered and
        // refuse its group.
        rb.setCompanionId(-1);
    }
}

}  // namespace Engine
