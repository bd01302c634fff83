#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

/// Bullet's sequential impulse solver, followed by each body's cap on its angular speed
/// (Rigidbody::maxAngularVelocity): the cap lands between the solved velocities and the
/// step that moves the poses, so no step turns a body faster than its cap.
class SpinLimitingSolver : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;
};

}  // namespace engine
