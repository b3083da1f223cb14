#pragma once
// LinearContactSolver: Bullet's sequential impulse solver, with a lean path for bodies that
// cannot turn.
//
// A body with its rotation frozen (a walker, a crowd member) has no angular terms in any
// contact row, yet Bullet's rows carry them and are four times the size this needs. A group
// whose moving bodies all have their rotation frozen and no joints is solved here with
// rows of only the linear parts, in Bullet's order and with Bullet's rules: contacts warm
// started, friction along the sliding direction starting cold, restitution, speculative
// approach and split-impulse recovery from penetration. Any other group (joints, bodies
// that turn, soft or anchored contacts, other solver modes) goes to Bullet's solver.

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <cstdint>
#include <vector>

class btManifoldPoint;

namespace Engine {

class LinearContactSolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

    // Off: every group goes to Bullet's solver (for comparisons).
    void SetLeanPath(bool on) { lean_ = on; }
    // Groups solved on the lean path so far.
    long LeanGroups() const { return leanGroups_; }

private:
    // Dense, plain rows: the iterations stream through them ten times a step.
    struct Motion {
        btScalar x = 0, y = 0, z = 0;  // velocity change (or, for pushes, the push velocity)
        btScalar invMass = 0;
    };
    struct Row {
        btScalar nx, ny, nz;  // on body a; body b takes the opposite
        std::uint32_t a, b;   // 0: the fixed body
        btScalar jacobianInverse;
        btScalar rhs;
        btScalar applied;
    };

    static void Apply(const Row& r, btScalar impulse, Motion& a, Motion& b);
    static btScalar Resolve(const Row& r, btScalar rhs, btScalar lower, btScalar upper, btScalar& applied,
                            Motion* m);
    bool Gather(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info);
    void Release(btCollisionObject** bodies, int numBodies);
    bool Setup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
               const btContactSolverInfo& info);
    void Iterate(const btContactSolverInfo& info);
    void Finish(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info);

    std::vector<Motion> motion_;       // by body; [0] is the fixed body
    std::vector<Motion> push_;         // split-impulse velocities, same order
    std::vector<btVector3> start_;     // velocity at the start
    std::vector<btVector3> external_;  // the step's forces (gravity among them) as a velocity change
    std::vector<Row> contacts_;
    std::vector<Row> frictions_;  // one per contact, same order
    std::vector<btScalar> frictionCoefficients_;
    std::vector<btScalar> penetrationRhs_, pushApplied_;  // per contact, for the split impulse
    std::vector<btManifoldPoint*> points_;                // per contact
    bool lean_ = true;
    long leanGroups_ = 0;
};

}  // namespace Engine
