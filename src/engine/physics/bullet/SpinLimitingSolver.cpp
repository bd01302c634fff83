/*
 * Runs Bullet's solver on a group of bodies, then has each tagged body in it limit its spin.
 */
#include "engine/physics/bullet/SpinLimitingSolver.h"

#include "engine/physics/bullet/BodyLink.h"
#include "engine/physics/bullet/Simulation.h"

namespace engine {

btScalar SpinLimitingSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                        btDispatcher* dispatcher) {
    // The base call writes the solved velocities back into the bodies before it returns, so a
    // limit applied earlier would be overwritten. Its residual is passed on unchanged.
    const btScalar residual = btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer, dispatcher);
    // Every awake body passes through here, touching something or not.
    for (int i = 0; i < numBodies; ++i)
        if (auto* body = Simulation::BodyOf(*bodies[i])) body->LimitSpin();
    return residual;
}

}  // namespace engine
